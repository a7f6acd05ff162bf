/*
 * Implements the platform service interfaces with Qt widgets and system facilities;
 * desktopServices bundles one of each, plus a system clock, into a Services value. The prompter
 * maps the engine's Icon and Buttons onto a QMessageBox and maps its result back to an Answer.
 * Dialogs and message boxes are parented to the active window, while the shell and clipboard
 * forward to the matching Qt calls. The printer draws a picture at a rectangle given in twips.
 */
#include "services/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

namespace platform {

namespace {
QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    // Icon::None, and any value not listed, shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    // Buttons::Ok, and any value not listed, shows a single Ok button.
    return QMessageBox::Ok;
}
} // namespace

Answer QtPrompter::message(Icon icon, const QString &text, Buttons buttons, const QString &title) {
    // An empty title falls back to programTitle.
    QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle : title, text,
                    boxButtons(buttons), QApplication::activeWindow());
    // Messages quote what users typed: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Closing a Yes/No box counts as No.
    if (buttons == Buttons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Any other result maps by the box's buttons: an Ok box answers Ok, a Yes/No box answers No,
    // and any other box answers Cancel.
    default:
        return buttons == Buttons::Ok      ? Answer::Ok
               : buttons == Buttons::YesNo ? Answer::No
                                           : Answer::Cancel;
    }
}

QString QtDialogs::openFile(const QString &title, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtDialogs::saveFile(const QString &title, const QString &folder, const QString &fileName,
                            const QString &filter) {
    // The dialog opens on the folder, or on the suggested file name within it when one is given.
    const QString start = fileName.isEmpty() ? folder : folder + QLatin1Char('/') + fileName;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter);
}

bool QtShell::open(const QUrl &address) {
    return QDesktopServices::openUrl(address);
}

bool QtPrinter::printPicture(const QImage &picture, const QRect &twips) {
    QPrinter printer(QPrinter::HighResolution);
    // With a full page, coordinates are measured from the corner of the paper rather than from the
    // printable area.
    printer.setFullPage(true);
    if (!printer.isValid())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // There are 1440 twips to an inch. At 600 dpi a twip is 600 / 1440 ≈ 0.417 dots, so a
    // rectangle 1440 twips wide prints 600 dots wide, which is one inch.
    const double dotsPerTwip = printer.resolution() / 1440.0;
    painter.drawImage(QRectF(twips.x() * dotsPerTwip, twips.y() * dotsPerTwip,
                             twips.width() * dotsPerTwip, twips.height() * dotsPerTwip),
                      picture);
    // Reports whether the painter finished the print job.
    return painter.end();
}

void QtClipboard::setText(const QString &text) {
    QApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const {
    return QApplication::clipboard()->text();
}

Services desktopServices() {
    Services result;
    result.prompter = std::make_unique<QtPrompter>();
    result.dialogs = std::make_unique<QtDialogs>();
    result.shell = std::make_unique<QtShell>();
    result.printer = std::make_unique<QtPrinter>();
    result.clipboard = std::make_unique<QtClipboard>();
    result.clock = std::make_unique<SystemClock>();
    return result;
}

} // namespace platform
