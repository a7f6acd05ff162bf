/*
 * Checks that QtPrompter::message shows user-supplied text exactly as typed, markup included. A
 * zero-delay timer runs inside the modal box's event loop, reads the accessible name of the box's
 * text label, and closes the box, so message() can return.
 */
#include "services/QtServices.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a reader of the open message box is told: the accessible name of its text.
QString readMessageBox() {
    // When no box or no label is found, a descriptive string is returned instead, so the
    // comparison fails with a readable value.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return QStringLiteral("no message box");
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QString read = label
                             ? QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name)
                             : QStringLiteral("no text");
    // Closing the modal box ends message()'s event loop.
    box->done(QMessageBox::Ok);
    return read;
}

TEST(QtPrompterTest, AMessageQuotingUserTextShowsItsMarkupAsTyped) {
    QString read;
    QTimer::singleShot(0, [&] { read = readMessageBox(); });
    platform::QtPrompter().message(platform::Icon::Question,
                                   QStringLiteral("Are you sure you want to delete <b>Bob</b>?"),
                                   platform::Buttons::Ok, QString());
    // The expected name keeps the "<b>" tags, so the text was not read as markup.
    EXPECT_EQ(read, QStringLiteral("Are you sure you want to delete <b>Bob</b>?"));
}

} // namespace
