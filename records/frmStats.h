#pragma once

#include "data/RecordSource.h"
#include "ui_frmStats.h"

#include <QWidget>

namespace records {

// Every member's catch records in a grid, sorted by member, date or lake,
// ranked by weight or big fish, printed, and opened for adding or editing.
class frmStats : public QWidget, private Ui::frmStats {
    Q_OBJECT
public:
    explicit frmStats(QWidget *parent = nullptr);

    void sortByMembers();
    // False when a date could not be read; the grid keeps its order then.
    bool sortByDate();
    void sortByLake();
    // Puts the best record first and marks its cell yellow.
    void showBestWeight();
    void showBestFish();
    void print();
    // Shows the table as it is now, in table order.
    void reload();

private:
    void showBest(int column);

    data::RecordSource *Data1;
};

} // namespace records
