#include "ProgramFolderFixture.h"
#include "StandInMainWindow.h"
#include "club/ClubDatabase.h"
#include "frmAddcontacts.h"
#include "frmAddressbook.h"
#include "services/Forms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Forms;
using records::frmAddcontacts;
using records::frmAddressbook;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

class AddressBookTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        main = new testsupport::StandInMainWindow;
        main->show();
    }
    void TearDown() override {
        ProgramFolderTest::TearDown();
        delete main;
    }

    frmAddressbook *openBook() {
        book = Forms::show<frmAddressbook>();
        activate(book);
        return book;
    }
    // Delivers WindowActivate synchronously through sendEvent, so whatever the window does on
    // activation has run before this returns and before the test's next check.
    static void activate(QWidget *window) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    // Looks a child up by object name. A missing one is reported as a non-fatal failure naming it,
    // and the null from findChild is returned as is.
    template <class T = QPushButton> T *in(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString shown(const char *label) { return in<QLabel>(book, label)->text(); }
    widgets::DBList *list() { return in<widgets::DBList>(book, "DBList1"); }
    // Reads the entries in the order the list shows them, so comparisons check ordering as well as
    // content.
    QStringList listed() {
        QStringList names;
        for (int row = 0; row < list()->count(); ++row)
            names << list()->entryText(row);
        return names;
    }
    // Reads names straight from the Contacts table, independent of the form, so a test can tell a
    // stored change from a displayed one.
    QStringList storedNames() {
        QStringList names;
        for (const auto &row : queryRows(club::clubDatabasePath(),
                                         QStringLiteral("SELECT \"Name\" FROM \"Contacts\"")))
            names << row[0].toString();
        return names;
    }
    // Null once the contact form has been deleted, which is how tests check that it closed.
    frmAddcontacts *form() { return Forms::find<frmAddcontacts>(); }
    // Closed forms are removed by deferred deletion. Flushing DeferredDelete events makes that
    // happen now instead of at some later event loop pass.
    static void deleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testsupport::StandInMainWindow *main = nullptr;
    frmAddressbook *book = nullptr;
    // The installed contacts in list order. Row 0 is rowid 1, as the remarks test relies on, and
    // row 3 is Kay Whitfield.
    const QStringList seeded{"Seven Points Marina", "Harbor Tackle & Bait", "TWRA District Office",
                             "Kay Whitfield"};
};

TEST_F(AddressBookTest, ListsTheContactsAndHidesTheMainWindowWhileOpen) {
    openBook();
    EXPECT_EQ(book->windowTitle(), QStringLiteral("Address Book"));
    EXPECT_FALSE(book->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(main->isVisible());
    // Label20 holds the count sentence and Label11 the current contact's name, which starts on the
    // first contact.
    EXPECT_EQ(shown("Label20"), QStringLiteral("4 Contacts in the Address Book"));
    EXPECT_EQ(listed(), seeded);
    EXPECT_EQ(shown("Label11"), QStringLiteral("Seven Points Marina"));

    // Choosing a contact shows its details.
    list()->selectRow(3);
    EXPECT_EQ(shown("Label11"), QStringLiteral("Kay Whitfield"));
    EXPECT_EQ(shown("Label18"), QStringLiteral("(615) 555-0244"));
    EXPECT_EQ(shown("Label19"), QStringLiteral("kwhitfield@example.com"));
    EXPECT_EQ(in<QPlainTextEdit>(book, "Text1")->toPlainText(),
              QStringLiteral("Weigh-in scales calibration."));

    auto *pane = in<widgets::ExplorerBar>(book, "ExplorerBar1");
    QStringList items;
    for (const auto &item : pane->groups().first().items)
        items << item.text;
    EXPECT_EQ(items, (QStringList{"Add new Contact", "Edit this Contact", "Delete Contact",
                                  "Print Contact List"}));
    // Group 0, item 3 is Print Contact List. It reaches the fake report service as a single
    // preview of the contacts.rpt path in the program folder.
    pane->clickItem(0, 3);
    ASSERT_EQ(fakes_.reports->previews.size(), 1u);
    EXPECT_EQ(fakes_.reports->previews[0].templatePath, path(QStringLiteral("contacts.rpt")));

    // Exit closes the book by deferred deletion, and only after the flush is the main window
    // visible again.
    in(book, "cmdExit")->click();
    deleteClosedWindows();
    EXPECT_TRUE(main->isVisible());
}

TEST_F(AddressBookTest, RemarksAreStoredOnAMoveLikeAnyBoundEdit) {
    openBook();
    // The remarks are typed on the first contact and never saved explicitly, so selecting another
    // row has to write them to rowid 1.
    in<QPlainTextEdit>(book, "Text1")->setPlainText(QStringLiteral("Call before May."));
    list()->selectRow(2);
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT \"Remarks\" FROM \"Contacts\" WHERE rowid = 1")),
              (QList<QVariantList>{{QStringLiteral("Call before May.")}}));
}

