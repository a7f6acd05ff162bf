/*
 * Collection of a listbar's items built on KeyedCollection. Adding and removing redraw the owning
 * listbar while it exists, and new items inherit the collection's small-image setting and owner.
 */
#include <pathwell/items.h>

#include <pathwell/listbar.h>

#include "liveobjects.h"

#include <QPointer>

namespace PathwellControls {

struct Items::Private {
    QPointer<Listbar> m_owner;
    bool m_useSmallImages = false;
};

Items::Items() : d(std::make_unique<Private>()) {
    objectCreated();
}

Items::~Items() {
    objectDestroyed();
}

// setText runs before setOwner, so it causes no redraw. The item is returned even when append
// refuses it, for a duplicate key or a full list, and it then belongs to no collection.
std::shared_ptr<Item> Items::Add(const QString &Text, const QString &Key) {
    auto item = std::make_shared<PathwellControls::Item>();
    item->setUseSmallImages(d->m_useSmallImages);
    item->setText(Text);
    if (!Key.isEmpty())
        item->setKey(Key);
    item->setOwner(d->m_owner);
    if (append(item, Key))
        repaint();
    return item;
}

// Uses the object's own key and leaves its owner unchanged; a null or refused object adds nothing
// and causes no redraw.
void Items::AddObject(const std::shared_ptr<PathwellControls::Item> &obj) {
    if (obj && append(obj, obj->Key()))
        repaint();
}

// Redraws even when Index matched nothing.
void Items::Remove(const QVariant &Index) {
    remove(Index);
    repaint();
}

Listbar *Items::owner() const {
    return d->m_owner;
}

void Items::setOwner(Listbar *owner) {
    d->m_owner = owner;
}

void Items::repaint() const {
    if (d->m_owner)
        d->m_owner->Redraw();
}

// Unlike Remove, clearing does not redraw.
void Items::Clear() {
    clear();
}

bool Items::UseSmallImages() const {
    return d->m_useSmallImages;
}

// Affects only items added afterwards.
void Items::setUseSmallImages(bool useSmallImages) {
    d->m_useSmallImages = useSmallImages;
}

} // namespace PathwellControls
