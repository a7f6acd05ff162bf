/*
 * Tests the database utility window against a real club database installed in a temporary program
 * folder, using fake dialogs, prompter and help from ProgramFolderTest's fakes_. A test queues the
 * file names a dialog should return, clicks a button by object name, then checks the single
 * message shown and the database files left behind. RestoreTest runs one parameterised test over
 * RestoreCase entries; each entry's prepare fills the backup folder or holds the club first. Some
 * tests start a second process on the same program folder that holds the club, to see how restore
 * behaves while it reads or writes. sizeText is also checked on its own.
 */
#include "ClubMaintenance.h"
#include "HelpService.h"
#include "HelpWindow.h"
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "data/RecordSource.h"
#include "frmDbutility.h"
#include "frmSchedule.h"
#include "services/Forms.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using platform::Icon;
using testsupport::damagePage;
using testsupport::executeSql;
using testsupport::fileContent;
using testsupport::queryRows;
using testsupport::rootPage;

namespace {

TEST(SizeText, IsTheKilobytesInTheGeneralNumberFormat) {
    // Bytes are divided by 1024 and shown without trailing zeros: 2560 gives "2.5 KB", 1000 gives
    // "0.9765625 KB", and 0 gives "0 KB".
    const std::pair<qint64, const char *> cases[] = {
        {1024, "1 KB"},         {2560, "2.5 KB"}, {3072, "3 KB"},
        {1000, "0.9765625 KB"}, {0, "0 KB"},      {52428800, "51200 KB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(maintenance::sizeText(bytes), QString::fromLatin1(text)) << bytes;
}

class DbutilityTest : public testsupport::ProgramFolderTest {
protected:
    // The base SetUp and install() must come first, so that clubDatabasePath names an installed
    // club. The "usb" folder is created so that file names picked from it point into an existing
    // folder.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        club = club::clubDatabasePath();
        backupFolder = path(QStringLiteral("usb"));
        QDir().mkpath(backupFolder);
    }

    // Tests call this again after a click and read labels the click changed, so show must hand
    // back the window already open.
    maintenance::frmDbutility *utility() {
        return platform::Forms::show<maintenance::frmDbutility>();
    }
    // A missing child is reported with its object name.
    template <class T = QPushButton> T *child(const char *name) {
        auto *found = utility()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char *button) { child(button)->click(); }

    // A window left open that holds the club database.
    QWidget *windowHoldingTheClub() { return platform::Forms::show<frmSchedule>(); }

    // The table name is put in double quotes; the count is the first column of the first row.
    static qint64 count(const QString &database, const char *table) {
        return queryRows(database, QStringLiteral("SELECT count(*) FROM \"%1\"")
                                       .arg(QString::fromLatin1(table)))[0][0]
            .toLongLong();
    }

    static QString clubName(const QString &database) {
        const auto rows =
            queryRows(database, QStringLiteral("SELECT \"Club Name\" FROM \"Club Info\""));
        // Gives an empty string when the table has no row.
        return rows.isEmpty() ? QString() : rows[0][0].toString();
    }
    static QString integrity(const QString &database) {
        return queryRows(database, QStringLiteral("PRAGMA integrity_check"))[0][0].toString();
    }

    void expectOnlyMessage(Icon icon, const QString &text, const QString &title = {}) {
        // Exactly one prompter call is allowed; its title is expected to be empty unless one is
        // given.
        ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
        EXPECT_EQ(fakes_.prompter->calls[0].icon, icon);
        EXPECT_EQ(fakes_.prompter->calls[0].text, text);
        EXPECT_EQ(fakes_.prompter->calls[0].title, title);
    }

    // The backup is always rosterbase.mdb in the backup folder, whatever name a dialog returns.
    QString backup() const { return QDir(backupFolder).filePath(QStringLiteral("rosterbase.mdb")); }
    // A sound backup of the club under another name.
    QString saveBackup() {
        // The copy gets a different club name so a restore can be told apart from the current
        // club.
        QFile::copy(club, backup());
        executeSql(backup(),
                   QStringLiteral("UPDATE \"Club Info\" SET \"Club Name\" = 'Saved in May'"));
        return backup();
    }

    // Starts a second program on the program folder and waits until it holds
    // the club database as asked; returns what it printed until then.
    QStringList startSecondProgram(QProcess &program, const char *mode) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the second program at the same program folder as this test.
        environment.insert(QStringLiteral("CREELBOOK_HOME"), path(QString()));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MAINTENANCE_CHILD), {QString::fromLatin1(mode)});
        QStringList printed;
        // Reads whole lines until one is "started", giving up once 30 seconds pass with no output.
        while (!printed.contains(QStringLiteral("started")) && program.waitForReadyRead(30000)) {
            while (program.canReadLine())
                printed << QString::fromUtf8(program.readLine()).trimmed();
        }
        EXPECT_TRUE(printed.contains(QStringLiteral("started")));
        return printed;
    }
    // Lets the second program go on and end; returns what it printed then.
    static QStringList finishSecondProgram(QProcess &program) {
        // The line written here lets the waiting program go on; closing the channel leaves it
        // nothing more to read.
        program.write("\n");
        program.closeWriteChannel();
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        // Only output printed after "started" remains unread at this point; empty lines are
        // dropped.
        return QString::fromUtf8(program.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString club;
    QString backupFolder;
};

TEST_F(DbutilityTest, OpensOnTheBackupTabWithTheDatabaseSize) {
    auto *window = utility();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Creelbook Database Utility"));
    auto *tabs = child<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("   Backup"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("   Restore"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("   Repair"));
    // Label8 shows the club's file size when the window opens; Label10 stays "?" until a repair.
    EXPECT_EQ(child<QLabel>("Label8")->text(), maintenance::sizeText(QFileInfo(club).size()));
    EXPECT_TRUE(child<QLabel>("Label8")->text().endsWith(QStringLiteral(" KB")));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("?"));

    click("cmdHelp");
    EXPECT_EQ(fakes_.help->topics, std::vector<int>{300});
}

// An older backup of different content is already present, and a window holds the club while its
// name is changed, so the copy must reflect today's data.
TEST_F(DbutilityTest, BackupReplacesRosterbaseInTheChosenFolderWhileTheClubIsHeld) {
    const QString copy = QDir(backupFolder).filePath(QStringLiteral("rosterbase.mdb"));
    QFile old(copy);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    windowHoldingTheClub();
    executeSql(club, QStringLiteral("UPDATE \"Club Info\" SET \"Club Name\" = 'Changed today'"));

    // Whatever name the user types, the copy is "rosterbase.mdb" in that folder.
    fakes_.dialogs->fileNames.push_back(QDir(backupFolder).filePath(QStringLiteral("friday")));
    // The typed name "friday" is not used; the folder ends up with only rosterbase.mdb, holding
    // the changed club.
    click("cmdBackup");

    EXPECT_EQ(fakes_.dialogs->titles, QStringList{QStringLiteral("Save Database Backup")});
    expectOnlyMessage(Icon::Information, QStringLiteral("Backup has been saved."));
    EXPECT_EQ(clubName(copy), QStringLiteral("Changed today"));
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files),
              QStringList{QStringLiteral("rosterbase.mdb")});
}