TEST_F(AddressBookTest, AContactWithATypedStateAndHostileTextIsStoredAsTyped) {
    openBook();
    book->contactAction(QStringLiteral("Add new Contact"));
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Add a new Contact"));
    // The form has no close button, so Save and Cancel are its exits, and it opens centred on the
    // address book.
    EXPECT_FALSE(form()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form()->frameGeometry().center(), book->frameGeometry().center());
    auto *states = in<QComboBox>(form(), "cmbState");
    QStringList offered;
    for (int i = 0; i < states->count(); ++i)
        offered << states->itemText(i);
    EXPECT_EQ(offered.join(QLatin1Char(' ')),
              QStringLiteral("AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA "
                             "MI MN MS MO MT NE NV NH NJ NM NY NC ND OH OK OR PA PR RI SC SD TN "
                             "TX UT VT VA WA WV WI WY"));

    // Saving with an empty name shows an exclamation prompt and leaves the form open.
    in(form(), "cmdSave")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Please enter a Full Name or click Cancel to exit."));
    EXPECT_EQ(fakes_.prompter->calls[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(form()->isVisible());

    // The name mixes quotes, a semicolon, SQL text and accented letters, and the remarks are 10000
    // copies of é. Both must come back from the table unchanged.
    const QString name = QStringLiteral("O'Brien \"Bait\"; DROP TABLE Contacts;-- Núñez");
    const QString remarks = QString(10000, QChar(0x00e9));
    in<QLineEdit>(form(), "Text1")->setText(name);
    // Ontario is not among the offered codes, yet the combo's text is stored as typed rather than
    // limited to its list.
    states->setCurrentText(QStringLiteral("Ontario"));
    in<QLineEdit>(form(), "Text9")->setText(QStringLiteral("a@b.example?cc=x&bcc=y,z@c"));
    in<QPlainTextEdit>(form(), "Text10")->setPlainText(remarks);
    in(form(), "cmdSave")->click();
    deleteClosedWindows();

    // The new contact has the highest rowid, is listed last, and raises the count to 5.
    EXPECT_FALSE(form());
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT \"Name\", \"State\", \"Remarks\" FROM \"Contacts\" "
                                       "ORDER BY rowid DESC LIMIT 1")),
              (QList<QVariantList>{{name, QStringLiteral("Ontario"), remarks}}));
    EXPECT_EQ(listed(), seeded + QStringList{name});
    EXPECT_EQ(shown("Label20"), QStringLiteral("5 Contacts in the Address Book"));
    // The address book shows its first contact again.
    EXPECT_EQ(shown("Label11"), QStringLiteral("Seven Points Marina"));

    // The address cannot add recipients or headers to the message.
    list()->selectRow(4);
    // Row 4 is the new contact. The ?, =, & and , in its address are percent-encoded, so they stay
    // part of the mailto path instead of starting a query.
    in(book, "cmdEmail")->click();
    ASSERT_EQ(fakes_.shell->opened.size(), 1u);
    EXPECT_EQ(fakes_.shell->opened[0].toEncoded(),
              QByteArray("mailto:a@b.example%3Fcc%3Dx%26bcc%3Dy%2Cz@c"));
}

TEST_F(AddressBookTest, CancelInANewContactChangesNothing) {
    openBook();
    book->contactAction(QStringLiteral("Add new Contact"));
    in<QLineEdit>(form(), "Text1")->setText(QStringLiteral("Never Saved"));
    in(form(), "cmdCancel")->click();
    deleteClosedWindows();
    // The book is activated again after the form closes and must still show only the four stored
    // contacts.
    activate(book);
    EXPECT_FALSE(form());
    EXPECT_EQ(storedNames(), seeded);
    EXPECT_EQ(listed(), seeded);
    EXPECT_EQ(shown("Label20"), QStringLiteral("4 Contacts in the Address Book"));
}

