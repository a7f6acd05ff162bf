/*
 * Locates the program's data folder and fills it from bundled resources. programFolder uses
 * CREELBOOK_HOME when it is set, and otherwise a "creelbook" folder in the platform's generic data
 * location; programPath maps a Windows-style path onto that folder. programFolderProblem creates
 * the folder when needed and checks that it can be written, returning an empty string when all is
 * well. installMissingContent runs that check first, then copies each resource file not yet in the
 * folder.
 */
#include "services/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

QString programFolder() {
    const QString home = qEnvironmentVariable("CREELBOOK_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/creelbook");
}

QString programPath(const QString &windowsPath) {
    // The prefix is matched without regard to case. For example, "C:\Program
    // Files\Creelbook\Reports\List.rpt" becomes "Reports/List.rpt" under programFolder. A path
    // without the prefix also has its backslashes and leading slashes handled, and is read
    // relative to the folder.
    static const QString prefix = QStringLiteral("C:\\Program Files\\Creelbook");
    QString relative = windowsPath;
    if (relative.startsWith(prefix, Qt::CaseInsensitive))
        relative = relative.mid(prefix.size());
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return relative.isEmpty() ? programFolder() : programFolder() + QLatin1Char('/') + relative;
}

namespace {

QString folderProblem(const QString &folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("a file of that name is in the way");
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("the folder can not be created");
    // Creating a real file is the test of write access. The probe is removed again when it goes
    // out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
    if (!probe.open())
        return QStringLiteral("the folder is read-only");
    return {};
}

bool copyResource(const QString &resource, const QString &target) {
    QFile source(resource);
    // QSaveFile replaces the target only on commit, so a failed copy leaves no partial file
    // behind.
    QSaveFile copy(target);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return false;
    copy.write(source.readAll());
    return copy.commit();
}

} // namespace

QString programFolderProblem() {
    const QString folder = programFolder();
    const QString problem = folderProblem(folder);
    if (!problem.isEmpty())
        return QStringLiteral("Creelbook can not use its program folder \"%1\": %2.")
            .arg(folder, problem);
    return {};
}

QString installMissingContent(const QString &resourceRoot) {
    const QString problem = programFolderProblem();
    if (!problem.isEmpty())
        return problem;
    const QString folder = programFolder();

    QDirIterator files(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString resource = files.next();
        // The resource root and the slash after it are cut off. For example, root ":/content" and
        // resource ":/content/reports/a.rpt" give "reports/a.rpt".
        const QString relative = resource.mid(resourceRoot.size() + 1);
        const QString target = folder + QLatin1Char('/') + relative;
        // Files already present are never overwritten, so the folder keeps its existing content.
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !copyResource(resource, target))
            return QStringLiteral("Creelbook can not write \"%1\" in its program folder \"%2\".")
                .arg(relative, folder);
    }
    return {};
}

} // namespace platform
