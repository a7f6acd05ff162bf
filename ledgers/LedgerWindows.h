#pragma once

#include "CreationWindow.h"
#include "LedgerWindow.h"
#include "SelectionWindow.h"

// The windows of each kind, under the names the program gives them, so that
// there is one window of each at a time.
class frmTourn : public ledgers::LedgerWindow {
public:
    frmTourn() : LedgerWindow(ledgers::Kind::Teams) {}
};
class frmTournopen : public ledgers::LedgerWindow {
public:
    frmTournopen() : LedgerWindow(ledgers::Kind::Open) {}
};
class frmTournsingle : public ledgers::LedgerWindow {
public:
    frmTournsingle() : LedgerWindow(ledgers::Kind::Singles) {}
};
class frmMakedb : public ledgers::CreationWindow {
public:
    frmMakedb() : CreationWindow(ledgers::Kind::Teams) {}
};
class frmMakedbo : public ledgers::CreationWindow {
public:
    frmMakedbo() : CreationWindow(ledgers::Kind::Open) {}
};
class frmMakedbs : public ledgers::CreationWindow {
public:
    frmMakedbs() : CreationWindow(ledgers::Kind::Singles) {}
};
class frmSelecttourn : public ledgers::SelectionWindow {
public:
    frmSelecttourn() : SelectionWindow(ledgers::Kind::Teams) {}
};
class frmSelecttourno : public ledgers::SelectionWindow {
public:
    frmSelecttourno() : SelectionWindow(ledgers::Kind::Open) {}
};
class frmSelecttourns : public ledgers::SelectionWindow {
public:
    frmSelecttourns() : SelectionWindow(ledgers::Kind::Singles) {}
};

namespace ledgers {

// The ledger window of a kind while it is open, else null.
LedgerWindow *loadedLedger(Kind kind);
void showCreationWindow(Kind kind);
void showSelectionWindow(Kind kind);

} // namespace ledgers
