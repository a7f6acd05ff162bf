/*
 * Builds and holds the listbar's groups, giving each new one the collection's owner and asking
 * that owner to redraw after a change.
 */
#include <pathwell/groups.h>

#include <pathwell/listbar.h>

#include "liveobjects.h"

#include <QPointer>

namespace PathwellControls {

struct Groups::Private {
    QPointer<Listbar> m_owner;
};

Groups::Groups() : d(std::make_unique<Private>()) {
    objectCreated();
}

Groups::~Groups() {
    objectDestroyed();
}

std::shared_ptr<Group> Groups::Add(const QString &Text, GroupTextAlignment TextAlign,
                                   const QString &Key) {
    auto group = std::make_shared<Group>();
    group->setText(Text);
    group->setTextAlign(TextAlign);
    // An empty key is not stored, so the group keeps its default key.
    if (!Key.isEmpty())
        group->setKey(Key);
    group->setOwner(d->m_owner);
    // Redraws only when append reports success and the owner still exists.
    if (append(group, Key) && d->m_owner)
        d->m_owner->Redraw();
    return group;
}

void Groups::AddObject(const std::shared_ptr<PathwellControls::Group> &obj) {
    // Appends under the group's own key without setting its owner or redrawing; Clear() does not
    // redraw either.
    if (obj)
        append(obj, obj->Key());
}

void Groups::Remove(const QVariant &Index) {
    remove(Index);
    if (d->m_owner)
        d->m_owner->Redraw();
}

Listbar *Groups::owner() const {
    return d->m_owner;
}

void Groups::setOwner(Listbar *owner) {
    d->m_owner = owner;
}

void Groups::Clear() {
    clear();
}

} // namespace PathwellControls
