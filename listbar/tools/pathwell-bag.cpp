// pathwell-bag: shows what a property bag stream holds, and writes a stream back out.
//
//   pathwell-bag dump FILE        prints every entry, nested streams indented under theirs
//   pathwell-bag show FILE        loads the stream into a Listbar and prints the control a host
//                                 gets as one JSON object: its groups, their items, and both
//                                 image lists (null for a list that does not exist)
//   pathwell-bag rewrite IN OUT   reads IN and writes it to OUT through the library
//   pathwell-bag render FILE OUT.png [--themed] [--size WIDTHxHEIGHT]
//                                 loads the stream into a Listbar and writes what it draws,
//                                 at the stream's own size unless one is given
//
// A malformed stream ends the program with status 1 and a message for every fault, naming
// its offset and entry, after dump and show have shown what could be read; rewrite then
// leaves OUT alone.

#include <pathwell/bagstream.h>
#include <pathwell/handletable.h>
#include <pathwell/listbar.h>
#include <pathwell/propertybag.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <optional>
#include <variant>

using namespace PathwellControls;

namespace {

QString quoted(const QString &text) {
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c.unicode() < 0x20)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

void dump(QTextStream &out, const PropertyBag &bag, int depth) {
    const QString indent(2 * depth, QLatin1Char(' '));
    for (const PropertyBag::Entry &entry : bag.entries()) {
        const PropertyValue &value = entry.value;
        out << indent << entry.name << "  ";
        if (const auto *number = std::get_if<std::int16_t>(&value)) {
            out << "16-bit integer  " << *number;
        } else if (const auto *number = std::get_if<std::int32_t>(&value)) {
            out << "32-bit integer  " << *number;
        } else if (const auto *number = std::get_if<double>(&value)) {
            out << "double  " << QString::number(*number, 'g', 17);
        } else if (const auto *text = std::get_if<QString>(&value)) {
            out << "string  " << quoted(*text);
        } else if (const auto *flag = std::get_if<bool>(&value)) {
            out << "Boolean  " << (*flag ? "True" : "False");
        } else if (const auto *font = std::get_if<StandardFont>(&value)) {
            out << "object  standard font " << quoted(font->faceName) << ", "
                << font->sizeTenThousandthsOfPoint / 10000.0 << " points, weight " << font->weight
                << ", character set " << font->charset << ", style flags " << int(font->styleFlags);
        } else if (const auto *bytes = std::get_if<QByteArray>(&value)) {
            out << "byte array  " << bytes->size() << " bytes";
        } else if (const auto *object = std::get_if<PersistedObject>(&value)) {
            out << "object  " << object->classId().toString(QUuid::WithBraces).toUpper()
                << ", nested stream of " << BagStream::toBytes(object->properties()).size()
                << " bytes\n";
            dump(out, object->properties(), depth + 1);
            continue;
        }
        out << '\n';
    }
}

QJsonValue imageListJson(const cImageList &list) {
    if (!list.hIml())
        return QJsonValue::Null;
    QJsonArray keys;
    for (int position = 1; position <= list.ImageCount(); ++position)
        keys.append(list.ItemKey(position).toString());
    return QJsonObject{
        {"count", list.ImageCount()},
        {"width", list.IconSizeX()},
        {"height", list.IconSizeY()},
        {"depth", list.ColourDepth()},
        {"keys", keys},
    };
}

// An image reference stays what it was saved as: a number, or a string.
QJsonObject controlJson(Listbar &control) {
    QJsonArray groups;
    for (const auto &group : control.Groups()->NewEnum()) {
        QJsonArray items;
        for (const auto &item : group->Items()->NewEnum()) {
            items.append(QJsonObject{
                {"text", item->Text()},
                {"key", item->Key()},
                {"largeImage", QJsonValue::fromVariant(item->LargeImage())},
                {"smallImage", QJsonValue::fromVariant(item->SmallImage())},
                {"enabled", item->Enabled()},
                {"checked", item->Checked()},
                {"visible", item->Visible()},
                {"useSmallImages", item->UseSmallImages()},
            });
        }
        groups.append(QJsonObject{
            {"text", group->Text()},
            {"key", group->Key()},
            {"enabled", group->Enabled()},
            {"items", items},
        });
    }
    return QJsonObject{
        {"groups", groups},
        {"largeImages", imageListJson(*control.LargeImages())},
        {"smallImages", imageListJson(*control.SmallImages())},
    };
}

struct FileContents {
    PropertyBag bag;
    // One line each; empty when the whole stream was read.
    QStringList faults;
};

// The file holds one stream, so bytes after its length are a fault too.
FileContents readFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {file.errorString()}};
    QList<BagStream::Fault> faults;
    FileContents contents{BagStream::fromBytes(file.readAll(), &faults), {}};
    for (const BagStream::Fault &fault : faults)
        contents.faults.append(fault.toString());
    return contents;
}

