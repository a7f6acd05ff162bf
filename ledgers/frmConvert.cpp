/*
 * A reference card of fifteen line edits whose texts are copied to the clipboard on demand. The
 * constructor gives every box the same fixed width and routes its events through eventFilter. A
 * mouse release, Space, Return or Enter on a box copies its text and minimises the window.
 * showConverter shows the card through platform::Forms and brings it back to normal size if an
 * earlier copy left it minimised.
 */
#include "frmConvert.h"

#include "services/Forms.h"
#include "services/Services.h"

#include <QKeyEvent>
#include <QStyle>

frmConvert::frmConvert()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    // eventFilter reacts only to the boxes in this list, so a box left out here would not copy.
    boxes_ = {Text1, Text2,  Text3,  Text4,  Text5,  Text6,  Text7, Text8,
              Text9, Text10, Text11, Text12, Text13, Text14, Text15};
    // Wide enough for the longest text, four decimals.
    const int boxWidth = Text1->fontMetrics().horizontalAdvance(QStringLiteral("0.00000")) +
                         2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    for (QLineEdit *box : boxes_) {
        box->setFixedWidth(boxWidth);
        box->installEventFilter(this);
    }
    resize(sizeHint());
}

bool frmConvert::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    // qobject_cast yields null for anything that is not a line edit, so other watched objects pass
    // straight through.
    if (box && boxes_.contains(box)) {
        const bool keyPress = event->type() == QEvent::KeyPress &&
                              (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space ||
                               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (event->type() == QEvent::MouseButtonRelease || keyPress) {
            copyAndMinimise(box);
            // Returning true consumes the event, so the box never sees it; a Space, for one, is
            // not typed into the text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmConvert::copyAndMinimise(const QLineEdit *box) {
    // Setting the text replaces whatever the clipboard held before.
    platform::services().clipboard->setText(box->text());
    showMinimized();
}

namespace ledgers {

void showConverter() {
    auto *card = platform::Forms::show<frmConvert>();
    // A copy leaves the card minimised, so showing it again has to restore it.
    if (card->isMinimized())
        card->showNormal();
}

} // namespace ledgers
