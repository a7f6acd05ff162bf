/*
 * Tests the data engine's recordsets over a one-table database file, and the file helpers around
 * them. The tests cover cursor moves with BOF and EOF, deletes, AddNew, Edit, Update and
 * CancelUpdate, bookmarks shared between recordsets, and the bulk reads allValues and readAll.
 * They also cover Refresh, and the copy, compact, remove, rename, replace and integrity helpers.
 * The fixture builds a fresh file in a temporary folder for each test. Changes made behind a
 * recordset go through executeSql and are checked apart from the engine through queryRows. The
 * Dates tests match the engine's ISO and locale short-date reading and writing against QLocale and
 * Qt's own parser.
 */
#include "ProgramFolderFixture.h"
#include "data/Database.h"
#include "data/Dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace data;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

// A database with one table "Fish Log" of three records: "a", "b", "c".
class DataEngineTest : public ::testing::Test {
protected:
    // Runs before every test, so each starts with a, b and c in insertion order. Name holds at
    // most 10 characters, which the bad-value test relies on.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("log.mdb"));
        testsupport::createOneTableDatabase(path, QStringLiteral("Fish Log"),
                                            {{QStringLiteral("Name"), FieldType::Text, 10},
                                             {QStringLiteral("Notes"), FieldType::Memo},
                                             {QStringLiteral("Caught"), FieldType::Date}},
                                            QStringLiteral("('a', NULL, NULL), ('b', NULL, NULL), "
                                                           "('c', NULL, NULL)"));
    }

    // Each call opens a new recordset over the same file. The file stays open in this process
    // while the recordset lives, as the open-file test shows.
    std::unique_ptr<Recordset> open() const {
        return Database::OpenDatabase(path).OpenRecordset(QStringLiteral("Fish Log"));
    }

    // Reduces the cursor position to one string so each table case compares a single value. BOF
    // with EOF means empty. An EngineError from value means the current record was deleted.
    static QString current(const Recordset &records) {
        if (records.isBOF() && records.isEOF())
            return QStringLiteral("BOF EOF");
        if (records.isBOF())
            return QStringLiteral("BOF");
        if (records.isEOF())
            return QStringLiteral("EOF");
        try {
            return records.value(QStringLiteral("Name")).toString();
        } catch (const EngineError &) {
            return QStringLiteral("no current record");
        }
    }

    QTemporaryDir folder;
    QString path;
};

// One movement scenario: the steps applied after a fresh open, the expected position text, and the
// record count that both the recordset and the file must show.
struct MoveCase {
    const char *name;
    std::vector<const char *> steps;
    const char *expected;
    int count;
};

TEST_F(DataEngineTest, MovesAndDeletesFollowTableOrder) {
    // After a delete there is no current record, yet next and previous move from where it stood:
    // deleting b and moving next gives c, moving previous gives a.
    const MoveCase cases[] = {
        {"opens on the first record", {}, "a", 3},
        {"next", {"next"}, "b", 3},
        {"next past the last reaches EOF", {"next", "next", "next"}, "EOF", 3},
        {"previous from the first reaches BOF", {"previous"}, "BOF", 3},
        {"last, then previous", {"last", "previous"}, "b", 3},
        {"first after moving", {"last", "first"}, "a", 3},
        {"no current record after a delete", {"delete"}, "no current record", 2},
        {"next after a delete shows the following record", {"next", "delete", "next"}, "c", 2},
        {"previous after a delete shows the record before", {"next", "delete", "previous"}, "a", 2},
        {"deleting the last record, then next, reaches EOF", {"last", "delete", "next"}, "EOF", 2},
        {"deleting every record leaves BOF and EOF",
         {"delete", "next", "delete", "next", "delete"},
         "BOF EOF",
         0},
    };
    for (const MoveCase &moveCase : cases) {
        SCOPED_TRACE(moveCase.name);
        // The delete steps change the table, so it is emptied and refilled with a, b and c before
        // each case.
        executeSql(path, QStringLiteral("DELETE FROM \"Fish Log\"; INSERT INTO \"Fish Log\" "
                                        "(\"Name\") VALUES ('a'), ('b'), ('c')"));
        auto records = open();
        // Copying each step into a std::string makes == compare text rather than pointers.
        for (const std::string step : moveCase.steps) {
            if (step == "next")
                records->MoveNext();
            else if (step == "previous")
                records->MovePrevious();
            else if (step == "first")
                records->MoveFirst();
            else if (step == "last")
                records->MoveLast();
            else if (step == "delete")
                records->Delete();
        }
        EXPECT_EQ(current(*records), QString::fromUtf8(moveCase.expected));
        EXPECT_EQ(records->RecordCount(), moveCase.count);
        // The row count in the file matches RecordCount, so each Delete is written through at
        // once.
        EXPECT_EQ(queryRows(path, QStringLiteral("SELECT * FROM \"Fish Log\"")).size(),
                  moveCase.count);
    }
}

