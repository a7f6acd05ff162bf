/*
 * Exposes the listbar to accessibility tools. The control's interface lists the group headers,
 * then the open group's visible items. Each element is a ListbarElementAccessible holding only a
 * weak pointer, so a removed group or item turns invalid instead of dangling. Child interfaces are
 * cached by object address and replaced when the cached one is no longer valid.
 * installListbarAccessibility registers the factory only on its first call.
 */
#include "listbaraccessible.h"

#include "paintedaccessible.h"

#include <pathwell/listbar.h>

#include <QAccessibleWidget>
#include <QHash>

#include <variant>

namespace PathwellControls {

namespace {

using Element = std::variant<std::weak_ptr<Group>, std::weak_ptr<Item>>;

// PixelRect is local to the control: the top-left corner is mapped to the screen and the size is
// kept.
QRect globalRect(const Listbar &control, const PixelRect &place) {
    return QRect(control.mapToGlobal(QPoint(place.left, place.top)),
                 QSize(place.width, place.height));
}

// A group header or an item: no widget of its own, so it answers from the object and the
// place the last layout gave it.
class ListbarElementAccessible : public PartAccessible<Listbar> {
public:
    ListbarElementAccessible(Listbar *control, Element element)
        : PartAccessible(control), m_element(std::move(element)) {}

    bool isValid() const override {
        // Valid only while both the control and the group or item still exist.
        return m_widget && std::visit([](const auto &weak) { return !weak.expired(); }, m_element);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        if (const auto group = this->group())
            return group->Text();
        // Not a group and still valid, so item() is non-null here.
        return item()->Text();
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        if (const auto group = this->group())
            return globalRect(*m_widget, group->Geometry());
        return globalRect(*m_widget, item()->Geometry());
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
            // Selected when this group is the one ActiveGroup resolves to, the same lookup
            // openGroup uses.
            state.selected = group == m_widget->Groups()->Item(
                                          QVariant::fromValue<qint16>(m_widget->ActiveGroup()));
        } else {
            state.checkable = true;
            state.checked = item()->Checked();
            state.hotTracked = item()->Hot();
        }
        return state;
    }

    QStringList actionNames() const override {
        return enabled() ? QStringList{pressAction()} : QStringList();
    }
    // Acts only on the press action of an enabled element: headers open their group and items are
    // clicked.
    void doAction(const QString &actionName) override {
        if (actionName != pressAction() || !enabled())
            return;
        if (const auto group = this->group())
            m_widget->OpenGroupAsClicked(group);
        else
            m_widget->ClickItem(item());
    }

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
        if (!isValid() || !m_widget->isEnabled())
            return false;
        if (const auto group = this->group())
            return group->Enabled();
        // An item counts as enabled only when its last painted group still exists and is enabled,
        // so an item that was never painted takes no press.
        const auto painted = item()->PaintedGroup();
        return item()->Enabled() && painted && painted->Enabled();
    }

    Element m_element;
};

// The control: its children are the headers in order, then the open group's visible items.
class ListbarAccessible : public WalkedAccessible {
public:
    explicit ListbarAccessible(Listbar *control)
        : WalkedAccessible(control, QAccessible::PageTabList) {}

    ~ListbarAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Rebuilds the element list on each call rather than caching a count.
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
            // The stale interface is deleted before a new one is registered under the same key.
            QAccessible::deleteAccessibleInterface(*found);
        }
        auto *made = new ListbarElementAccessible(control(), element);
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    Listbar *control() const { return static_cast<Listbar *>(widget()); }

    // Index order matches child(): headers first, then visible items, with hidden items skipped.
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
    // Matches the exact qualified class name, and only for widget objects.
    if (className == QLatin1String("PathwellControls::Listbar") && object && object->isWidgetType())
        return new ListbarAccessible(static_cast<Listbar *>(object));
    return nullptr;
}

} // namespace

void installListbarAccessibility() {
    // The static initializer runs once, so the factory is installed a single time however many
    // listbars are built.
    static const bool installed = [] {
        QAccessible::installFactory(listbarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace PathwellControls
