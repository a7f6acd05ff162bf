/*
 * Brings the program up in a fixed order: it checks the program folder, prepares and opens the
 * club database to learn whether it is read-only and how it is damaged, then builds the main
 * window without showing it. Only after that does it fill in the program folder and the sample
 * ledgers, and finally it shows the window. Folder and content problems end the start with a stop
 * message and false. Database problems open the database utility instead and return true, so the
 * program keeps running on the utility alone.
 */
#include "Startup.h"

#include "HelpService.h"
#include "club/ClubDatabase.h"
#include "frmDbutility.h"
#include "frmMain.h"
#include "ledgers/Ledgers.h"
#include "report/QtReports.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/QtServices.h"
#include "widgets/PictureBox.h"

#include <QApplication>
#include <memory>

using platform::services;

namespace {

void showUtility(const QString &problem) {
    services().help->setHelpFile(maintenance::helpFilePath());
    platform::Forms::show<maintenance::frmDbutility>()->showProblem(problem);
}

// Returns false so that callers can end the start with one statement.
bool stop(const QString &problem) {
    services().prompter->message(platform::Icon::Stop, problem);
    return false;
}

// True only when the user answers Yes; any other answer keeps the main window.
bool askForUtility(const QString &damage) {
    return services().prompter->message(
               platform::Icon::Question,
               platform::lines({damage, QStringLiteral("The database utility can restore a "
                                                       "backup or repair the database. Open the "
                                                       "database utility now?")}),
               platform::Buttons::YesNo) == platform::Answer::Yes;
}

} // namespace

bool openFirstWindow() {
    QString problem = platform::programFolderProblem();
    if (!problem.isEmpty())
        return stop(problem);
    const QString club = club::clubDatabasePath();
    problem = club::prepareClubDatabase();
    if (!problem.isEmpty()) {
        showUtility(problem);
        return true;
    }
    bool readOnly = false;
    QString damage;
    try {
        // Any engine error from opening or from the damage check leads to the utility, because
        // both need a database that opens.
        readOnly = data::Database::OpenDatabase(club).isReadOnly();
        damage = club::clubDatabaseDamage(club);
    } catch (const data::EngineError &error) {
        showUtility(error.message());
        return true;
    }

    // Building the main window reads the tables it shows: damage there leaves
    // the utility as the only way on.
    std::unique_ptr<frmMain> window;
    try {
        window.reset(platform::Forms::load<frmMain>());
    } catch (const data::EngineError &error) {
        // A damage report found earlier explains the failure better than the engine's message, so
        // it is shown when there is one.
        showUtility(damage.isEmpty() ? error.message() : damage);
        return true;
    }
    if (!damage.isEmpty() && askForUtility(damage)) {
        // The main window is deleted before the utility opens; its destructor also removes its
        // registration as the club's main window.
        window.reset();
        showUtility(damage);
        return true;
    }

    problem = platform::installMissingContent();
    if (problem.isEmpty())
        problem = ledgers::installSampleLedgers();
    if (!problem.isEmpty())
        return stop(problem);
    if (readOnly)
        services().prompter->message(
            platform::Icon::Information,
            QStringLiteral("The club database \"%1\" can be read but not changed: the file is "
                           "read-only. Creelbook shows it, and nothing can be saved until the file "
                           "may be written again.")
                .arg(club));
    // The unique_ptr only guarded the early returns above; from here it no longer deletes the
    // window when it goes out of scope.
    window.release();
    platform::Forms::setMainWindow(platform::Forms::show<frmMain>());
    return true;
}

bool startCreelbook(QApplication &application) {
    QApplication::setApplicationName(QStringLiteral("Creelbook"));
    // The menus stay in the main window on every desktop, which also spares the
    // start a blocking session-bus query for a global menu bar.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setWindowIcon(widgets::pictureFromFile(QStringLiteral(":/app/icon.png")));

    // The desktop defaults are kept except for help and reports, and everything is installed
    // before openFirstWindow, which already uses the prompter and help.
    platform::Services desktop = platform::desktopServices();
    desktop.help = std::make_unique<maintenance::HelpService>();
    desktop.reports =
        std::make_unique<report::QtReports>(club::clubDatabasePath(), club::letterhead);
    platform::installServices(std::move(desktop));
    platform::installApplicationHooks(&application);
    return openFirstWindow();
}
