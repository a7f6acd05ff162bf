/*
 * Opens the mail program with a message to the address through the shell service, and warns the
 * user when it cannot be opened.
 */
#include "forms/MailProgram.h"

#include "services/Services.h"

#include <QUrl>

namespace forms {

void openMailProgram(const QString &address) {
    using platform::services;
    // Everything but "@" is percent-encoded: "a b@x" becomes "a%20b@x".
    const QUrl mail(QStringLiteral("mailto:") +
                    QString::fromLatin1(QUrl::toPercentEncoding(address, "@")));
    if (services().shell->open(mail))
        return;
    services().prompter->message(
        platform::Icon::Exclamation,
        platform::lines({QStringLiteral("Can't find Email program."),
                         QStringLiteral("This command may not work if you are not using "
                                        "MS Outlook.")}),
        platform::Buttons::Ok, QStringLiteral("Email Program not found"));
}

} // namespace forms
