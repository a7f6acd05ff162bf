/*
 * Checks that a RecordSource keeps bound boxes in step with its current record and writes their
 * edits back to the file. The fixture creates a three-row table with a 20-character text field and
 * a memo field, then binds a line edit and a text edit to them. The tests move, refresh, update,
 * close and delete through the source and read the file back with SQL to see what was stored. A
 * second source feeding a DBList shows that a list follows inserts and deletes.
 */
#include "data/RecordSource.h"
#include "FakeServices.h"
#include "ProgramFolderFixture.h"
#include "services/Handlers.h"
#include "widgets/BoundWidgets.h"
#include "widgets/DBList.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace data;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

// A window with a record source over "Anglers" and a box bound to each field.
class RecordSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("club.mdb"));
        testsupport::createOneTableDatabase(
            path, QStringLiteral("Anglers"),
            {{QStringLiteral("Name"), FieldType::Text, 20},
             {QStringLiteral("Remarks"), FieldType::Memo}},
            QStringLiteral("('Ann', 'one'), ('Bob', 'two'), ('Cy', 'three')"));

        // The source has the window as parent, so TearDown's delete removes it too; binding alone
        // fills the boxes from the first record, with no move needed.
        window = new QWidget;
        source = new RecordSource(path, QStringLiteral("Anglers"), window);
        name = new widgets::BoundLineEdit(window);
        name->bindTo(source, QStringLiteral("Name"));
        remarks = new widgets::BoundTextEdit(window);
        remarks->bindTo(source, QStringLiteral("Remarks"));
    }
    void TearDown() override { delete window; }

    QStringList storedRemarks() const {
        QStringList result;
        for (const auto &row :
             queryRows(path, QStringLiteral("SELECT \"Remarks\" FROM \"Anglers\"")))
            result << row[0].toString();
        return result;
    }

    testsupport::FakeServices fakes;
    QTemporaryDir folder;
    QString path;
    QWidget *window = nullptr;
    RecordSource *source = nullptr;
    widgets::BoundLineEdit *name = nullptr;
    widgets::BoundTextEdit *remarks = nullptr;
};

// AddNew empties the boxes for the new record.
TEST_F(RecordSourceTest, BoundBoxesFollowTheCurrentRecord) {
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));
    source->MoveNext();
    EXPECT_EQ(name->text(), QStringLiteral("Bob"));
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("two"));
    source->AddNew();
    EXPECT_EQ(name->text(), QString());
}

// Each way of leaving must write the typed change first: moving on, setting the same bookmark,
// refreshing, or closing the window.
TEST_F(RecordSourceTest, ChangedBoxesAreWrittenOnMoveRefreshAndClose) {
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"move", [&] { source->MoveNext(); }},
        {"bookmark", [&] { source->setBookmark(source->bookmark()); }},
        {"refresh", [&] { source->Refresh(); }},
        {"window close", [&] { window->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        source->MoveFirst();
        // Typing through key clicks marks the box as edited by the user; the cursor goes to the
        // end so the stored text becomes the old remark plus " edited".
        remarks->moveCursor(QTextCursor::End);
        QTest::keyClicks(remarks, QStringLiteral(" edited"));
        way.leave();
        EXPECT_EQ(storedRemarks().first(), QStringLiteral("one edited"));
        // The first row is reset in the file and Refresh rereads it, so every round starts from
        // the original remark.
        executeSql(path,
                   QStringLiteral("UPDATE \"Anglers\" SET \"Remarks\" = 'one' WHERE rowid = 1"));
        source->Refresh();
    }
    // Showing another record is no change of its own.
    source->MoveNext();
    source->MoveNext();
    EXPECT_EQ(storedRemarks(), (QStringList{"one", "two", "three"}));
}

TEST_F(RecordSourceTest, UpdateStoresWhatTheBoxesHoldAndRefusedWritesKeepTheEdit) {
    source->AddNew();
    name->setText(QStringLiteral("Dee"));
    source->Update();
    // Only Name was set, so Remarks of the new fourth row is stored as null, not as an empty
    // string.
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT \"Name\", \"Remarks\" FROM \"Anglers\" "
                                             "WHERE rowid = 4")),
              (QList<QVariantList>{{QStringLiteral("Dee"), QVariant()}}));

    // A combo's typed text is its value, whether or not the list offers it.
    auto *remarksChoice = new widgets::BoundComboBox(window);
    remarksChoice->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    remarksChoice->bindTo(source, QStringLiteral("Remarks"));
    // The test expects the source to be on the first row again after the insert: the combo shows
    // that row's remark and the next Update writes rowid 1.
    EXPECT_EQ(remarksChoice->currentText(), QStringLiteral("one"));
    source->Edit();
    remarksChoice->setCurrentText(QStringLiteral("Maybe"));
    source->Update();
    EXPECT_EQ(
        queryRows(path, QStringLiteral("SELECT \"Remarks\" FROM \"Anglers\" WHERE rowid = 1")),
        (QList<QVariantList>{{QStringLiteral("Maybe")}}));
    // Deleted so only the fixture's two boxes stay bound for the rest of the test.
    delete remarksChoice;

    // A value too long for its field stops the move and stays in the box.
    source->MoveFirst();
    // Thirty characters against a 20-character field.
    name->setText(QStringLiteral("A name far too long for twenty"));
    // The failed write throws out of MoveNext; the source stays on the first record, the box keeps
    // the rejected text and the file keeps the old name.
    EXPECT_THROW(source->MoveNext(), EngineError);
    EXPECT_EQ(name->text(), QStringLiteral("A name far too long for twenty"));
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT \"Name\" FROM \"Anglers\" WHERE rowid = 1")),
              (QList<QVariantList>{{QStringLiteral("Ann")}}));

    // A handler reports the error it did not catch, with the program's title.
    platform::handler([&] { source->MoveNext(); })();
    ASSERT_EQ(fakes.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes.prompter->calls[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(fakes.prompter->calls[0].text.contains(QStringLiteral("\"Name\"")));
}

// A second source over the same table feeds the list, one entry per row from Name;
// selectedBookmark stays empty until a row is selected, and its bookmark then moves the main
// source to that row.
TEST_F(RecordSourceTest, ListFillsFromOneFieldAndYieldsBookmarks) {
    auto *listSource = new RecordSource(path, QStringLiteral("Anglers"), window);
    auto *list = new widgets::DBList(window);
    list->setRowSource(listSource, QStringLiteral("Name"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->entryText(2), QStringLiteral("Cy"));
    EXPECT_FALSE(list->selectedBookmark());

    list->selectRow(2);
    source->setBookmark(*list->selectedBookmark());
    EXPECT_EQ(name->text(), QStringLiteral("Cy"));

    // Inserts and deletes through the list's own source update the list: four entries after the
    // insert, then three starting with the second original row after the first is deleted.
    listSource->AddNew();
    listSource->recordset().setValue(QStringLiteral("Name"), QStringLiteral("Dee"));
    listSource->Update();
    EXPECT_EQ(list->count(), 4);
    listSource->MoveFirst();
    listSource->Delete();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->entryText(0), QStringLiteral("Bob"));
}

} // namespace
