#pragma once

#include "ui_frmConvert.h"

#include <QWidget>

// A reference card of 1 to 15 ounces as decimal pounds. A click on a box puts
// its text on the clipboard and minimises the card.
class frmConvert : public QWidget, private Ui::frmConvert {
    Q_OBJECT
public:
    frmConvert();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copyAndMinimise(const QLineEdit *box);

    QList<QLineEdit *> boxes_;
};

namespace ledgers {
// Shows the one converter card, restoring it when it is minimised.
void showConverter();
} // namespace ledgers
