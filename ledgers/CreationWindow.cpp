/*
 * Lets the user pick a day and create a tournament database of the given kind, named after that
 * day. kind_ supplies the window's name, caption and messages. create builds the path from the
 * date text, asks before replacing an existing file, calls createTournamentDatabase, and then
 * closes the window before showing the success message.
 */
#include "CreationWindow.h"

#include "TournamentFiles.h"
#include "forms/WindowPlacement.h"
#include "services/Handlers.h"
#include "services/Services.h"

#include <QFileInfo>

namespace ledgers {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::services;

CreationWindow::CreationWindow(Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window), kind_(tournamentKind(kind)) {
    setupUi(this);
    setObjectName(kind_.creationName);
    setWindowTitle(kind_.creationCaption);

    const QDate today = services().clock->today();
    MonthView1->setSelectedDate(today);
    // The box starts with today's date, so Create works without any click on the calendar.
    Text1->setText(dateText(today));
    // Only a click on a day picks the date: paging through months or moving
    // with the keyboard does not.
    connect(MonthView1, &QCalendarWidget::clicked, this,
            [this](QDate date) { Text1->setText(dateText(date)); });
    connect(cmdCreate, &QPushButton::clicked, this, platform::handler([this] { create(); }));

    forms::useFixedBorder(this);
    forms::fixSizeAndCentre(this);
}

void CreationWindow::create() {
    const QString date = Text1->text();
    // The file is named after the date text in the kind's folder: the text plus ".mdb".
    const QString path = kindFolderPath(kind_) + QLatin1Char('/') + date + QStringLiteral(".mdb");
    // The question is asked only when the file exists, and any answer other than Yes leaves
    // everything as it is.
    if (QFileInfo::exists(path) &&
        services().prompter->message(
            Icon::Question,
            platform::lines({QStringLiteral("A Database already exists for ") + date,
                             QStringLiteral("Do you want to replace the original Database?")}),
            Buttons::YesNo, QStringLiteral("Delete Database?")) != Answer::Yes)
        return;
    try {
        createTournamentDatabase(kind_, date);
    } catch (const data::EngineError &) {
        services().prompter->message(Icon::Exclamation,
                                     QStringLiteral("The database is currently open."));
        return;
    }
    // The window closes before the success message is shown.
    close();
    services().prompter->message(
        Icon::Information,
        platform::lines(
            {kind_.createdMessage,
             QStringLiteral("Click the \"Select Tournament\" button to choose this database.")}));
}

} // namespace ledgers
