/*
 * Converts between PropertyValue and Qt types and keeps a PropertyBag of named values. Names are
 * compared without case by lowercasing them, and the empty value means absent: writing it removes
 * the name, and append refuses it. Entries stay in insertion order and may repeat a name, while
 * m_index maps each lowercased name to its first entry, so read and write both act on that first
 * one. The to* helpers give nullopt for a value they cannot take, letting callers fall back to a
 * default of their own.
 */
#include <pathwell/propertybag.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PathwellControls {

namespace {

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Integer view shared by toInt16, toInt32 and toBoolean: the empty value is 0 and true is -1,
// while doubles, text and objects give nullopt, so a double 3.0 is not read as 3.
std::optional<std::int32_t> integerOf(const PropertyValue &value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<std::int32_t> { return 0; },
                          [](std::int16_t number) -> std::optional<std::int32_t> { return number; },
                          [](std::int32_t number) -> std::optional<std::int32_t> { return number; },
                          [](bool flag) -> std::optional<std::int32_t> { return flag ? -1 : 0; },
                          [](const auto &) -> std::optional<std::int32_t> { return std::nullopt; },
                      },
                      value);
}

} // namespace

StandardFont StandardFont::fromQFont(const QFont &font) {
    StandardFont result;
    result.styleFlags = static_cast<std::uint8_t>((font.italic() ? kItalic : 0) |
                                                  (font.underline() ? kUnderline : 0) |
                                                  (font.strikeOut() ? kStrikeOut : 0));
    result.weight = static_cast<std::uint16_t>(font.weight());
    // A font given in pixels has no point size; pixels are 3/4 of a point at 96 dots per inch.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    // Example: a 16-pixel font gives 12 points, stored as 120000.
    result.sizeTenThousandthsOfPoint = static_cast<std::uint32_t>(std::llround(points * 10000));
    // Face names are cut to 255 characters.
    result.faceName = font.family().left(255);
    return result;
}

QFont StandardFont::toQFont() const {
    // A size of 0 keeps QFont's default size, and weights above 1000 are held at 1000.
    QFont font(faceName);
    if (sizeTenThousandthsOfPoint > 0)
        font.setPointSizeF(sizeTenThousandthsOfPoint / 10000.0);
    // Weight 0 asks for the usual weight.
    font.setWeight(weight == 0 ? QFont::Normal
                               : static_cast<QFont::Weight>(std::min<int>(weight, 1000)));
    font.setItalic(styleFlags & kItalic);
    font.setUnderline(styleFlags & kUnderline);
    font.setStrikeOut(styleFlags & kStrikeOut);
    return font;
}

// The bag moves into a shared, read-only copy, so copies of a PersistedObject share one bag.
PersistedObject::PersistedObject(const QUuid &classId, PropertyBag properties)
    : m_classId(classId), m_properties(std::make_shared<const PropertyBag>(std::move(properties))) {
}

// Equal when the class ids match and the bags compare equal by their own ==.
bool PersistedObject::operator==(const PersistedObject &other) const {
    return m_classId == other.m_classId && *m_properties == *other.m_properties;
}

std::optional<std::int16_t> toInt16(const PropertyValue &value) {
    // Example: 40000, or a double, both give nullopt.
    const auto number = integerOf(value);
    if (!number || *number < std::numeric_limits<std::int16_t>::min() ||
        *number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*number);
}

std::optional<std::int32_t> toInt32(const PropertyValue &value) {
    return integerOf(value);
}

std::optional<bool> toBoolean(const PropertyValue &value) {
    const auto number = integerOf(value);
    // Any non-zero number is true, so -1 and 1 both read as true.
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::optional<QString> toText(const PropertyValue &value) {
    // The empty value reads as empty text; any other non-text value gives nullopt.
    if (std::holds_alternative<std::monostate>(value))
        return QString();
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return std::nullopt;
}

PropertyValue fromVariant(const QVariant &variant) {
    switch (variant.typeId()) {
    case QMetaType::UnknownType:
        // An invalid variant becomes the empty value, which a write then treats as removing the
        // name.
        return std::monostate();
    case QMetaType::Short:
        return variant.value<std::int16_t>();
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::QString:
        return variant.toString();
    // Floats widen to double.
    case QMetaType::Float:
    case QMetaType::Double:
        return variant.toDouble();
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        bool converted = false;
        const qlonglong number = variant.toLongLong(&converted);
        // Integers that fit in 32 bits keep their number; others, such as 5000000000, break out
        // and are saved as their text.
        if (converted && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned values up to 2147483647 stay numbers; larger ones fall through to text.
        if (variant.toULongLong() <= qulonglong(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(variant.toULongLong());
        break;
    default:
        break;
    }
    // Every other type is kept as its text form.
    return variant.toString();
}

QVariant toVariant(const PropertyValue &value) {
    // Fonts, byte arrays and objects have no variant form and give an empty QVariant.
    return std::visit(Overloaded{
                          [](std::monostate) { return QVariant(); },
                          [](std::int16_t number) { return QVariant::fromValue(number); },
                          [](std::int32_t number) { return QVariant::fromValue(number); },
                          [](const QString &text) { return QVariant(text); },
                          [](bool flag) { return QVariant(flag); },
                          [](double number) { return QVariant(number); },
                          [](const auto &) { return QVariant(); },
                      },
                      value);
}

void PropertyBag::write(const QString &name, const PropertyValue &value) {
    const QString lowerName = name.toLower();
    const auto found = m_index.constFind(lowerName);
    // Writing the empty value removes every entry under the name, then rebuilds the index because
    // later entries have moved.
    if (std::holds_alternative<std::monostate>(value)) {
        if (found != m_index.constEnd()) {
            m_entries.removeIf(
                [&lowerName](const Entry &entry) { return entry.name == lowerName; });
            rebuildIndex();
        }
    } else if (found != m_index.constEnd()) {
        // Only the first entry under a repeated name is replaced.
        m_entries[*found].value = value;
    } else {
        // append drops names longer than kMaxNameLength, so such a write stores nothing.
        append({lowerName, value});
    }
}

void PropertyBag::write(const QString &name, const PropertyValue &value,
                        const PropertyValue &defaultValue) {
    // Example: BorderColor 0x808080 written with default 0x808080 removes any BorderColor already
    // stored.
    write(name, value == defaultValue ? PropertyValue() : value);
}

PropertyValue PropertyBag::read(const QString &name, const PropertyValue &defaultValue) const {
    const auto found = m_index.constFind(name.toLower());
    // A missing name gives defaultValue, so each caller chooses its own fallback.
    return found == m_index.constEnd() ? defaultValue : m_entries[*found].value;
}

void PropertyBag::append(Entry entry) {
    // Names longer than kMaxNameLength and empty values are dropped without notice.
    if (entry.name.size() > kMaxNameLength || std::holds_alternative<std::monostate>(entry.value))
        return;
    entry.name = entry.name.toLower();
    // A repeated name is still kept among the entries, but the index keeps pointing at its first
    // one.
    if (!m_index.contains(entry.name))
        m_index.insert(entry.name, m_entries.size());
    m_entries.append(std::move(entry));
}

void PropertyBag::rebuildIndex() {
    m_index.clear();
    // First occurrence wins, as in append, so the index matches what appending the entries afresh
    // would build.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_index.contains(m_entries[i].name))
            m_index.insert(m_entries[i].name, i);
    }
}

} // namespace PathwellControls
