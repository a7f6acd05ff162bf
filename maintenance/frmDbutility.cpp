/*
 * Runs the database utility window, whose buttons call the backup, restore and repair of
 * ClubMaintenance, show help topic 300, or close every window. Each operation runs under a busy
 * pointer that an RAII guard removes whether the call returns or throws. An EngineError from an
 * operation becomes an exclamation message that starts with what did not happen. File dialogs
 * start in the user's documents folder, and only the folder of the chosen path is used, since the
 * backup file has a fixed name.
 */
#include "frmDbutility.h"

#include "ClubMaintenance.h"
#include "club/ClubDatabase.h"
#include "data/EngineError.h"
#include "forms/WindowPlacement.h"
#include "services/Forms.h"
#include "services/Services.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace maintenance {

using platform::Icon;
using platform::services;

namespace {

// The trailing star also lists files whose names go on past .mdb.
const QString databaseFilter = QStringLiteral("Database Files (*.mdb*)");

// The busy pointer while a copy or compaction runs, whether it succeeds or fails.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

frmDbutility::frmDbutility(QWidget *parent) : QWidget(parent) {
    setupUi(this);
    forms::useFixedBorder(this);
    // The size shown is that of the club database file; a missing file gives 0 KB.
    Label8->setText(sizeText(QFileInfo(club::clubDatabasePath()).size()));

    connect(cmdBackup, &QPushButton::clicked, this, [this] { backup(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { restore(); });
    connect(cmdRepair, &QPushButton::clicked, this, [this] { repair(); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { services().help->showTopic(helpTopic); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitProgram(); });

    forms::layOutAndCentre(this);
}

void frmDbutility::showProblem(const QString &problem) {
    Label11->setText(problem);
    Label11->show();
}

void frmDbutility::backup() {
    const QString chosen =
        services().dialogs->saveFile(QStringLiteral("Save Database Backup"), documentsFolder(),
                                     QStringLiteral("rosterbase"), databaseFilter);
    // An empty choice returns at once: nothing is saved and no message shows.
    if (chosen.isEmpty())
        return;
    try {
        // The guard ends with the try block, so the normal pointer is back before any message
        // shows.
        const BusyPointer busy;
        backupClubDatabase(QFileInfo(chosen).absolutePath());
    } catch (const data::EngineError &error) {
        services().prompter->message(
            Icon::Exclamation,
            platform::lines({QStringLiteral("Backup has not been saved."), error.message()}));
        return;
    }
    services().prompter->message(Icon::Information, QStringLiteral("Backup has been saved."));
}

void frmDbutility::restore() {
    const QString notRestored = QStringLiteral("Database has not been restored.");
    const QString chosen = services().dialogs->openFile(QStringLiteral("Restore Backup Database"),
                                                        documentsFolder(), databaseFilter);
    // Unlike backup, a cancelled choice is reported as not restored.
    if (chosen.isEmpty()) {
        services().prompter->message(Icon::Exclamation, notRestored);
        return;
    }
    try {
        const BusyPointer busy;
        restoreClubDatabase(QFileInfo(chosen).absolutePath());
    } catch (const data::EngineError &error) {
        services().prompter->message(Icon::Exclamation,
                                     platform::lines({notRestored, error.message()}));
        return;
    }
    services().prompter->message(
        Icon::Information, QStringLiteral("Your backup copy of the database has been restored !"));
}

void frmDbutility::repair() {
    RepairReport report;
    try {
        const BusyPointer busy;
        report = repairClubDatabase();
    } catch (const data::EngineError &error) {
        // Every repair failure gets the same heading lines, with the engine's message last to give
        // the reason.
        services().prompter->message(Icon::Exclamation,
                                     platform::lines({QStringLiteral("Can't find database."),
                                                      QStringLiteral("Please make sure that "
                                                                     "Creelbook is not running."),
                                                      error.message()}),
                                     platform::Buttons::Ok, QStringLiteral("Database not found"));
        return;
    }
    QStringList lines{QStringLiteral("DataBase has been repaired !")};
    // A non-empty keptAs means the database was salvaged, so the rows saved from each table
    // follow, one "table: count" line each.
    if (!report.keptAs.isEmpty()) {
        lines << QStringLiteral("The damaged database is kept as \"%1\".").arg(report.keptAs)
              << QStringLiteral("Rows saved from each table:");
        for (const auto &[table, rows] : report.savedRows)
            lines << QStringLiteral("%1: %2").arg(table).arg(rows);
    }
    services().prompter->message(Icon::Information, platform::lines(lines));
    // The size is read again after the repair, which may have compacted or rebuilt the file.
    Label10->setText(sizeText(QFileInfo(club::clubDatabasePath()).size()));
}

void frmDbutility::exitProgram() {
    // The other windows are closed before this one.
    platform::Forms::unloadAll(this);
    close();
}

} // namespace maintenance