int reportFaults(QTextStream &errors, const QString &fileName, const QStringList &faults) {
    for (const QString &fault : faults)
        errors << "pathwell-bag: " << fileName << ": " << fault << '\n';
    return faults.isEmpty() ? 0 : 1;
}

struct RenderOptions {
    QString input;
    QString output;
    bool themed = false;
    // Empty for the stream's own size.
    QSize size;
};

std::optional<RenderOptions> renderOptions(const QStringList &arguments) {
    if (arguments.size() < 2)
        return std::nullopt;
    RenderOptions options{arguments[0], arguments[1], false, {}};
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--themed")) {
            options.themed = true;
        } else if (arguments[i] == QLatin1String("--size") && i + 1 < arguments.size()) {
            static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
            const QRegularExpressionMatch match = pattern.match(arguments[++i]);
            if (!match.hasMatch())
                return std::nullopt;
            options.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        } else {
            return std::nullopt;
        }
    }
    return options;
}

int render(QTextStream &errors, const RenderOptions &options) {
    const FileContents contents = readFile(options.input);
    const QSize size = options.size.isValid() ? options.size : Listbar::SavedSize(contents.bag);
    if (size.isEmpty()) {
        errors << "pathwell-bag: " << options.input
               << ": the stream holds no size; give one with --size\n";
        return 1;
    }
    Listbar control;
    control.ReadProperties(contents.bag);
    control.setUseXPThemes(options.themed);
    control.resize(size);
    control.Redraw();
    const QImage *drawn = HandleTable::surface(control.hdc());
    if (!drawn || drawn->isNull() || !drawn->save(options.output, "PNG")) {
        errors << "pathwell-bag: " << options.output << ": the picture could not be written\n";
        return 1;
    }
    return reportFaults(errors, options.input, contents.faults);
}

} // namespace

int main(int argc, char **argv) {
    QTextStream out(stdout);
    QTextStream errors(stderr);
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == QLatin1String("dump") && argc == 3) {
        const QString fileName = QString::fromLocal8Bit(argv[2]);
        const FileContents contents = readFile(fileName);
        dump(out, contents.bag, 0);
        out.flush();
        return reportFaults(errors, fileName, contents.faults);
    }
    if (command == QLatin1String("show") && argc == 3) {
        // The control is only loaded, never shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        const QString fileName = QString::fromLocal8Bit(argv[2]);
        const FileContents contents = readFile(fileName);
        Listbar control;
        control.ReadProperties(contents.bag);
        out << QJsonDocument(controlJson(control)).toJson(QJsonDocument::Indented);
        out.flush();
        return reportFaults(errors, fileName, contents.faults);
    }
    if (command == QLatin1String("rewrite") && argc == 4) {
        const QString input = QString::fromLocal8Bit(argv[2]);
        const QString output = QString::fromLocal8Bit(argv[3]);
        const FileContents contents = readFile(input);
        if (!contents.faults.isEmpty())
            return reportFaults(errors, input, contents.faults);
        QString error;
        if (!BagStream::save(contents.bag, output, &error)) {
            errors << "pathwell-bag: " << output << ": " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (command == QLatin1String("render")) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (const auto options = renderOptions(arguments)) {
            // The control is drawn off screen, never shown.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication application(argc, argv);
            return render(errors, *options);
        }
    }
    errors << "usage: pathwell-bag dump FILE\n"
              "       pathwell-bag show FILE\n"
              "       pathwell-bag rewrite IN OUT\n"
              "       pathwell-bag render FILE OUT.png [--themed] [--size WIDTHxHEIGHT]\n";
    return 2;
}
