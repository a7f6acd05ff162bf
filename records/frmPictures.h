#pragma once

#include "data/RecordSource.h"
#include "ui_frmPictures.h"

#include <QWidget>

namespace records {

// The picture of one scheduled tournament: shown when the window becomes
// active, chosen from a file, printed. The tournament keeps only the file's
// path, written when the window closes or the navigator moves.
class frmPictures : public QWidget, private Ui::frmPictures {
    Q_OBJECT
public:
    explicit frmPictures(QWidget *parent = nullptr);

    // Makes the main window's chosen tournament current and shows its picture.
    void showChosenTournament();
    void selectPicture();
    void print();

protected:
    bool event(QEvent *event) override;

private:
    // Shows the picture named by the path box; a file that cannot be read
    // asks for another one and empties the box.
    void loadPicture();

    data::RecordSource *Data1;
    // The window lost its activation to a message or dialog of its own, whose
    // closing is no new activation.
    bool deactivatedByModal_ = false;
};

} // namespace records
