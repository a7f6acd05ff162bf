#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace PathwellControls {

// A part of a custom-painted widget: no object and no children of its own, pressed through
// its action.
template <typename Widget>
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PartAccessible(Widget *widget) : m_widget(widget) {}

    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return m_widget ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_widget.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QPointer<Widget> m_widget;
};

// A custom-painted widget whose parts have no widgets of their own: its children are found by
// walking them in order.
class WalkedAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *element = child(i);
            if (element && element->rect().contains(x, y))
                return element;
        }
        return nullptr;
    }
};

} // namespace PathwellControls
