#pragma once

#include <pathwell/pathwell_export.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace PathwellControls {

class Group;
class Item;

// An ordered collection of shared members, each under an optional key. Positions are
// 1-based; keys are unique without regard to case and stay as added, whatever the member's
// own Key becomes later. A missing position or key gives an empty result.
//
// The entries live behind a private pointer and every member function is compiled into
// the library (for Group and Item), so the collection can change without changing the
// binary interface.
template <typename T> class KeyedCollection {
public:
    // Positions are read back as 16-bit numbers, which bounds the size.
    static constexpr std::int32_t kMaxCount = 32767;

    KeyedCollection();
    ~KeyedCollection();
    KeyedCollection(const KeyedCollection &) = delete;
    KeyedCollection &operator=(const KeyedCollection &) = delete;

    // The first member, in order, whose own Key equals sKey with case.
    std::shared_ptr<T> FromKey(const QString &sKey) const;
    // The member at a position, or under a key compared without case.
    std::shared_ptr<T> Item(const QVariant &Index) const;
    bool Exists(const QVariant &Index) const;
    std::int32_t Count() const;
    // The position of that very member; 0 when it is absent.
    std::int16_t IndexOf(const std::shared_ptr<T> &member) const;
    // The members in order, as they are now.
    QList<std::shared_ptr<T>> NewEnum() const;

protected:
    // Refuses a missing member, a key already in use and a full collection.
    bool append(const std::shared_ptr<T> &member, const QString &key);
    void remove(const QVariant &Index);
    void clear();

private:
    struct Entries;
    std::unique_ptr<Entries> m_entries;
};

extern template class PATHWELL_EXPORT KeyedCollection<Group>;
extern template class PATHWELL_EXPORT KeyedCollection<Item>;

} // namespace PathwellControls
