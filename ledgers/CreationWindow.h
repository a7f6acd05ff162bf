#pragma once

#include "TournamentKinds.h"
#include "ui_CreationWindow.h"

#include <QWidget>

namespace ledgers {

// Makes an empty tournament database of one kind for a day picked on a calendar.
class CreationWindow : public QWidget, private Ui::CreationWindow {
    Q_OBJECT
public:
    explicit CreationWindow(Kind kind, QWidget *parent = nullptr);

    void create();

private:
    const TournamentKind &kind_;
};

} // namespace ledgers