TEST_F(AddressBookTest, EditingKeepsTheRemarksTypedInTheAddressBook) {
    openBook();
    list()->selectRow(1);
    // These remarks exist only in the book's editor, and the edit form must start from them.
    in<QPlainTextEdit>(book, "Text1")->setPlainText(QStringLiteral("Ask about the banner."));
    book->contactAction(QStringLiteral("Edit this Contact"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Editing this Contact information...."));
    EXPECT_EQ(in<QPlainTextEdit>(form(), "Text10")->toPlainText(),
              QStringLiteral("Ask about the banner."));
    auto *city = in<QLineEdit>(form(), "Text3");
    EXPECT_EQ(city->text(), QStringLiteral("Lebanon"));
    city->setText(QStringLiteral("Mt. Juliet"));
    in(form(), "cmdSave")->click();
    deleteClosedWindows();
    // The contact is found by name, and both the edited city and the carried-over remarks must be
    // stored.
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT \"City\", \"Remarks\" FROM \"Contacts\" "
                                       "WHERE \"Name\" = 'Harbor Tackle & Bait'")),
              (QList<QVariantList>{
                  {QStringLiteral("Mt. Juliet"), QStringLiteral("Ask about the banner.")}}));
}

TEST_F(AddressBookTest, DeletingAMiddleContactShowsTheFirstAndLowersTheCount) {
    openBook();
    list()->selectRow(1);
    book->contactAction(QStringLiteral("Delete Contact"));
    // With no answer queued, the first confirmation deletes nothing, as the unchanged table shows.
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Are you sure you want to delete Harbor Tackle & Bait ?"));
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Delete Information"));
    EXPECT_EQ(fakes_.prompter->calls[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(storedNames(), seeded);

    // The queued Yes answers the next prompt, so this second request deletes row 1 and the book
    // returns to its first contact.
    fakes_.prompter->answers.push_back(Answer::Yes);
    book->contactAction(QStringLiteral("Delete Contact"));
    const QStringList left{"Seven Points Marina", "TWRA District Office", "Kay Whitfield"};
    EXPECT_EQ(storedNames(), left);
    EXPECT_EQ(listed(), left);
    EXPECT_EQ(shown("Label11"), QStringLiteral("Seven Points Marina"));
    EXPECT_EQ(shown("Label20"), QStringLiteral("3 Contacts in the Address Book"));
}

TEST_F(AddressBookTest, TheOnlyContactIsNotDeleted) {
    // Only rowid 1 is left, so the delete is refused. The only prompt is the refusal, and the
    // queued Yes is never used.
    executeSql(club::clubDatabasePath(),
               QStringLiteral("DELETE FROM \"Contacts\" WHERE rowid > 1"));
    openBook();
    fakes_.prompter->answers.push_back(Answer::Yes);
    book->contactAction(QStringLiteral("Delete Contact"));
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("This Contact can not be deleted.\nYou can edit this Contact.\nAt "
                             "least one record has to be present at all times."));
    EXPECT_EQ(storedNames(), QStringList{"Seven Points Marina"});
}

TEST_F(AddressBookTest, EmailNeedsAnAddressAndAMailProgram) {
    openBook();
    // Row 2 has no email address, so the book stops at a prompt and hands nothing to the shell.
    list()->selectRow(2);
    in(book, "cmdEmail")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("There is no email address for TWRA District Office."));
    EXPECT_TRUE(fakes_.shell->opened.empty());

    list()->selectRow(0);
    // With the shell set to fail, the mailto URL is still handed over, and then a second prompt
    // reports the missing mail program.
    fakes_.shell->succeeds = false;
    in(book, "cmdEmail")->click();
    ASSERT_EQ(fakes_.shell->opened.size(), 1u);
    EXPECT_EQ(fakes_.shell->opened[0].toEncoded(),
              QByteArray("mailto:info@sevenpoints.example.com"));
    ASSERT_EQ(fakes_.prompter->calls.size(), 2u);
    EXPECT_EQ(fakes_.prompter->calls[1].title, QStringLiteral("Email Program not found"));
}

} // namespace
