#include "data/Dates.h"

#include <QLocale>
#include <QStringList>

namespace data {

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

namespace {

// The short date form taken apart once, so that reading or writing a date
// costs a few character operations: grids and reports handle thousands of
// them at a time.
class ShortDateForm {
public:
    explicit ShortDateForm(const QLocale &locale);

    // Nothing when the text does not follow the form.
    std::optional<QDate> read(QStringView text) const;
    bool readable() const { return readable_; }

    // The date as the locale writes it in the form; only when writable().
    QString write(QDate date) const;
    bool writable(QDate date) const {
        return writable_ && date.year() >= 1000 && date.year() <= 9999;
    }

private:
    enum class Part { Day, Month, MonthName, Year, Literal };
    struct Token {
        Part part;
        qsizetype width; // letters in the form: "dd" pads the day to two digits
        QString literal;
    };

    static int readNumber(QStringView text, qsizetype &at, int maxDigits, int *digits);
    int readMonthName(QStringView text, qsizetype &at) const;

    QList<Token> tokens_;
    QStringList monthNames_; // long and short names, lower case; month = index % 12 + 1
    bool readable_ = true;
    bool writable_ = true;
};

ShortDateForm::ShortDateForm(const QLocale &locale) {
    const QString format = shortDateFormat();
    for (qsizetype i = 0; i < format.size();) {
        const QChar letter = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == letter)
            ++run;
        if (letter == QLatin1Char('d') && run <= 2) {
            tokens_.append({Part::Day, run, {}});
        } else if (letter == QLatin1Char('M') && run <= 2) {
            tokens_.append({Part::Month, run, {}});
        } else if (letter == QLatin1Char('M')) {
            tokens_.append({Part::MonthName, run, {}});
            writable_ = false; // month names: written by the locale
        } else if (letter == QLatin1Char('y')) {
            tokens_.append({Part::Year, run, {}});
            writable_ = writable_ && (run == 2 || run == 4);
        } else if (letter.isLetter() || letter == QLatin1Char('\'')) {
            // day names, quoted text: left to the locale
            readable_ = false;
            writable_ = false;
        } else if (!tokens_.isEmpty() && tokens_.last().part == Part::Literal) {
            tokens_.last().literal += format.mid(i, run);
        } else {
            tokens_.append({Part::Literal, run, format.mid(i, run)});
        }
        i += run;
    }
    // Locales that write other digits than 0 to 9 write their dates themselves.
    writable_ = writable_ && locale.zeroDigit() == QLatin1String("0");
    for (const auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int month = 1; month <= 12; ++month)
            monthNames_ << locale.monthName(month, type).toLower();
    }
}

QString ShortDateForm::write(QDate date) const {
    QString text;
    text.reserve(12);
    const auto appendNumber = [&text](int number, qsizetype width) {
        char16_t digits[8];
        qsizetype count = 0;
        do {
            digits[count++] = char16_t(u'0' + number % 10);
            number /= 10;
        } while (number > 0);
        for (qsizetype pad = count; pad < width; ++pad)
            text += QLatin1Char('0');
        while (count > 0)
            text += QChar(digits[--count]);
    };
    for (const Token &token : tokens_) {
        switch (token.part) {
        case Part::Day:
            appendNumber(date.day(), token.width);
            break;
        case Part::Month:
            appendNumber(date.month(), token.width);
            break;
        case Part::Year:
            appendNumber(token.width == 2 ? date.year() % 100 : date.year(), token.width);
            break;
        case Part::Literal:
            text += token.literal;
            break;
        case Part::MonthName:
            break;
        }
    }
    return text;
}

// The form of the locale in use, taken apart again only when the locale changes.
const ShortDateForm &currentForm() {
    static thread_local std::optional<QLocale> formLocale;
    static thread_local std::optional<ShortDateForm> form;
    const QLocale locale;
    if (!form || *formLocale != locale) {
        form.emplace(locale);
        formLocale = locale;
    }
    return *form;
}

