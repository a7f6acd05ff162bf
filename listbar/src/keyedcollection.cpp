/*
 * Keeps members in insertion order, each with the key given when it was appended; Group and Item
 * are the two instantiated types. QVariant lookups go through VariantIndex: a position counts from
 * 1, otherwise the stored key is matched case-insensitively. append refuses null members, a full
 * list and a duplicate non-empty key. FromKey instead compares each member's own Key() exactly.
 */
#include <pathwell/keyedcollection.h>

#include <pathwell/group.h>
#include <pathwell/item.h>
#include <pathwell/variantindex.h>

#include <optional>

namespace PathwellControls {

template <typename T> struct KeyedCollection<T>::Entries {
    struct Entry {
        std::shared_ptr<T> member;
        QString key;
    };

    // A position takes precedence and never falls back to a key. For example, 3 with two entries
    // gives nullopt.
    std::optional<qsizetype> find(const QVariant &Index) const {
        const VariantIndex index = VariantIndex::read(Index, false);
        if (index.position) {
            if (*index.position >= 1 && *index.position <= list.size())
                return *index.position - 1;
            return std::nullopt;
        }
        return index.key ? findKey(*index.key) : std::nullopt;
    }

    std::optional<qsizetype> findKey(const QString &key) const {
        // Empty keys never match, so any number of members can be appended without a key.
        if (key.isEmpty())
            return std::nullopt;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return std::nullopt;
    }

    QList<Entry> list;
};

template <typename T> KeyedCollection<T>::KeyedCollection() : m_entries(new Entries) {}

template <typename T> KeyedCollection<T>::~KeyedCollection() = default;

// Case-sensitive and returns the first match; an empty sKey matches a member whose own key is
// empty.
template <typename T> std::shared_ptr<T> KeyedCollection<T>::FromKey(const QString &sKey) const {
    for (const auto &entry : m_entries->list) {
        if (entry.member->Key() == sKey)
            return entry.member;
    }
    return nullptr;
}

template <typename T> std::shared_ptr<T> KeyedCollection<T>::Item(const QVariant &Index) const {
    const auto found = m_entries->find(Index);
    return found ? m_entries->list[*found].member : nullptr;
}

template <typename T> bool KeyedCollection<T>::Exists(const QVariant &Index) const {
    return m_entries->find(Index).has_value();
}

template <typename T> std::int32_t KeyedCollection<T>::Count() const {
    return static_cast<std::int32_t>(m_entries->list.size());
}

template <typename T>
std::int16_t KeyedCollection<T>::IndexOf(const std::shared_ptr<T> &member) const {
    // Matches by pointer identity and returns a 1-based position narrowed to 16 bits, or 0 when
    // absent.
    for (qsizetype i = 0; i < m_entries->list.size(); ++i) {
        if (m_entries->list[i].member == member)
            return static_cast<std::int16_t>(i + 1);
    }
    return 0;
}

template <typename T> QList<std::shared_ptr<T>> KeyedCollection<T>::NewEnum() const {
    // Copies the shared pointers, so members stay alive while the caller holds the list, even
    // after remove or clear.
    QList<std::shared_ptr<T>> members;
    members.reserve(m_entries->list.size());
    for (const auto &entry : m_entries->list)
        members.append(entry.member);
    return members;
}

template <typename T>
bool KeyedCollection<T>::append(const std::shared_ptr<T> &member, const QString &key) {
    // kMaxCount caps the size; the key test reuses findKey, so keys differing only in case count
    // as duplicates.
    if (!member || m_entries->list.size() >= kMaxCount ||
        (!key.isEmpty() && m_entries->findKey(key)))
        return false;
    m_entries->list.append({member, key});
    return true;
}

template <typename T> void KeyedCollection<T>::remove(const QVariant &Index) {
    if (const auto found = m_entries->find(Index))
        m_entries->list.removeAt(*found);
}

// A new, empty list: members a host took from NewEnum before stay where they are.
template <typename T> void KeyedCollection<T>::clear() {
    m_entries->list = {};
}

// The template is defined only in this file, so these two explicit instantiations are the only
// usable types.
template class KeyedCollection<Group>;
template class KeyedCollection<Item>;

} // namespace PathwellControls
