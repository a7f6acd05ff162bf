/*
 * Backs up, restores and repairs the club database by combining the file operations of the data
 * layer, and reports each refusal as a data::EngineError. Backup checks the club file for problems
 * and then for damage before copying it. Restore runs a full integrity check on the chosen backup
 * before writing it over the club file. Repair builds a new file at the repaired path, by
 * compacting a sound club file or by salvaging each club table row by row. It checks that file,
 * keeps a damaged original under a free name, and only then overwrites the club file.
 */
#include "ClubMaintenance.h"

#include "club/ClubDatabase.h"
#include "data/Database.h"
#include "services/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace maintenance {

namespace {

// Restore and repair write over the club database, which no window may hold then.
void requireClubClosedHere() {
    // isFileOpen looks only at the connections this process holds open.
    if (data::isFileOpen(club::clubDatabasePath()))
        throw data::EngineError(QStringLiteral(
            "Close the other Creelbook windows that use the club database, then try again."));
}

// Throws unless the file is an undamaged club database.
void requireSoundClub(const QString &path) {
    // A problem reported by the club layer is refused before the full page check of checkIntegrity
    // runs.
    const QString problem = club::clubDatabaseProblem(path);
    if (!problem.isEmpty())
        throw data::EngineError(problem);
    data::checkIntegrity(path);
}

// "rosterbase.damaged.mdb", or the first free "rosterbase.damaged2.mdb" and on.
QString damagedCopyPath() {
    const QString folder = QFileInfo(club::clubDatabasePath()).absolutePath();
    QString path = folder + QStringLiteral("/rosterbase.damaged.mdb");
    // With rosterbase.damaged.mdb and rosterbase.damaged2.mdb present, the loop tries 2, finds it
    // taken, tries 3 and returns rosterbase.damaged3.mdb.
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder + QStringLiteral("/rosterbase.damaged%1.mdb").arg(number);
    return path;
}

// Creates an empty club database with no starting rows, then copies the readable rows of each club
// table out of the damaged file. Returns the count saved for each table, in clubTables order.
QList<std::pair<QString, qint64>> salvageClub(const QString &damagedPath, const QString &newPath) {
    club::createClubDatabase(newPath, club::StartingRows::None);
    const auto damaged = data::Database::OpenDatabase(damagedPath);
    const auto target = data::Database::OpenDatabase(newPath);
    QList<std::pair<QString, qint64>> saved;
    for (const club::TableSchema &table : club::clubTables())
        saved.append({table.name, data::salvageTable(damaged, target, table.name)});
    return saved;
}

} // namespace

QString repairedDatabasePath() {
    return platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\rosterbase2.mdb"));
}

void backupClubDatabase(const QString &folder) {
    const QString club = club::clubDatabasePath();
    // Damage is looked for only when the problem check finds nothing, so the message names the
    // first issue found.
    QString problem = club::clubDatabaseProblem(club);
    if (problem.isEmpty())
        problem = club::clubDatabaseDamage(club);
    if (!problem.isEmpty())
        throw data::EngineError(problem);
    // The copy goes to the folder under backupFileName, whatever file name was chosen.
    data::copyDatabase(club, QDir(folder).filePath(backupFileName));
}

void restoreClubDatabase(const QString &folder) {
    requireClubClosedHere();
    const QString backup = QDir(folder).filePath(backupFileName);
    requireSoundClub(backup);
    data::overwriteDatabase(backup, club::clubDatabasePath());
}

RepairReport repairClubDatabase() {
    requireClubClosedHere();
    const QString club = club::clubDatabasePath();
    const QString repaired = repairedDatabasePath();
    // A copy left by an earlier repair that failed would block this one for good.
    const auto discardRepaired = [&repaired] {
        // The journal is removed by itself, since removeFile deletes only the file it is given.
        data::removeFile(repaired);
        QFile::remove(repaired + QStringLiteral("-journal"));
    };
    discardRepaired();
    QString problem = club::clubDatabaseProblem(club);
    if (problem.isEmpty())
        problem = club::clubDatabaseDamage(club);

    RepairReport report;
    try {
        // A sound file is compacted into the repaired path; a damaged one is salvaged table by
        // table instead.
        if (problem.isEmpty())
            data::CompactDatabase(club, repaired);
        else
            report.savedRows = salvageClub(club, repaired);
        // The new file must pass the full integrity check before anything of the club database
        // changes.
        requireSoundClub(repaired);
        if (!problem.isEmpty()) {
            // The damaged original is copied aside before it is overwritten; if that copy fails,
            // the repair stops with the club file untouched.
            report.keptAs = damagedCopyPath();
            if (!QFile::copy(club, report.keptAs))
                throw data::EngineError(
                    QStringLiteral("The damaged database can not be kept as \"%1\".")
                        .arg(report.keptAs));
        }
        data::overwriteDatabase(repaired, club);
    } catch (const data::EngineError &) {
        // The half-built repaired file is removed before the error passes on to the caller.
        discardRepaired();
        throw;
    }
    discardRepaired();
    return report;
}

// 2560 bytes give 2560 / 1024 = 2.5, shown with up to 15 significant digits and no group separator
// in the default locale, so "2.5 KB" where the decimal sign is a dot.
QString sizeText(qint64 bytes) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(bytes) / 1024.0, 'g', 15) + QStringLiteral(" KB");
}

} // namespace maintenance