int ShortDateForm::readNumber(QStringView text, qsizetype &at, int maxDigits, int *digits) {
    int value = 0;
    *digits = 0;
    while (at < text.size() && *digits < maxDigits && text[at].isDigit()) {
        value = value * 10 + text[at].digitValue();
        ++at;
        ++*digits;
    }
    return value;
}

int ShortDateForm::readMonthName(QStringView text, qsizetype &at) const {
    // The longest name that matches wins, so that "June" is not read as "Jun".
    int month = 0;
    qsizetype length = 0;
    for (qsizetype i = 0; i < monthNames_.size(); ++i) {
        const QString &name = monthNames_[i];
        if (name.size() > length && text.mid(at).startsWith(name, Qt::CaseInsensitive)) {
            month = int(i % 12) + 1;
            length = name.size();
        }
    }
    at += length;
    return month;
}

std::optional<QDate> ShortDateForm::read(QStringView text) const {
    int day = 0;
    int month = 0;
    int year = 0;
    qsizetype at = 0;
    int digits = 0;
    for (const Token &token : tokens_) {
        switch (token.part) {
        case Part::Day:
            day = readNumber(text, at, 2, &digits);
            break;
        case Part::Month:
            month = readNumber(text, at, 2, &digits);
            break;
        case Part::MonthName:
            month = readMonthName(text, at);
            digits = month > 0 ? 1 : 0;
            break;
        case Part::Year:
            year = readNumber(text, at, 4, &digits);
            // A two-digit year means 1930 to 2029.
            if (digits == 2)
                year += year < 30 ? 2000 : 1900;
            else if (digits != 4)
                digits = 0;
            break;
        case Part::Literal:
            if (!text.mid(at).startsWith(token.literal))
                return std::nullopt;
            at += token.literal.size();
            digits = 1;
            break;
        }
        if (digits == 0)
            return std::nullopt;
    }
    const QDate date(year, month, day);
    if (at != text.size() || !date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

namespace {

// A character of a QString or a byte of UTF-8 text, to be compared with ASCII.
char16_t codeUnit(QChar c) {
    return c.unicode();
}
char16_t codeUnit(char c) {
    return char16_t(static_cast<unsigned char>(c));
}

// Stored dates are all "yyyy-MM-dd": their digits are read straight away, from
// UTF-8 bytes or from a QString alike. Nothing for text of another shape.
template <class Text> std::optional<QDate> readIsoDigits(const Text &text) {
    const auto digitsAt = [&text](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t unit = codeUnit(text[i]);
            if (unit < u'0' || unit > u'9')
                return -1;
            value = value * 10 + (unit - u'0');
        }
        return value;
    };
    if (text.size() != 10 || codeUnit(text[4]) != u'-' || codeUnit(text[7]) != u'-')
        return std::nullopt;
    const int year = digitsAt(0, 4);
    const int month = digitsAt(5, 2);
    const int day = digitsAt(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    return QDate(year, month, day);
}

} // namespace

QDate readIsoDate(const QString &text) {
    if (const auto date = readIsoDigits(text))
        return *date;
    return QDate::fromString(text, Qt::ISODate);
}

QDate readIsoDate(QUtf8StringView text) {
    if (const auto date = readIsoDigits(text))
        return *date;
    return QDate::fromString(text.toString(), Qt::ISODate);
}

std::optional<QDate> readDate(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    QDate date = readIsoDate(trimmed);
    if (date.isValid())
        return date;

    const ShortDateForm &form = currentForm();
    if (form.readable())
        return form.read(trimmed);

    date = QLocale().toDate(trimmed, shortDateFormat());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString shortDate(QDate date) {
    if (!date.isValid())
        return {};
    const ShortDateForm &form = currentForm();
    return form.writable(date) ? form.write(date) : QLocale().toString(date, shortDateFormat());
}

qint64 dayNumber(QDate date) {
    return QDate(1899, 12, 30).daysTo(date);
}

} // namespace data
