/*
 * Checks programPath and installMissingContent against the program folder supplied by the fixture
 * base class, which also provides folder_ and path(). programPath turns Windows-style paths, under
 * C:\Program Files\Creelbook or relative, into paths inside that folder. installMissingContent
 * returns an empty string on success, and otherwise a message that quotes the folder and gives the
 * reason. The tests that set CREELBOOK_HOME use it to point installMissingContent at the folder
 * under test.
 */
#include "services/ProgramFolder.h"
#include "ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::installMissingContent;
using platform::programPath;

class ProgramFolderTest : public testsupport::ProgramFolderTest {};

TEST_F(ProgramFolderTest, WindowsPathsMapIntoTheProgramFolder) {
    // Backslashes become slashes. The install prefix, or a relative path, resolves under the
    // folder, and the prefix alone gives the folder itself.
    const QString home = QDir::cleanPath(folder_.path());
    EXPECT_EQ(programPath(QStringLiteral("C:\\Program Files\\Creelbook\\rosterbase.mdb")),
              home + QStringLiteral("/rosterbase.mdb"));
    EXPECT_EQ(programPath(
                  QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments\\Open\\01-01-04.mdb")),
              home + QStringLiteral("/Tournaments/Open/01-01-04.mdb"));
    EXPECT_EQ(programPath(QStringLiteral("Tournaments\\Open")),
              home + QStringLiteral("/Tournaments/Open"));
    EXPECT_EQ(programPath(QStringLiteral("C:\\Program Files\\Creelbook")), home);
}

TEST_F(ProgramFolderTest, MissingContentIsAddedAndExistingFilesAreKept) {
    const QString help = path(QStringLiteral("Kelso.hlp"));
    // The first run adds Kelso.hlp. The second run, after the file is overwritten, must leave the
    // new contents alone.
    ASSERT_EQ(installMissingContent(), QString());
    ASSERT_TRUE(QFile::exists(help));

    QFile edited(help);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("our own help");
    edited.close();
    ASSERT_EQ(installMissingContent(), QString());
    QFile kept(help);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("our own help"));
}

TEST_F(ProgramFolderTest, AnUnusableFolderIsNamedAndNothingIsWritten) {
    const QString blocker = path(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Both cases point at the empty file "blocker": once as the folder itself, and once as the
    // parent of a folder. The message must quote the path and give the reason.
    const struct {
        const char *name;
        QString folder;
        const char *reason;
    } cases[] = {
        {"a file where the folder should be", blocker, "a file of that name is in the way"},
        {"a folder inside a file", blocker + QStringLiteral("/creelbook"),
         "the folder can not be created"},
    };
    for (const auto &unusable : cases) {
        SCOPED_TRACE(unusable.name);
        qputenv("CREELBOOK_HOME", unusable.folder.toUtf8());
        const QString message = installMissingContent();
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(unusable.folder)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(unusable.reason))) << message.toStdString();
    }
    // The blocker is still zero bytes, so nothing was written into it.
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

TEST_F(ProgramFolderTest, AReadOnlyFolderIsRefused) {
    // Permissions do not bind the root user; the kernel's own folder /sys
    // takes no new files from anybody.
    const bool root = geteuid() == 0;
    // As root, /sys is used, since permission bits would not stop root. Otherwise a folder is made
    // with read and execute rights only for its owner.
    const QString readOnly = root ? QStringLiteral("/sys") : path(QStringLiteral("locked"));
    if (!root) {
        ASSERT_TRUE(QDir().mkpath(readOnly));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QStringList before = QDir(readOnly).entryList();
    qputenv("CREELBOOK_HOME", readOnly.toUtf8());
    const QString message = installMissingContent();
    if (!root)
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(message, QStringLiteral("Creelbook can not use its program folder \"%1\": the "
                                      "folder is read-only.")
                           .arg(readOnly));
    // An unchanged entry list shows that nothing was added to the read-only folder.
    EXPECT_EQ(QDir(readOnly).entryList(), before);
}

} // namespace