// One move past either end is allowed and lands on BOF or EOF. A second move the same way throws,
// and so does taking a bookmark at EOF.
TEST_F(DataEngineTest, MovingBeyondTheEndsOrInAnEmptyTableIsAnError) {
    auto records = open();
    records->MovePrevious();
    EXPECT_THROW(records->MovePrevious(), EngineError);
    records->MoveLast();
    records->MoveNext();
    EXPECT_THROW(records->MoveNext(), EngineError);
    EXPECT_THROW(records->bookmark(), EngineError);

    executeSql(path, QStringLiteral("DELETE FROM \"Fish Log\""));
    // Rows deleted behind the recordset only show after Refresh.
    records->Refresh();
    EXPECT_TRUE(records->isBOF() && records->isEOF());
    EXPECT_EQ(records->RecordCount(), 0);
    // In an empty recordset, MoveFirst and Edit throw rather than leaving the cursor anywhere.
    EXPECT_THROW(records->MoveFirst(), EngineError);
    EXPECT_THROW(records->Edit(), EngineError);
}

TEST_F(DataEngineTest, AddNewAppendsAndKeepsTheCurrentRecord) {
    auto records = open();
    records->MoveNext();
    records->AddNew();
    // AddNew starts a record whose fields are null. After Update the current record is still b,
    // not the new one.
    EXPECT_TRUE(records->value(QStringLiteral("Name")).isNull());
    records->setValue(QStringLiteral("Name"), QStringLiteral("d"));
    records->Update();

    EXPECT_EQ(current(*records), QStringLiteral("b"));
    EXPECT_EQ(records->RecordCount(), 4);
    // LastModified gives a bookmark to the added record. It was appended after c, so moving next
    // from it reaches EOF.
    records->setBookmark(records->LastModified());
    EXPECT_EQ(current(*records), QStringLiteral("d"));
    records->MoveNext();
    EXPECT_TRUE(records->isEOF());

    records->AddNew();
    records->setValue(QStringLiteral("Name"), QStringLiteral("never"));
    // CancelUpdate drops the pending record, so neither the count nor the file gains a row.
    records->CancelUpdate();
    EXPECT_EQ(records->RecordCount(), 4);
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT \"Name\" FROM \"Fish Log\"")).size(), 4);
}

TEST_F(DataEngineTest, UpdateRefusesBadValuesAndChangesNothing) {
    auto records = open();
    records->Edit();
    // Eleven characters exceed the 10-character Name field, so setValue throws at once rather than
    // at Update.
    EXPECT_THROW(records->setValue(QStringLiteral("Name"), QStringLiteral("eleven char")),
                 EngineError);
    EXPECT_THROW(records->setValue(QStringLiteral("Caught"), QStringLiteral("Saturday-ish")),
                 EngineError);
    // The table has no field named Weight.
    EXPECT_THROW(records->setValue(QStringLiteral("Weight"), QStringLiteral("1")), EngineError);
    // Exactly ten characters fit.
    records->setValue(QStringLiteral("Name"), QStringLiteral("ten chars!"));
    records->setValue(QStringLiteral("Caught"), QDate(2027, 3, 14));
    records->Update();

    // The file stores the date as ISO text, while value reads it back as a QDate.
    EXPECT_EQ(queryRows(path, QStringLiteral("SELECT \"Name\", \"Caught\" FROM \"Fish Log\" "
                                             "ORDER BY rowid LIMIT 1")),
              (QList<QVariantList>{{QStringLiteral("ten chars!"), QStringLiteral("2027-03-14")}}));
    EXPECT_EQ(records->value(QStringLiteral("Caught")).toDate(), QDate(2027, 3, 14));

    // The short date form is read back as the same date.
    records->Edit();
    // A Date field also accepts the locale's short form from shortDate.
    records->setValue(QStringLiteral("Caught"), shortDate(QDate(2026, 12, 1)));
    records->Update();
    EXPECT_EQ(records->value(QStringLiteral("Caught")).toDate(), QDate(2026, 12, 1));
    // After Update the record is no longer being edited, so setValue throws until Edit is called
    // again.
    EXPECT_THROW(records->setValue(QStringLiteral("Name"), QStringLiteral("x")), EngineError);
}

