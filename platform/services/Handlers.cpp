/*
 * Connects application-wide hooks to the service registry. Engine errors reported by record
 * sources are shown as an exclamation message through the prompter, and F1 anywhere in the
 * application opens the help contents. Each hook checks that its service is set; without a
 * prompter the error is not shown, and without a help service F1 passes on as usual.
 */
#include "services/Handlers.h"

#include "data/RecordSource.h"
#include "services/Services.h"

#include <QKeyEvent>

namespace platform {

void reportError(const data::EngineError &error) {
    if (services().prompter)
        services().prompter->message(Icon::Exclamation, error.message());
}

namespace {
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 && services().help) {
            // Auto-repeated F1 presses are still consumed but do not reopen the contents, so
            // holding the key down opens them once.
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                services().help->showContents();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void installApplicationHooks(QObject *application) {
    // The filter is parented to the application, so it lives as long as the application does.
    application->installEventFilter(new HelpKeyFilter(application));
    data::RecordSource::setErrorReporter(&reportError);
}

} // namespace platform
