/*
 * Shows the about dialog with a fixed border, puts the maker's web address in its label, and wires
 * its buttons. The web site opens through the shell service, mail goes through the mail program,
 * and Close closes the dialog. When the shell can not open the address, a message with the browser
 * named as the cause appears, and the dialog stays open.
 */
#include "frmAbout.h"

#include "Maker.h"
#include "forms/MailProgram.h"
#include "forms/WindowPlacement.h"
#include "services/Services.h"

namespace maintenance {

using platform::services;

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
    setupUi(this);
    forms::useFixedBorder(this);
    Label6->setText(makerWebsite.toString());
    connect(cmdWebsite, &QPushButton::clicked, this, &frmAbout::visitWebsite);
    connect(cmdEmail, &QPushButton::clicked, this, &frmAbout::sendEmail);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmAbout::visitWebsite() {
    if (services().shell->open(makerWebsite))
        return;
    services().prompter->message(
        platform::Icon::Exclamation,
        platform::lines({QStringLiteral("Can't find Browser."),
                         QStringLiteral("This command may not work if you are not using "
                                        "Internet Explorer.")}),
        platform::Buttons::Ok, QStringLiteral("Browser not found"));
}

void frmAbout::sendEmail() {
    forms::openMailProgram(makerEmail);
}

} // namespace maintenance