TEST_F(DbutilityTest, ACancelledBackupWritesAndSaysNothing) {
    // No file name is queued, so the dialog returns nothing, as if cancelled.
    click("cmdBackup");
    EXPECT_TRUE(fakes_.prompter->calls.empty());
    EXPECT_TRUE(QDir(backupFolder).isEmpty());
}

TEST_F(DbutilityTest, AFailedBackupNamesTheChosenFolder) {
    // The chosen folder has gone by the time the copy is made.
    fakes_.dialogs->fileNames.push_back(path(QStringLiteral("gone/rosterbase")));
    click("cmdBackup");
    expectOnlyMessage(Icon::Exclamation,
                      QStringLiteral("Backup has not been saved.\nThe folder \"%1\" was not found.")
                          .arg(path(QStringLiteral("gone"))));
}

TEST_F(DbutilityTest, BackupOfADamagedClubIsRefusedAndKeepsTheOldBackup) {
    const QString copy = QDir(backupFolder).filePath(QStringLiteral("rosterbase.mdb"));
    ASSERT_TRUE(QFile::copy(club, copy));
    // The old backup's bytes are kept to show that the refused backup leaves them untouched.
    const QByteArray oldBackup = fileContent(copy);
    // The start-up reads neither table: only a check finds the damage.
    damagePage(club, rootPage(club, QStringLiteral("Contacts")));

    fakes_.dialogs->fileNames.push_back(copy);
    click("cmdBackup");

    expectOnlyMessage(Icon::Exclamation,
                      QStringLiteral("Backup has not been saved.\nThe club database \"%1\" is "
                                     "damaged in the table \"Contacts\".")
                          .arg(club));
    EXPECT_EQ(fileContent(copy), oldBackup);
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files),
              QStringList{QStringLiteral("rosterbase.mdb")});
}

