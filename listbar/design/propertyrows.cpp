/*
 * Helpers that property pages use to lay out and name their rows and lists. dressPropertyRows
 * colours the frame grey and each caption and editor cell in the parent's window colour, so the
 * grid's spacing shows as lines. It also makes each caption the buddy of its editor's first
 * focusable control and gives the row's buttons accessible names. The other functions build
 * numbered list entries, run an action on focus loss and convert line breaks.
 */
#include "propertyrows.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QObject>

namespace PathwellControls {

namespace {

// The first control in the editor that takes the keyboard focus: the editor itself, or the
// first of its children.
QWidget *firstFocusable(QWidget *editor) {
    if (editor->focusPolicy() != Qt::NoFocus)
        return editor;
    // Only direct children are searched, in findChildren's order; when none takes focus, nullptr
    // leaves the caption with no buddy.
    for (auto *child : editor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() != Qt::NoFocus)
            return child;
    }
    return nullptr;
}

void nameRowButtons(QWidget *editor, const QString &caption) {
    for (auto *button : editor->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        // Mnemonic markers are dropped, so "&False" in the row "Enabled" is named "Enabled False",
        // and "..." becomes "Edit Enabled".
        const QString text = button->text().remove(QLatin1Char('&'));
        if (text == QLatin1String("..."))
            button->setAccessibleName(QObject::tr("Edit %1").arg(caption));
        else
            button->setAccessibleName(caption + QLatin1Char(' ') + text);
    }
}

class LeaveFilter : public QObject {
public:
    // The widget is the filter's QObject parent, so the filter is deleted with the widget.
    LeaveFilter(QWidget *widget, std::function<void()> action)
        : QObject(widget), m_action(std::move(action)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::FocusOut)
            m_action();
        // Returning false lets the widget handle its own focus-out as well.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void dressPropertyRows(QFrame *frame, QGridLayout *grid) {
    QPalette lines = frame->palette();
    lines.setColor(QPalette::Window, QColor(Qt::lightGray));
    frame->setPalette(lines);
    frame->setAutoFillBackground(true);
    // The cells sit on the window colour; the one-pixel gaps between them show the lines.
    QPalette cells = lines;
    // The frame must have a parent widget, whose window colour the cells take.
    cells.setColor(QPalette::Window, frame->parentWidget()->palette().color(QPalette::Window));
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto *captionItem = grid->itemAtPosition(row, 0);
        auto *editorItem = grid->itemAtPosition(row, 1);
        // Rows that lack either a caption or an editor cell are skipped.
        if (!captionItem || !editorItem)
            continue;
        // The caption cell is taken to be a QLabel.
        auto *caption = qobject_cast<QLabel *>(captionItem->widget());
        QWidget *editor = editorItem->widget();
        for (QWidget *cell : {static_cast<QWidget *>(caption), editor}) {
            cell->setPalette(cells);
            cell->setAutoFillBackground(true);
        }
        caption->setBuddy(firstFocusable(editor));
        nameRowButtons(editor, caption->text());
    }
}

QListWidgetItem *positionedEntry(std::int32_t position, const QString &text) {
    auto *entry = new QListWidgetItem(QString::number(position) + QStringLiteral(" - ") + text);
    // The position can be read back without parsing the text: positionedEntry(3, "Menu") shows "3
    // - Menu" and holds 3.
    entry->setData(Qt::UserRole, position);
    return entry;
}

void whenLeaving(QWidget *widget, std::function<void()> action) {
    widget->installEventFilter(new LeaveFilter(widget, std::move(action)));
}

QString withWindowsLineBreaks(const QString &plainText) {
    QString text = plainText;
    // "a\nb" becomes "a\r\nb".
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString withPlainLineBreaks(const QString &text) {
    QString plain = text;
    // Only CR LF pairs become LF; a lone CR is kept.
    return plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace PathwellControls
