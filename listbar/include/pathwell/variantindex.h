#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

namespace PathwellControls {

// How a variant given as an index reads. A number is a 1-based position, a fraction
// rounded half to even. A string is a key, except that with numericTextIsPosition a string
// that reads as a number ("3", " 3", "+3", "3.0") is a position too. Anything else names
// nothing.
struct VariantIndex {
    std::optional<qint64> position;
    std::optional<QString> key;

    static VariantIndex read(const QVariant &index, bool numericTextIsPosition) {
        switch (index.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return {index.toLongLong(), std::nullopt};
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
            return {positionFromReal(index.toDouble()), std::nullopt};
        case QMetaType::QString: {
            const QString text = index.toString();
            if (numericTextIsPosition) {
                bool isNumber = false;
                const double number = text.toDouble(&isNumber);
                if (isNumber && std::isfinite(number))
                    return {positionFromReal(number), std::nullopt};
            }
            return {std::nullopt, text};
        }
        default:
            return {};
        }
    }

private:
    static std::optional<qint64> positionFromReal(double value) {
        // Beyond this magnitude no collection position is meant, and the conversion is safe.
        constexpr double kLargest = 9.0e15;
        if (!std::isfinite(value) || std::fabs(value) > kLargest)
            return std::nullopt;
        return static_cast<qint64>(std::nearbyint(value));
    }
};

} // namespace PathwellControls