TEST_F(DataEngineTest, BookmarksAreValidForEveryRecordsetOverTheSameTable) {
    auto first = open();
    auto second = open();
    first->MoveLast();
    // A bookmark taken from one recordset positions another over the same table.
    second->setBookmark(first->bookmark());
    EXPECT_EQ(current(*second), QStringLiteral("c"));

    // A record added through one recordset can be shown by the other.
    first->AddNew();
    first->setValue(QStringLiteral("Name"), QStringLiteral("added"));
    first->Update();
    // The second recordset was opened before the add, yet it reaches the new record by bookmark
    // and counts it.
    second->setBookmark(first->LastModified());
    EXPECT_EQ(current(*second), QStringLiteral("added"));
    EXPECT_EQ(second->RecordCount(), 4);

    // Changes made through one recordset show in the other.
    first->MoveFirst();
    first->Edit();
    first->setValue(QStringLiteral("Notes"), QStringLiteral("line one\nline two"));
    first->Update();
    second->MoveFirst();
    EXPECT_EQ(second->value(QStringLiteral("Notes")).toString(),
              QStringLiteral("line one\nline two"));

    // A bookmark of another table or of a deleted record is refused.
    Bookmark foreign = first->bookmark();
    // A bookmark carries its table name, so changing the name makes the bookmark foreign.
    foreign.table = QStringLiteral("Other");
    EXPECT_THROW(second->setBookmark(foreign), EngineError);
    const Bookmark gone = first->bookmark();
    first->Delete();
    // second still stands on a, which first has just deleted, so its Edit throws as well.
    EXPECT_THROW(second->setBookmark(gone), EngineError);
    EXPECT_THROW(second->Edit(), EngineError);
}

TEST_F(DataEngineTest, AllValuesAreTheRecordsTheRecordsetKnowsFieldByField) {
    executeSql(path, QStringLiteral("UPDATE \"Fish Log\" SET \"Notes\" = 'deep', "
                                    "\"Caught\" = '2026-12-01' WHERE \"Name\" = 'c'"));
    auto records = open();
    // Another program deletes "b" and adds "d": neither is a record this recordset knows.
    executeSql(path, QStringLiteral("DELETE FROM \"Fish Log\" WHERE \"Name\" = 'b'; "
                                    "INSERT INTO \"Fish Log\" VALUES ('d', NULL, NULL)"));
    // allValues covers only the records known when the recordset opened. Those are a and c, with
    // three fields each, giving six values with a's fields first.
    const std::vector<QVariant> values = records->allValues();
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0].toString(), QStringLiteral("a"));
    EXPECT_TRUE(values[1].isNull());
    EXPECT_TRUE(values[2].isNull());
    EXPECT_EQ(values[3].toString(), QStringLiteral("c"));
    EXPECT_EQ(values[4].toString(), QStringLiteral("deep"));
    // The Caught value comes back typed as a QDate, not as the stored text.
    EXPECT_EQ(values[5].typeId(), QMetaType::QDate);
    EXPECT_EQ(values[5].toDate(), QDate(2026, 12, 1));
}

TEST_F(DataEngineTest, ReadAllGivesEachValueAsTheRecordItselfGivesIt) {
    // Empty fields against empty texts, texts beyond ASCII, and dates stored
    // in shapes other than the engine's own.
    executeSql(path,
               QStringLiteral("DELETE FROM \"Fish Log\"; INSERT INTO \"Fish Log\" VALUES "
                              "('', NULL, '2026-12-01'), (NULL, '', '2026-02-30'), "
                              "('Forelle \u00fc', 'fr\u00fch \U0001f41f', '2026/12/01'), "
                              "('d', 'x', 'junk'), ('e', 'y', '\uff12\uff10\uff12\uff16-12-01'), "
                              "('f', 'z', '2026-12-01T08:00'), ('g', 'w', '')"));
    auto records = open();
    // readAll reads every record into a table indexed by record and field. The loop checks that
    // each value matches value() on the live record in nullness, type and content.
    const TableValues table = records->readAll();
    ASSERT_EQ(table.records(), 7u);
    records->MoveFirst();
    // The cursor moves in the increment clause, which keeps the record index and the current
    // record in step.
    for (size_t record = 0; record < table.records(); ++record, records->MoveNext()) {
        for (int field = 0; field < records->fields().size(); ++field) {
            SCOPED_TRACE(testing::Message() << "record " << record << " field " << field);
            const QVariant expected = records->value(records->fields()[field].name);
            const QVariant read = table.value(record, field);
            EXPECT_EQ(read.isNull(), expected.isNull());
            EXPECT_EQ(read.typeId(), expected.typeId());
            EXPECT_EQ(read, expected);
        }
    }
    EXPECT_TRUE(table.value(0, 1).isNull());
    // An empty text is a non-null empty string, distinct from a null field.
    EXPECT_EQ(table.value(0, 0), QVariant(QString()));
    EXPECT_FALSE(table.value(0, 0).isNull());
    EXPECT_EQ(table.value(2, 1).toString(), QStringLiteral("fr\u00fch \U0001f41f"));
    // The slash-separated date stored in record 2 still reads as a valid date.
    EXPECT_EQ(table.value(2, 2).toDate(), QDate(2026, 12, 1));
    // Text that is no date gives an invalid QDate rather than an error.
    EXPECT_FALSE(table.value(3, 2).toDate().isValid());
}

