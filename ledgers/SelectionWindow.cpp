/*
 * Shows one kind's tournament database files in a list, and opens the chosen file in that kind's
 * loaded ledger or deletes it from the kind's folder. Open and Delete start disabled and are
 * enabled by a click on an item. Each refill of the list through listFiles disables them again,
 * because the selection is gone. Engine errors become messages to the user, and the list is
 * refilled only after a delete succeeds.
 */
#include "SelectionWindow.h"

#include "LedgerWindow.h"
#include "LedgerWindows.h"
#include "TournamentFiles.h"
#include "forms/WindowPlacement.h"
#include "services/Handlers.h"
#include "services/Services.h"

namespace ledgers {

using platform::Icon;
using platform::services;

SelectionWindow::SelectionWindow(Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window), kind_(tournamentKind(kind)) {
    setupUi(this);
    setObjectName(kind_.selectionName);
    setWindowTitle(kind_.selectionCaption);
    // Only the frame's title is bold.
    QFont plain = font();
    plain.setBold(false);
    for (QLabel *information : {Label2, Label3, Label4, Label5}) {
        information->setFont(plain);
        information->setWordWrap(true);
    }
    // Filling the list here also leaves both buttons disabled until the user clicks a file.
    listFiles();

    connect(File1, &QListWidget::itemClicked, this, [this] {
        cmdOpen->setEnabled(true);
        cmdDelete->setEnabled(true);
    });
    using platform::handler;
    connect(cmdOpen, &QPushButton::clicked, this, handler([this] { openSelected(); }));
    connect(cmdDelete, &QPushButton::clicked, this, handler([this] { deleteSelected(); }));

    forms::useFixedBorder(this);
    forms::fixSizeAndCentre(this);
}

void SelectionWindow::listFiles() {
    File1->clear();
    File1->addItems(tournamentFiles(kind_));
    cmdOpen->setEnabled(false);
    cmdDelete->setEnabled(false);
}

QString SelectionWindow::selectedName() const {
    const QListWidgetItem *item = File1->currentItem();
    return item ? item->text() : QString();
}

void SelectionWindow::openSelected() {
    const QString name = selectedName();
    std::unique_ptr<data::Recordset> tournament;
    try {
        tournament = openTournament(kind_, name);
    } catch (const data::EngineError &error) {
        services().prompter->message(Icon::Exclamation, error.message());
        return;
    }
    // With no ledger of this kind loaded, the opened recordset is released when this method
    // returns, and the window still closes.
    if (LedgerWindow *ledger = loadedLedger(kind_.kind))
        ledger->showTournament(std::move(tournament), name);
    close();
}

void SelectionWindow::deleteSelected() {
    const QString name = selectedName();
    const LedgerWindow *ledger = loadedLedger(kind_.kind);
    // The file matching the loaded ledger's header is refused before the sample check and before
    // any removal is tried.
    if (ledger && name == ledger->header()) {
        services().prompter->message(
            Icon::Exclamation,
            platform::lines({QStringLiteral("Can not delete ... Database is open."),
                             QStringLiteral("Please select another.")}));
        return;
    }
    if (name == sampleFileName) {
        services().prompter->message(Icon::Information,
                                     QStringLiteral("This sample database cannot be deleted."));
        return;
    }
    try {
        data::removeFile(kindFolderPath(kind_) + QLatin1Char('/') + name);
    } catch (const data::EngineError &) {
        services().prompter->message(
            Icon::Information,
            QStringLiteral("This database can be deleted the next time you open the program."));
        return;
    }
    listFiles();
}

} // namespace ledgers