// Declared ahead because RestoreCase's prepare takes a RestoreTest.
class RestoreTest;

struct RestoreCase {
    const char *name;
    // Fills the backup folder, or leaves the club held; returns the file the dialog gives.
    std::function<QString(RestoreTest &)> prepare;
    bool restored;
    // What the line under "Database has not been restored." names.
    const char *reason = "";
};

// Makes GoogleTest print a case by its name.
void PrintTo(const RestoreCase &restoreCase, std::ostream *out) {
    *out << restoreCase.name;
}

// The using declarations make the protected helpers public, so the prepare lambdas below can call
// them.
class RestoreTest : public DbutilityTest, public ::testing::WithParamInterface<RestoreCase> {
public:
    using DbutilityTest::backup;
    using DbutilityTest::saveBackup;
    // Writes a file of the given name into the backup folder and returns its full path.
    QString writeFile(const char *name, const QByteArray &content) {
        QFile file(QDir(backupFolder).filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    using DbutilityTest::windowHoldingTheClub;
};

TEST_P(RestoreTest, RestoresOnlyASoundClubDatabase) {
    // An empty path stands for a cancelled dialog, so no file name is queued.
    const QString chosen = GetParam().prepare(*this);
    if (!chosen.isEmpty())
        fakes_.dialogs->fileNames.push_back(chosen);
    click("cmdRestore");

    EXPECT_EQ(fakes_.dialogs->titles, QStringList{QStringLiteral("Restore Backup Database")});
    // A restored club takes the backup's name; a refused restore leaves the club's own name.
    if (GetParam().restored) {
        expectOnlyMessage(Icon::Information,
                          QStringLiteral("Your backup copy of the database has been restored !"));
        EXPECT_EQ(clubName(club), QStringLiteral("Saved in May"));
    } else {
        ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
        EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::Exclamation);
        const QStringList lines = fakes_.prompter->calls[0].text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), QStringLiteral("Database has not been restored."));
        const QString reason = QString::fromUtf8(GetParam().reason);
        // The message has two lines when a reason is given, and one otherwise.
        EXPECT_EQ(lines.size(), reason.isEmpty() ? 1 : 2);
        EXPECT_TRUE(lines.value(1).contains(reason)) << lines.value(1).toStdString();
        EXPECT_EQ(clubName(club), QStringLiteral("Cedar Hollow Bassmasters"));
    }
    // Whatever the outcome, the club stays sound and no .partial or -journal file is left beside
    // it.
    EXPECT_EQ(integrity(club), QStringLiteral("ok"));
    EXPECT_EQ(club::clubDatabaseProblem(club), QString());
    EXPECT_FALSE(QFile::exists(club + QStringLiteral(".partial")));
    EXPECT_FALSE(QFile::exists(club + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(
    Backups, RestoreTest,
    ::testing::Values(
        RestoreCase{"any_file_of_a_folder_with_rosterbase",
                    [](RestoreTest &test) {
                        // The picked file is other.mdb, but the restore reads rosterbase.mdb from
                        // the same folder.
                        test.saveBackup();
                        return test.writeFile("other.mdb", "not looked at");
                    },
                    true},
        RestoreCase{"a_folder_without_rosterbase",
                    [](RestoreTest &test) { return test.writeFile("roster.mdb", ""); }, false,
                    "usb/rosterbase.mdb\" was not found."},
        RestoreCase{"cancelled", [](RestoreTest &) { return QString(); }, false},
        RestoreCase{"a_text_file",
                    [](RestoreTest &test) {
                        // A 6000-byte text file that cannot be opened as a database.
                        return test.writeFile("rosterbase.mdb",
                                              QByteArray("Club roster\n").repeated(500));
                    },
                    false, "usb/rosterbase.mdb\" is not a readable database file."},
        RestoreCase{"an_empty_file",
                    [](RestoreTest &test) { return test.writeFile("rosterbase.mdb", ""); }, false,
                    "is not a Creelbook club database: the table \"Club Info\" is missing."},
        RestoreCase{"a_database_lacking_a_field",
                    [](RestoreTest &test) {
                        // The backup is sound except that one table lacks the Email column.
                        executeSql(
                            test.saveBackup(),
                            QStringLiteral("ALTER TABLE \"Contacts\" DROP COLUMN \"Email\""));
                        return test.backup();
                    },
                    false, "the table \"Contacts\" lacks the field \"Email\"."},
        RestoreCase{"a_damaged_database",
                    [](RestoreTest &test) {
                        QFile file(test.saveBackup());
                        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
                        // Page 2 holds the first table; the schema on page 1 still reads.
                        file.seek(4096);
                        // Bytes 4096 to 8191 are overwritten.
                        file.write(QByteArray(4096, '\x5a'));
                        return file.fileName();
                    },
                    false, "usb/rosterbase.mdb\" is damaged in the table \"Club Info\"."},
        RestoreCase{"while_a_window_holds_the_club",
                    [](RestoreTest &test) {
                        // The window is opened first, so the club is held while the restore runs.
                        test.windowHoldingTheClub();
                        return test.saveBackup();
                    },
                    false,
                    "Close the other Creelbook windows that use the club database, then try "
                    "again."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DbutilityTest, RepairCompactsTheClubAndShowsTheNewSize) {
    // Adds a 20000-byte random hex remark for each of the 12 member rows, then deletes them, so
    // the file keeps free space that compacting can give back.
    executeSql(club, QStringLiteral("INSERT INTO \"Contacts\" (\"Name\", \"Remarks\") "
                                    "SELECT 'x', hex(randomblob(20000)) FROM \"Members\""));
    executeSql(club, QStringLiteral("DELETE FROM \"Contacts\" WHERE \"Name\" = 'x'"));
    const qint64 before = QFileInfo(club).size();
    // A copy left behind by an earlier repair that failed.
    QFile::copy(club, maintenance::repairedDatabasePath());

    click("cmdRepair");

    expectOnlyMessage(Icon::Information, QStringLiteral("DataBase has been repaired !"));
    const qint64 after = QFileInfo(club).size();
    // Label10 shows the new size, while Label8 keeps the size from when the window opened.
    EXPECT_LT(after, before);
    EXPECT_EQ(child<QLabel>("Label10")->text(), maintenance::sizeText(after));
    EXPECT_EQ(child<QLabel>("Label8")->text(), maintenance::sizeText(before));
    EXPECT_FALSE(QFile::exists(maintenance::repairedDatabasePath()));
    EXPECT_EQ(integrity(club), QStringLiteral("ok"));
    EXPECT_EQ(queryRows(club, QStringLiteral("SELECT count(*) FROM \"Members\"")),
              (QList<QVariantList>{{QStringLiteral("12")}}));
}

TEST_F(DbutilityTest, RestoreWhileAnotherProgramWritesIsRefusedAndKeepsItsChange) {
    saveBackup();
    QProcess writer;
    // The second program holds the club while writing to it, so the restore must be refused.
    startSecondProgram(writer, "write");

    fakes_.dialogs->fileNames.push_back(backup());
    click("cmdRestore");

    expectOnlyMessage(Icon::Exclamation,
                      QStringLiteral("Database has not been restored.\nThe database "
                                     "\"rosterbase.mdb\" is in use by another program. Close "
                                     "that program and try again."));
    finishSecondProgram(writer);
    // The backup was taken before the second program wrote, so the club has exactly one more
    // contact than the backup: the written row was kept.
    EXPECT_EQ(count(club, "Contacts"), 1 + count(backup(), "Contacts"));
    EXPECT_EQ(queryRows(club, QStringLiteral("SELECT count(*) FROM \"Contacts\" WHERE \"Name\" "
                                             "= 'Written by another program'"))[0][0],
              QStringLiteral("1"));
    EXPECT_EQ(clubName(club), QStringLiteral("Cedar Hollow Bassmasters"));
}

TEST_F(DbutilityTest, AnotherProgramConnectedIdleReadsTheRestoredDatabase) {
    saveBackup();
    QProcess reader;
    // The first line the reader prints is the club name it sees before the restore.
    EXPECT_EQ(startSecondProgram(reader, "read").value(0),
              QStringLiteral("Cedar Hollow Bassmasters"));

    fakes_.dialogs->fileNames.push_back(backup());
    click("cmdRestore");

    expectOnlyMessage(Icon::Information,
                      QStringLiteral("Your backup copy of the database has been restored !"));
    // After the restore, the same connection prints the restored name.
    EXPECT_EQ(finishSecondProgram(reader), QStringList{QStringLiteral("Saved in May")});
    EXPECT_EQ(clubName(club), QStringLiteral("Saved in May"));
    EXPECT_FALSE(QFile::exists(club + QStringLiteral("-journal")));
}

TEST_F(DbutilityTest, RepairSalvagesADamagedClubAndKeepsTheOriginal) {
    // An earlier repair kept its damaged original: this one is numbered.
    ASSERT_TRUE(QFile::copy(club, path(QStringLiteral("rosterbase.damaged.mdb"))));
    QStringList expected{QStringLiteral("DataBase has been repaired !"),
                         QStringLiteral("The damaged database is kept as \"%1\".")
                             .arg(path(QStringLiteral("rosterbase.damaged2.mdb"))),
                         QStringLiteral("Rows saved from each table:")};
    QList<std::pair<QString, qint64>> before;
    for (const auto &table : club::clubTables()) {
        const qint64 rows = count(club, table.name.toUtf8().constData());
        // Contacts is expected to save no rows once its root page is damaged; every other table
        // keeps its count.
        before.append({table.name, table.name == QLatin1String("Contacts") ? 0 : rows});
        expected << QStringLiteral("%1: %2").arg(table.name).arg(before.back().second);
    }
    damagePage(club, rootPage(club, QStringLiteral("Contacts")));
    // The damaged bytes are kept to compare with the copy the repair keeps.
    const QByteArray damaged = fileContent(club);

    click("cmdRepair");

    expectOnlyMessage(Icon::Information, expected.join(QLatin1Char('\n')));
    EXPECT_EQ(fileContent(path(QStringLiteral("rosterbase.damaged2.mdb"))), damaged);
    EXPECT_EQ(integrity(club), QStringLiteral("ok"));
    EXPECT_EQ(club::clubDatabaseProblem(club), QString());
    for (const auto &[table, rows] : before)
        EXPECT_EQ(count(club, table.toUtf8().constData()), rows) << table.toStdString();
    EXPECT_EQ(clubName(club), QStringLiteral("Cedar Hollow Bassmasters"));
    EXPECT_FALSE(QFile::exists(maintenance::repairedDatabasePath()));
    EXPECT_FALSE(QFile::exists(club + QStringLiteral("-journal")));
}

TEST_F(DbutilityTest, RepairWhileAWindowHoldsTheClubChangesNothing) {
    windowHoldingTheClub();
    // The club's bytes before the click, to show the refused repair changed nothing.
    const QByteArray before = [this] {
        QFile file(club);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    click("cmdRepair");

    // The refusal comes with its own title, and Label10 keeps its "?".
    expectOnlyMessage(Icon::Exclamation,
                      QStringLiteral("Can't find database.\nPlease make sure that Creelbook is "
                                     "not running.\nClose the other Creelbook windows that use "
                                     "the club database, then try again."),
                      QStringLiteral("Database not found"));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("?"));
    EXPECT_FALSE(QFile::exists(maintenance::repairedDatabasePath()));
    QFile file(club);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(DbutilityTest, ExitClosesEveryWindowAndTheUtilityLast) {
    // A schedule window and a help window are open before the utility is shown.
    QPointer<QWidget> holder = windowHoldingTheClub();
    maintenance::HelpService help;
    help.setHelpFile(path(QStringLiteral("Kelso.hlp")));
    help.showTopic(300);
    QPointer<QWidget> helpWindow = platform::Forms::find<maintenance::HelpWindow>();
    ASSERT_TRUE(helpWindow);
    QPointer<QWidget> window = utility();

    click("cmdExit");
    // Runs pending deleteLater calls, so the closed windows are destroyed and the QPointers become
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(holder.isNull());
    EXPECT_TRUE(helpWindow.isNull());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(platform::Forms::loaded().isEmpty());
}

} // namespace
