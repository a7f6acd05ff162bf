/*
 * Shows the update dialog: Check sends the user to the maker's web site through the shell service,
 * and Cancel closes the dialog. Check closes the dialog only after the shell has opened the site;
 * a failure brings up a connection message instead.
 */
#include "frmUpdate.h"

#include "Maker.h"
#include "forms/WindowPlacement.h"
#include "services/Services.h"

namespace maintenance {

using platform::services;

frmUpdate::frmUpdate(QWidget *parent) : QDialog(parent) {
    setupUi(this);
    forms::useFixedBorder(this);
    connect(cmdCheck, &QPushButton::clicked, this, &frmUpdate::checkNow);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    forms::layOutAndCentre(this);
}

void frmUpdate::checkNow() {
    if (!services().shell->open(makerWebsite)) {
        // The window stays open, so the user can try again.
        services().prompter->message(
            platform::Icon::Exclamation,
            platform::lines(
                {QStringLiteral("There is a problem connecting to the Internet."),
                 QStringLiteral("This feature may not work if you are using a browser "),
                 QStringLiteral("other than Microsoft Internet Explorer.")}),
            platform::Buttons::Ok, QStringLiteral("Connection Problem"));
        return;
    }
    close();
}

} // namespace maintenance