TEST_F(DataEngineTest, RefreshRereadsTheTableAndMakesTheFirstRecordCurrent) {
    auto records = open();
    records->MoveLast();
    executeSql(path, QStringLiteral("INSERT INTO \"Fish Log\" (\"Name\") VALUES ('d')"));
    // The row added behind the recordset isn't counted until Refresh, which also makes the first
    // record current again.
    EXPECT_EQ(records->RecordCount(), 3);
    records->Refresh();
    EXPECT_EQ(records->RecordCount(), 4);
    EXPECT_EQ(current(*records), QStringLiteral("a"));
}

TEST_F(DataEngineTest, FilesOpenInTheProcessCanNotBeDeletedRenamedOrCompacted) {
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    {
        auto records = open();
        EXPECT_TRUE(isFileOpen(path));
        EXPECT_THROW(removeFile(path), EngineError);
        EXPECT_THROW(renameFile(path, copy), EngineError);
        // While the file is open in this process, remove, rename and compact all throw and the
        // file stays in place.
        EXPECT_THROW(CompactDatabase(path, copy), EngineError);
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(isFileOpen(path));
    // Once the recordset is gone the file is no longer open and can be compacted into copy.
    CompactDatabase(path, copy);
    EXPECT_EQ(queryRows(copy, QStringLiteral("SELECT \"Name\" FROM \"Fish Log\"")).size(), 3);
    // Compacting onto a target that already exists throws.
    EXPECT_THROW(CompactDatabase(path, copy), EngineError);
    removeFile(copy);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(DataEngineTest, CopiesAreWholeWhileTheSourceIsHeldAndReplaceTheTarget) {
    const QString target = folder.filePath(QStringLiteral("copy.mdb"));
    const QString names = QStringLiteral("SELECT \"Name\" FROM \"Fish Log\"");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last year's copy");
    old.close();

    auto records = open();
    records->MoveLast();
    records->Edit();
    records->setValue(QStringLiteral("Name"), QStringLiteral("z"));
    records->Update();
    // The copy holds the Update just made through the still-open recordset and replaces the old
    // text file at target. No .partial file is left behind.
    copyDatabase(path, target);
    EXPECT_EQ(queryRows(target, names), (QList<QVariantList>{{"a"}, {"b"}, {"z"}}));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".partial")));

    // A failed copy leaves the target as it was and nothing beside it.
    executeSql(path, QStringLiteral("DELETE FROM \"Fish Log\""));
    // Copying a missing source throws and leaves target as it was.
    EXPECT_THROW(copyDatabase(folder.filePath(QStringLiteral("none.mdb")), target), EngineError);
    {
        auto held = Database::OpenDatabase(target);
        // While target is held open, both copy and replace onto it throw.
        EXPECT_THROW(copyDatabase(path, target), EngineError);
        EXPECT_THROW(replaceFile(path, target), EngineError);
    }
    EXPECT_EQ(queryRows(target, names).size(), 3);
    // Only the two database files remain, so the failed calls left no side files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("log.mdb")}));

    // Closing the recordset releases path, so replaceFile can move it over target.
    records.reset();
    replaceFile(path, target);
    // replaceFile moves the source: path is gone and target now holds the emptied table.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(queryRows(target, names).isEmpty());
}

TEST_F(DataEngineTest, TheIntegrityCheckFindsDamagedPages) {
    EXPECT_NO_THROW(checkIntegrity(path));
    // Page 2 is the root of "Fish Log"; the schema on page 1 still reads.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Offset 4096 is the start of the second page for 4096-byte pages, so writing 4096 filler
    // bytes overwrites exactly that page.
    ASSERT_TRUE(file.seek(4096));
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    // Opening the file and listing its tables still succeed; only checkIntegrity reports the
    // damage.
    EXPECT_NO_THROW(Database::OpenDatabase(path).tableNames());
    EXPECT_THROW(checkIntegrity(path), EngineError);
}

