/*
 * Ties each tournament kind to its own window classes, so the Forms service can show or find the
 * single window of each class. forKind picks the class for a kind and calls a templated lambda
 * with it. Open and Singles return from their own cases; Teams, and any other value, falls through
 * to the Teams class.
 */
#include "LedgerWindows.h"

#include "services/Forms.h"

namespace ledgers {

using platform::Forms;

namespace {
// Calls `use` with the window type of the kind.
template <class Teams, class Open, class Singles, class Use> auto forKind(Kind kind, Use use) {
    switch (kind) {
    case Kind::Open:
        return use.template operator()<Open>();
    case Kind::Singles:
        return use.template operator()<Singles>();
    case Kind::Teams:
        break;
    }
    return use.template operator()<Teams>();
}
} // namespace

QWidget *showLedger(Kind kind) {
    return forKind<frmTourn, frmTournopen, frmTournsingle>(
        kind, []<class Window>() -> QWidget * { return Forms::show<Window>(); });
}

LedgerWindow *loadedLedger(Kind kind) {
    return forKind<frmTourn, frmTournopen, frmTournsingle>(
        kind, []<class Window>() -> LedgerWindow * { return Forms::find<Window>(); });
}

void showCreationWindow(Kind kind) {
    forKind<frmMakedb, frmMakedbo, frmMakedbs>(kind, []<class Window>() { Forms::show<Window>(); });
}

void showSelectionWindow(Kind kind) {
    forKind<frmSelecttourn, frmSelecttourno, frmSelecttourns>(
        kind, []<class Window>() { Forms::show<Window>(); });
}

} // namespace ledgers
