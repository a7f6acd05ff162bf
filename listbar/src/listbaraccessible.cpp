#include "listbaraccessible.h"

#include <pathwell/listbar.h>

#include <QAccessibleWidget>
#include <QHash>

#include <variant>

namespace PathwellControls {

namespace {

using Element = std::variant<std::weak_ptr<Group>, std::weak_ptr<Item>>;

QRect globalRect(const Listbar &control, const PixelRect &place) {
    return QRect(control.mapToGlobal(QPoint(place.left, place.top)),
                 QSize(place.width, place.height));
}

// A group header or an item: no widget of its own, so it answers from the object and the
// place the last layout gave it.
class ListbarElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListbarElementAccessible(Listbar *control, Element element)
        : m_control(control), m_element(std::move(element)) {}

    bool isValid() const override {
        return m_control && std::visit([](const auto &weak) { return !weak.expired(); }, m_element);
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return m_control ? m_control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_control.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        if (const auto group = this->group())
            return group->Text();
        return item()->Text();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        if (const auto group = this->group())
            return globalRect(*m_control, group->Geometry());
        return globalRect(*m_control, item()->Geometry());
    }

    QAccessible::Role role() const override {
        return std::holds_alternative<std::weak_ptr<Group>>(m_element) ? QAccessible::PageTab
                                                                       : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !enabled();
        if (const auto group = this->group()) {
            state.selected = group == m_control->Groups()->Item(
                                          QVariant::fromValue<qint16>(m_control->ActiveGroup()));
        } else {
            state.checkable = true;
            state.checked = item()->Checked();
            state.hotTracked = item()->Hot();
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        return enabled() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override {
        if (actionName != pressAction() || !enabled())
            return;
        if (const auto group = this->group())
            m_control->OpenGroupAsClicked(group);
        else
            m_control->ClickItem(item());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    std::shared_ptr<Group> group() const {
        const auto *weak = std::get_if<std::weak_ptr<Group>>(&m_element);
        return weak ? weak->lock() : nullptr;
    }
    std::shared_ptr<Item> item() const {
        const auto *weak = std::get_if<std::weak_ptr<Item>>(&m_element);
        return weak ? weak->lock() : nullptr;
    }

    // As the mouse sees it: a disabled control or group takes no clicks, nor does a
    // disabled item.
    bool enabled() const {
        if (!isValid() || !m_control->isEnabled())
            return false;
        if (const auto group = this->group())
            return group->Enabled();
        const auto painted = item()->PaintedGroup();
        return item()->Enabled() && painted && painted->Enabled();
    }

    QPointer<Listbar> m_control;
    Element m_element;
};

// The control: its children are the headers in order, then the open group's visible items.
class ListbarAccessible : public QAccessibleWidget {
public:
    explicit ListbarAccessible(Listbar *control)
        : QAccessibleWidget(control, QAccessible::PageTabList) {}

    ~ListbarAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(elements().size()); }

    QAccessibleInterface *child(int index) const override {
        const QList<std::pair<const void *, Element>> all = elements();
        if (index < 0 || index >= all.size())
            return nullptr;
        const auto &[key, element] = all[index];
        // An object made where a dropped one was finds that one's interface, no longer valid.
        if (const auto found = m_children.constFind(key); found != m_children.cend()) {
            QAccessibleInterface *known = QAccessible::accessibleInterface(*found);
            if (known && known->isValid())
                return known;
            QAccessible::deleteAccessibleInterface(*found);
        }
        auto *made = new ListbarElementAccessible(control(), element);
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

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
            if (element->rect().contains(x, y))
                return element;
        }
        return nullptr;
    }

private:
    Listbar *control() const { return static_cast<Listbar *>(widget()); }

    QList<std::pair<const void *, Element>> elements() const {
        QList<std::pair<const void *, Element>> all;
        Listbar *bar = control();
        for (const auto &group : bar->Groups()->NewEnum())
            all.append({group.get(), std::weak_ptr<Group>(group)});
        const auto open = bar->Groups()->Item(QVariant::fromValue<qint16>(bar->ActiveGroup()));
        if (open) {
            for (const auto &item : open->Items()->NewEnum()) {
                if (item->Visible())
                    all.append({item.get(), std::weak_ptr<Item>(item)});
            }
        }
        return all;
    }

    // Keyed by object, so that one object keeps one interface while it lives.
    mutable QHash<const void *, QAccessible::Id> m_children;
};

QAccessibleInterface *listbarFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("PathwellControls::Listbar") && object && object->isWidgetType())
        return new ListbarAccessible(static_cast<Listbar *>(object));
    return nullptr;
}

} // namespace

void installListbarAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(listbarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace PathwellControls