TEST_F(DataEngineTest, OpeningWhatIsNotADatabaseFailsWithAMessage) {
    const QString text = folder.filePath(QStringLiteral("notes.mdb"));
    const QByteArray content =
        QByteArray("These are not the records you are looking for.\n").repeated(40);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // Each action must throw an EngineError with a message; if an action returns normally, the
    // test fails.
    const struct {
        const char *name;
        std::function<void()> action;
    } failures[] = {
        {"a missing file", [&] { Database::OpenDatabase(folder.filePath("none.mdb")); }},
        {"a text file", [&] { Database::OpenDatabase(text); }},
        {"a missing table", [&] { Database::OpenDatabase(path).OpenRecordset("Nothing"); }},
        {"creating over a file", [&] { Database::CreateDatabase(path); }},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        try {
            failure.action();
            ADD_FAILURE() << "no error";
        } catch (const EngineError &error) {
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
    // The failed open left the text file at its original size.
    EXPECT_EQ(QFileInfo(text).size(), content.size());
}

TEST(Dates, ReadsIsoAndShortDatesAndCountsDaysFrom1899) {
    // readDate accepts ISO and numeric month/day/year forms. Two-digit years split at a pivot: 27
    // reads as 2027 and 45 as 1945. Empty or impossible text gives nullopt.
    EXPECT_EQ(readDate(QStringLiteral("2027-03-14")), QDate(2027, 3, 14));
    EXPECT_EQ(readDate(QStringLiteral("3/14/2027")), QDate(2027, 3, 14));
    EXPECT_EQ(readDate(QStringLiteral("3/14/27")), QDate(2027, 3, 14));
    EXPECT_EQ(readDate(QStringLiteral("3/14/45")), QDate(1945, 3, 14));
    EXPECT_EQ(readDate(QString()), std::nullopt);
    EXPECT_EQ(readDate(QStringLiteral("13/45/2027")), std::nullopt);
    EXPECT_EQ(shortDate(QDate(2027, 3, 4)), QStringLiteral("3/4/2027"));
    // Short forms with month names, such as the C locale's "d MMM yyyy".
    const QLocale pinned;
    // The C locale's short form uses month names, so readDate must parse them, and a misspelt
    // month gives nullopt.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(readDate(shortDate(QDate(2027, 6, 9))), QDate(2027, 6, 9));
    EXPECT_EQ(readDate(QStringLiteral("9 June 2027")), QDate(2027, 6, 9));
    EXPECT_EQ(readDate(QStringLiteral("9 Jux 2027")), std::nullopt);
    // Restores the locale saved in pinned so that later tests are not affected.
    QLocale::setDefault(pinned);
    EXPECT_EQ(dayNumber(QDate(1899, 12, 31)), 1);
    EXPECT_EQ(dayNumber(QDate(2000, 1, 1)), 36526);
}

TEST(Dates, ShortDatesAndStoredDatesReadAsTheLocaleAndQtReadThem) {
    // Every locale's short form is written as the locale itself writes it:
    // numeric forms, forms with month names, other digits, years before 1000.
    const QLocale pinned;
    const QDate dates[] = {QDate(2004, 12, 1), QDate(2005, 2, 9), QDate(1999, 10, 31),
                           QDate(999, 3, 4)};
    // For each locale, shortDate must equal what QLocale writes with shortDateFormat, including
    // other digit systems and years below 1000.
    for (const char *name : {"en_US", "de_DE", "en_GB", "ja_JP", "fr_CA", "ar_EG", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const QDate &date : dates) {
            SCOPED_TRACE(std::string(name) + " " + date.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(shortDate(date), QLocale().toString(date, shortDateFormat()));
        }
    }
    QLocale::setDefault(pinned);
    // An invalid date gives an empty string.
    EXPECT_EQ(shortDate(QDate()), QString());

    // readIsoDate must agree with Qt's ISO parsing on every input here, including unpadded fields,
    // other separators, a leading space, an impossible day and empty text.
    for (const char *text : {"2027-03-14", "2027-02-30", "2027-3-14", "2027/03/14", "20x7-03-14",
                             " 2027-03-14", "0000-01-01", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readIsoDate(QString::fromLatin1(text)),
                  QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
        // The UTF-8 view overload must give the same results.
        EXPECT_EQ(readIsoDate(QUtf8StringView(text)),
                  QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
    }
}

} // namespace
