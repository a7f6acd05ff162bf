#pragma once

#include "TournamentKinds.h"
#include "ui_SelectionWindow.h"

#include <QWidget>

namespace ledgers {

// Lists the tournament databases of one kind, opens one in the kind's ledger
// or deletes one.
class SelectionWindow : public QWidget, private Ui::SelectionWindow {
    Q_OBJECT
public:
    explicit SelectionWindow(Kind kind, QWidget *parent = nullptr);

    void openSelected();
    void deleteSelected();

private:
    void listFiles();
    QString selectedName() const;

    const TournamentKind &kind_;
};

} // namespace ledgers
