/*
 * Shows, chooses and prints the picture of one tournament record from the Tournament source. Text1
 * is bound to the record's Picture field. loadPicture reads the path from that box rather than the
 * database, and selectPicture writes only the box. showChosenTournament moves the source to the
 * main window's bookmark. The event override then loads the picture on each activation of the
 * window, except one that follows a modal widget.
 */
#include "frmPictures.h"

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "forms/WindowPlacement.h"
#include "services/Handlers.h"
#include "services/Services.h"

#include <QApplication>
#include <QStyle>

namespace records {

using platform::services;

namespace {
constexpr int helpTopic = 1400;
} // namespace

frmPictures::frmPictures(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Tournament"))) {
    setupUi(this);
    cmdFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdPrevious->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdNextRecord->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdLast->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    Label3->bindTo(Data1, QStringLiteral("Date"));
    Label4->bindTo(Data1, QStringLiteral("Lake"));
    Text1->bindTo(Data1, QStringLiteral("Picture"));

    using platform::handler;
    connect(cmdSelect, &QPushButton::clicked, this, handler([this] { selectPicture(); }));
    connect(cmdPrint, &QPushButton::clicked, this, handler([this] { print(); }));
    connect(cmdHelp, &QPushButton::clicked, this, [] { services().help->showTopic(helpTopic); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The navigator stops at either end, as the record source's own buttons do.
    connect(cmdFirst, &QToolButton::clicked, this, handler([this] { Data1->MoveFirst(); }));
    connect(cmdLast, &QToolButton::clicked, this, handler([this] { Data1->MoveLast(); }));
    // Stepping back from the first record leaves the source before its start (BOF), so it moves to
    // the first again to keep a current record. The Next handler does the same at the end with
    // EOF.
    connect(cmdPrevious, &QToolButton::clicked, this, handler([this] {
                Data1->MovePrevious();
                if (Data1->isBOF())
                    Data1->MoveFirst();
            }));
    connect(cmdNextRecord, &QToolButton::clicked, this, handler([this] {
                Data1->MoveNext();
                if (Data1->isEOF())
                    Data1->MoveLast();
            }));

    forms::layOutAndCentre(this);
}

void frmPictures::showChosenTournament() {
    // Without a main window the source keeps its current record, and only the picture reload below
    // can run.
    if (club::MainWindow *main = club::mainWindow())
        Data1->setBookmark(main->schedule().bookmark());
    // Where the window was active before the move, no activation loads the picture.
    if (isActiveWindow())
        loadPicture();
}

void frmPictures::loadPicture() {
    const QString path = Text1->toPlainText();
    // An empty path clears the image without any message, so a record with no picture simply shows
    // nothing.
    if (path.isEmpty()) {
        Image1->setPicture({});
        return;
    }
    const QImage picture(path);
    if (picture.isNull()) {
        Image1->setPicture({});
        services().prompter->message(platform::Icon::None,
                                     QStringLiteral("Please select a Picture"));
        return;
    }
    Image1->setPicture(picture);
}

void frmPictures::selectPicture() {
    const QString path = services().dialogs->openFile(QStringLiteral("Select Picture"), QString(),
                                                      QStringLiteral("All Files (*.*)"));
    if (path.isEmpty())
        return;
    const QImage picture(path);
    if (picture.isNull())
        return;
    Image1->setPicture(picture);
    // The stretch mode comes from stretchesToBox on the picture's natural size. Only a new
    // selection sets it; loadPicture leaves the mode as it was.
    Image1->setStretch(stretchesToBox(naturalSize(picture)));
    Text1->setPlainText(path);
}

void frmPictures::print() {
    const QImage &picture = Image1->picture();
    // A null picture skips the printer call and reports the same message as a failed print.
    if (picture.isNull() || !services().printer->printPicture(picture, QRect(80, 80, 7200, 5400)))
        services().prompter->message(
            platform::Icon::None, QStringLiteral("There was a problem printing to your printer."));
}

bool frmPictures::event(QEvent *event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // Records whether a modal widget was active at the moment the window lost its activation.
        deactivatedByModal_ = QApplication::activeModalWidget() != nullptr;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!deactivatedByModal_)
            platform::handler([this] { loadPicture(); })();
        // The flag is cleared on every activation, so only the one activation right after a modal
        // is skipped.
        deactivatedByModal_ = false;
    }
    return QWidget::event(event);
}

} // namespace records
