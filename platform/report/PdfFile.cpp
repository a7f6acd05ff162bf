/*
 * Writes a PDF file by hand from report pages drawn on its canvas. Each newPage closes the page
 * before it, reserves a page object and hands back the Canvas. The Canvas turns PageCanvas calls
 * into content operators in dots, under a matrix that maps them to points. endPage compresses that
 * content into a stream and writes the page object, and glyph runs are sorted into Faces by font,
 * which note the glyphs used and the characters they show. save then writes each embeddable face
 * as a subset TrueType font, followed by the resources, page tree, catalog, info and
 * cross-reference table. Object numbers are reserved by newObject and their byte offsets recorded
 * by beginObject, in whatever order the objects are written.
 */
#include "PdfFile.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QPainterPath>
#include <QSaveFile>
#include <QStringView>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// How far, in dots, a glyph may come out from where the layout placed it
// before it gets a position of its own: less than the 1/64 dot the layout
// places glyphs on, so that text lands where the layout put it.
constexpr double placementTolerance = 0.01;

// Appends `value` with at most `decimals` decimals and no trailing zeros.
void appendNumber(QByteArray &out, double value, int decimals = 2) {
    // Rounds to whole units of 10^-decimals and prints the digits from right to left. 1.5 with 2
    // decimals becomes 150, with fraction 50 and its trailing zero dropped, giving 1.5. 2.0 gives
    // 2, and -0.004 rounds to 0 and prints 0 without a sign.
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    long long scaled = std::llround(value * double(scale));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char buffer[32];
    char *const end = buffer + sizeof buffer;
    char *first = end;
    // Trailing zeros of the fraction are stripped and the digit count shrinks with them, so 0.25
    // keeps two digits and 0.20 keeps one.
    long long fraction = scaled % scale;
    int digits = decimals;
    while (digits > 0 && fraction % 10 == 0 && fraction != 0) {
        fraction /= 10;
        --digits;
    }
    if (fraction != 0) {
        for (int i = 0; i < digits; ++i) {
            *--first = char('0' + fraction % 10);
            fraction /= 10;
        }
        *--first = '.';
    }
    // The whole part is written even when it is 0, so 0.5 reads 0.5.
    long long whole = scaled / scale;
    do {
        *--first = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    out.append(first, end - first);
}

void appendPoint(QByteArray &out, QPointF point) {
    appendNumber(out, point.x());
    out += ' ';
    appendNumber(out, point.y());
    out += ' ';
}

// Writes x y width height re: the PDF rectangle operator, which appends a closed rectangle to the
// path for fill or clip to use.
void appendRect(QByteArray &out, const QRectF &rect) {
    appendPoint(out, rect.topLeft());
    appendPoint(out, QPointF(rect.width(), rect.height()));
    out += "re ";
}

// Writes components from 0 to 1 with four decimals, as the rg and RG operators take them; alpha is
// not written.
void appendColour(QByteArray &out, const QColor &colour) {
    appendNumber(out, colour.redF(), 4);
    out += ' ';
    appendNumber(out, colour.greenF(), 4);
    out += ' ';
    appendNumber(out, colour.blueF(), 4);
}

// Writes four upper-case hex digits: the low 16 bits of value.
void appendHex16(QByteArray &out, unsigned value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 12) & 0xf];
    out += digits[(value >> 8) & 0xf];
    out += digits[(value >> 4) & 0xf];
    out += digits[value & 0xf];
}

// A character as the UTF-16 hex digits a ToUnicode map gives it.
void appendUtf16Hex(QByteArray &out, char32_t character) {
    // Characters above U+FFFF are written as their surrogate pair, eight digits in all.
    if (QChar::requiresSurrogates(character)) {
        appendHex16(out, QChar::highSurrogate(character));
        appendHex16(out, QChar::lowSurrogate(character));
    } else {
        appendHex16(out, unsigned(character));
    }
}

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textString(const QString &text) {
    // Each UTF-16 code unit becomes four hex digits after the FEFF mark, so surrogate pairs pass
    // through as two units.
    QByteArray out = "<FEFF";
    for (const QChar character : text)
        appendHex16(out, character.unicode());
    return out + '>';
}

// Big-endian reading of font tables; what lies outside the table reads as 0.
unsigned read16(const QByteArray &table, qsizetype at) {
    // A missing table is an empty array, so every field of it reads 0.
    if (at < 0 || at + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + at);
}

int readSigned16(const QByteArray &table, qsizetype at) {
    return qint16(read16(table, at));
}

quint32 read32(const QByteArray &table, qsizetype at) {
    if (at < 0 || at + 4 > table.size())
        return 0;
    return qFromBigEndian<quint32>(table.constData() + at);
}

void write16(QByteArray &out, unsigned value) {
    out += char(value >> 8);
    out += char(value);
}

void write32(QByteArray &out, quint32 value) {
    write16(out, value >> 16);
    write16(out, value & 0xffff);
}

// Sums the table as big-endian 32-bit words, the last one padded with zero bytes, wrapping modulo
// 2^32 as the font format's checksum does.
quint32 tableChecksum(const QByteArray &table) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (qsizetype i = 0; i < 4; ++i)
            word = word << 8 | (at + i < table.size() ? quint8(table[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// The outlines of a TrueType font: where each glyph's data starts in glyf.
struct GlyphTable {
    QByteArray glyf;
    std::vector<quint32> starts; // one more than there are glyphs

    // Leaves starts empty, which isEmpty reports, when glyf is missing or loca is too short for
    // glyphs + 1 offsets.
    GlyphTable(const QRawFont &font, int glyphs) {
        glyf = font.fontTable("glyf");
        const QByteArray head = font.fontTable("head");
        const QByteArray loca = font.fontTable("loca");
        // Reads the head table's index-to-location format at offset 50: 1 means 32-bit loca
        // offsets, anything else 16-bit ones stored halved, hence the 2 * below.
        const bool longOffsets = read16(head, 50) == 1;
        if (glyf.isEmpty() || loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
            return;
        starts.reserve(size_t(glyphs) + 1);
        for (int glyph = 0; glyph <= glyphs; ++glyph) {
            const quint32 start =
                longOffsets ? read32(loca, 4 * glyph) : 2 * read16(loca, 2 * glyph);
            // Each start is held between the previous one and glyf's size, so every glyph's length
            // is non-negative and glyph() stays inside glyf.
            starts.push_back(std::clamp<quint32>(start, starts.empty() ? 0 : starts.back(),
                                                 quint32(glyf.size())));
        }
    }
    bool isEmpty() const { return starts.empty(); }
    // A glyph without an outline has equal starts and comes back empty; glyph must be below the
    // glyph count the table was built for.
    QByteArray glyph(int glyph) const {
        return glyf.mid(starts[size_t(glyph)], starts[size_t(glyph) + 1] - starts[size_t(glyph)]);
    }
};

// The glyphs a composite glyph is made of.
std::vector<int> components(const QByteArray &glyph) {
    std::vector<int> parts;
    // A negative contour count at offset 0 marks a composite glyph; a simple one, or an empty one
    // reading 0, has no parts.
    if (readSigned16(glyph, 0) >= 0)
        return parts;
    constexpr unsigned wordArguments = 0x1, scale = 0x8, moreComponents = 0x20, xyScale = 0x40,
                       twoByTwo = 0x80;
    // Components begin after the 10-byte glyph header. Each has flags and a glyph index, then two
    // arguments as bytes or words, then an optional scale of one, two or four 16-bit values.
    qsizetype at = 10;
    unsigned flags = moreComponents;
    // Stops when a component's flags no longer say that more follow, or when the data runs out.
    while (flags & moreComponents && at + 4 <= glyph.size()) {
        flags = read16(glyph, at);
        parts.push_back(int(read16(glyph, at + 2)));
        at += 4 + (flags & wordArguments ? 4 : 2);
        at += flags & scale ? 2 : flags & xyScale ? 4 : flags & twoByTwo ? 8 : 0;
    }
    return parts;
}

// The font with the outlines of `used` glyphs only; glyph numbers stay as they are.
QByteArray trueTypeSubset(const QRawFont &font, std::vector<bool> used) {
    // used is a copy, so the parts that composites are built from are added to it without touching
    // the face's own list.
    const int glyphs = int(used.size());
    const GlyphTable outlines(font, glyphs);
    // Glyph 0 is kept whatever was drawn, as the font's fallback glyph.
    used[0] = true; // .notdef
    std::vector<int> pending;
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        if (used[size_t(glyph)])
            pending.push_back(glyph);
    }
    // Follows composites depth first until every part of every kept glyph, nested parts included,
    // is kept as well.
    while (!pending.empty()) {
        const int glyph = pending.back();
        pending.pop_back();
        for (const int part : components(outlines.glyph(glyph))) {
            if (part < glyphs && !used[size_t(part)]) {
                used[size_t(part)] = true;
                pending.push_back(part);
            }
        }
    }

    QByteArray glyf;
    QByteArray loca;
    // Every glyph keeps its number and its loca entry; a dropped glyph's offset equals the next
    // one's, so it reads as an empty outline.
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        write32(loca, quint32(glyf.size()));
        if (used[size_t(glyph)]) {
            glyf += outlines.glyph(glyph);
            // Each kept glyph is padded to four bytes, so the next one starts aligned.
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    // The closing loca entry marks the end of the last glyph.
    write32(loca, quint32(glyf.size()));

    QByteArray head = font.fontTable("head");
    qToBigEndian<quint32>(0, head.data() + 8);  // checkSumAdjustment, set below
    qToBigEndian<quint16>(1, head.data() + 50); // long loca offsets
    // The subset carries the metrics, the outlines and, below, any hinting tables. Glyphs are
    // addressed by number, so no character map table goes in.
    std::map<QByteArray, QByteArray> tables{{"head", head},
                                            {"hhea", font.fontTable("hhea")},
                                            {"hmtx", font.fontTable("hmtx")},
                                            {"maxp", font.fontTable("maxp")},
                                            {"loca", loca},
                                            {"glyf", glyf}};
    for (const char *hinting : {"cvt ", "fpgm", "prep"}) {
        const QByteArray table = font.fontTable(hinting);
        if (!table.isEmpty())
            tables[hinting] = table;
    }

    // Computes the directory's binary-search fields. With 9 tables the largest power of two not
    // above the count is 8, so searchRange is 128, entrySelector 3 and rangeShift 16.
    const unsigned count = unsigned(tables.size());
    unsigned power = 1;
    unsigned log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    write32(file, 0x00010000);
    write16(file, count);
    write16(file, power * 16);
    write16(file, log);
    write16(file, count * 16 - power * 16);
    // Table data starts after the 12-byte header and one 16-byte directory entry per table; each
    // offset moves on by the table's size padded to four bytes.
    quint32 offset = 12 + 16 * count;
    qsizetype headOffset = 0;
    for (const auto &[tag, table] : tables) { // std::map keeps the tags in order
        file += tag;
        write32(file, tableChecksum(table));
        write32(file, offset);
        write32(file, quint32(table.size()));
        if (tag == "head")
            headOffset = offset;
        offset += quint32(table.size() + (4 - table.size() % 4) % 4);
    }
    // Tables follow in the directory's order, each padded, so the offsets computed above hold.
    for (const auto &entry : tables) {
        file += entry.second;
        file.append((4 - entry.second.size() % 4) % 4, '\0');
    }
    // With every table checksummed and the adjustment field at zero, the head's adjustment is set
    // so that the whole file's checksum comes to the value the font format fixes.
    qToBigEndian<quint32>(0xB1B0AFBA - tableChecksum(file), file.data() + headOffset + 8);
    return file;
}

// Keeps the ASCII letters, digits and hyphens of family-style and drops spaces and all other
// characters. A family Example Sans with style Bold gives ExampleSans-Bold.
QByteArray postScriptName(const QRawFont &font) {
    QByteArray name;
    const QString full = font.familyName() + QLatin1Char('-') + font.styleName();
    for (const QChar character : full) {
        if (character.isLetterOrNumber() && character.unicode() < 128)
            name += char(character.unicode());
        else if (character == QLatin1Char('-'))
            name += '-';
    }
    return name;
}

} // namespace

// A font face of the document (family, style and weight; every size), the
// glyphs drawn with it and the characters they show.
struct PdfFile::Face {
    QRawFont font;
    QString key;
    // Index into faces_, used for the /F resource name and for the subset tag.
    int number = 0;
    bool embeddable = false; // false for outlines other than TrueType, drawn as shapes
    int unitsPerEm = 1000;
    std::vector<double> widths; // in 1/1000 of the size, as in the font's /W array
    // used marks the glyphs drawn, and so embedded; characters holds, per glyph, the character it
    // shows, 0 while that is unknown.
    std::vector<bool> used;
    std::vector<char32_t> characters;

    Face(const QRawFont &rawFont, const QString &faceKey, int faceNumber)
        : font(rawFont), key(faceKey), number(faceNumber) {
        const QByteArray head = font.fontTable("head");
        const QByteArray hhea = font.fontTable("hhea");
        const QByteArray hmtx = font.fontTable("hmtx");
        // Reads the glyph count from maxp, the advance count from hhea and the units per em from
        // head. Any of them being 0, or a missing outline table, leaves the face to be drawn as
        // shapes.
        const int glyphs = int(read16(font.fontTable("maxp"), 4));
        const int metrics = int(read16(hhea, 34));
        unitsPerEm = int(read16(head, 18));
        embeddable = glyphs > 0 && unitsPerEm > 0 && metrics > 0 && hmtx.size() >= 4 * metrics &&
                     !GlyphTable(font, glyphs).isEmpty();
        if (!embeddable)
            return;
        widths.resize(size_t(glyphs));
        for (int glyph = 0; glyph < glyphs; ++glyph) {
            // Glyphs past the last advance entry share its advance, as the horizontal metrics
            // table lays them out.
            const unsigned advance = read16(hmtx, 4 * std::min(glyph, metrics - 1));
            // Stores the advance in thousandths of an em, rounded to two decimals: 1229 units at
            // 2048 per em is 600.0977, stored as 600.1.
            widths[size_t(glyph)] = std::round(advance * 100000.0 / unitsPerEm) / 100;
        }
        used.resize(size_t(glyphs));
        characters.resize(size_t(glyphs));
    }

    // Notes which characters of `text` this face shows with which glyph.
    void mapCharacters(const QString &text) {
        // Walks the text and its glyph list side by side, one glyph per character, with a
        // surrogate pair counting as one character.
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        qsizetype next = 0;
        for (qsizetype at = 0; at < text.size() && next < glyphs.size(); ++at, ++next) {
            char32_t character = text[at].unicode();
            if (text[at].isHighSurrogate() && at + 1 < text.size() &&
                text[at + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(text[at], text[at + 1]);
                ++at;
            }
            const quint32 glyph = glyphs[next];
            // A glyph some characters share (a space and a no-break space) reads
            // as the plainest of them.
            if (glyph > 0 && glyph < characters.size() &&
                (characters[glyph] == 0 || character < characters[glyph]))
                characters[glyph] = character;
        }
    }
};

// Turns PageCanvas calls into PDF content operators appended to content, in dots; the page matrix
// written first maps them to points.
class PdfFile::Canvas final : public PageCanvas {
public:
    explicit Canvas(PdfFile &file) : file_(file) {}

    // The content of the page being drawn; empty before the first page.
    QByteArray content;

    // Starts a page's content with the page matrix. The fill colour is forgotten, since each
    // content stream begins in the default state.
    void startPage(const QByteArray &matrix) {
        content.resize(0); // keeps the room the pages before took
        content += matrix;
        fill_ = QColor();
    }

    void save() override { content += "q\n"; }
    // Q brings back the fill colour in force at the matching q, which may differ from the one
    // remembered, so the next fill writes its colour again.
    void restore() override {
        content += "Q\n";
        fill_ = QColor();
    }
    void translate(qreal dx, qreal dy) override {
        content += "1 0 0 1 ";
        appendPoint(content, QPointF(dx, dy));
        content += "cm\n";
    }
    void clip(const QRectF &rect) override {
        appendRect(content, rect);
        content += "W n\n";
    }
    void fill(const QRectF &rect, const QColor &colour) override {
        setFill(colour);
        appendRect(content, rect);
        content += "f\n";
    }
    void drawLine(QPointF from, QPointF to, const QColor &colour, qreal width) override {
        // A pen's ends are square and reach half its width past the line's ends.
        appendColour(content, colour);
        // The stroke colour, width and square caps are written for every line, unlike the fill
        // colour, which is only written when it changes.
        content += " RG ";
        appendNumber(content, width);
        content += " w 2 J ";
        appendPoint(content, from);
        content += "m ";
        appendPoint(content, to);
        content += "l S\n";
    }
    void drawText(const QTextLayout &text, QPointF at, const QColor &colour) override {
        // Each run is written with its own face: embeddable faces as glyph codes, others as filled
        // outlines. When a drawn glyph's character is not known yet, the layout's whole text is
        // matched against the face, so the ToUnicode map written at save can cover it.
        for (int line = 0; line < text.lineCount(); ++line) {
            const QList<QGlyphRun> runs = text.lineAt(line).glyphRuns();
            // Lines without runs set no colour, so an empty layout adds nothing.
            if (!runs.isEmpty())
                setFill(colour);
            for (const QGlyphRun &run : runs) {
                Face &face = file_.faceOf(run.rawFont());
                if (!face.embeddable)
                    drawOutlines(run, at);
                else if (!drawGlyphs(face, run, at))
                    face.mapCharacters(text.text());
            }
        }
    }

private:
    // Writes rg only when the colour differs from the last one set on this page.
    void setFill(const QColor &colour) {
        if (colour == fill_)
            return;
        appendColour(content, colour);
        content += " rg\n";
        fill_ = colour;
    }

    // One text object: the glyphs in a TJ array, each placed by the advance
    // before it unless the layout put it elsewhere. False when a glyph drawn
    // has no character yet.
    bool drawGlyphs(Face &face, const QGlyphRun &run, QPointF at) {
        bool mapped = true;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.isEmpty())
            return mapped;
        // The raw font's pixel size, in dots here, is the size the text is set at; Tf scales the
        // font to it.
        const double size = run.rawFont().pixelSize();
        content += "BT /F";
        appendNumber(content, face.number);
        content += ' ';
        appendNumber(content, size);
        content += " Tf ";
        double x = 0;
        double y = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF position = positions[i] + at;
            // Glyph numbers past the face's glyph count are drawn as glyph 0.
            const quint32 glyph = glyphs[i] < face.used.size() ? glyphs[i] : 0;
            // The first glyph, and any glyph off the current baseline, starts a new text matrix. 1
            // 0 0 -1 flips y back, since the page matrix turns dots downward, so the glyphs stand
            // upright.
            if (i == 0 || std::abs(position.y() - y) > placementTolerance) {
                content += i == 0 ? "1 0 0 -1 " : ">] TJ 1 0 0 -1 ";
                appendPoint(content, position);
                content += "Tm [<";
                x = position.x();
                y = position.y();
            } else if (std::abs(position.x() - x) > placementTolerance) {
                content += '>';
                appendNumber(content, (x - position.x()) * 1000 / size);
                content += '<';
                x = position.x();
            }
            // Writes four hex digits per glyph: two-byte codes, which the Identity-H encoding
            // takes as glyph numbers.
            appendHex16(content, glyph);
            face.used[glyph] = true;
            mapped = mapped && face.characters[glyph] != 0;
            // x follows the advance a viewer applies, from the same widths as the /W array, so any
            // drift shows up as a position difference and gets corrected.
            x += face.widths[glyph] * size / 1000;
        }
        content += ">] TJ ET\n";
        return mapped;
    }

    // Glyphs of a face that can not be embedded, filled as shapes.
    void drawOutlines(const QGlyphRun &run, QPointF at) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPainterPath path =
                run.rawFont().pathForGlyph(glyphs[i]).translated(positions[i] + at);
            // A curve comes as a CurveToElement holding the first control point and two data
            // elements with the second control point and the end point, written together as one c.
            for (int element = 0; element < path.elementCount(); ++element) {
                appendPoint(content, path.elementAt(element));
                switch (path.elementAt(element).type) {
                case QPainterPath::MoveToElement:
                    content += "m\n";
                    break;
                case QPainterPath::LineToElement:
                    content += "l\n";
                    break;
                case QPainterPath::CurveToElement: // its two other points follow
                    appendPoint(content, path.elementAt(++element));
                    appendPoint(content, path.elementAt(++element));
                    content += "c\n";
                    break;
                case QPainterPath::CurveToDataElement:
                    break;
                }
            }
            // Each glyph's path is filled with the current fill colour under the nonzero winding
            // rule.
            if (!path.isEmpty())
                content += "f\n";
        }
    }

    PdfFile &file_;
    QColor fill_;
};

PdfFile::PdfFile(const QPageLayout &page, int dotsPerInch)
    : mediaBox_(page.fullRect(QPageLayout::Point)), canvas_(std::make_unique<Canvas>(*this)) {
    // The matrix scales dots to points and flips y, moving the origin to the paint rect's top
    // left. At 1200 dpi the scale is 0.06, and a paint rect 36 points below the top of an 842
    // point page puts the origin at 806.
    const QRectF paintRect = page.paintRect(QPageLayout::Point);
    const double scale = 72.0 / dotsPerInch;
    appendNumber(matrix_, scale, 6);
    matrix_ += " 0 0 ";
    appendNumber(matrix_, -scale, 6);
    matrix_ += ' ';
    appendPoint(matrix_, QPointF(paintRect.left(), mediaBox_.height() - paintRect.top()));
    matrix_ += "cm\n";

    file_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Object 0 is the free head of the cross-reference table, so object numbering starts at 1.
    offsets_.push_back(0);
    // The catalog, page tree and shared resources are numbered first, so page objects can refer to
    // them before save writes them.
    catalog_ = newObject();
    pageTree_ = newObject();
    resources_ = newObject();
}

PdfFile::~PdfFile() = default;

// Reserves the next object number; its offset stays 0 until beginObject writes the object.
int PdfFile::newObject() {
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}

void PdfFile::beginObject(int object) {
    // Records where the object starts, for the cross-reference table that save writes.
    offsets_[size_t(object)] = file_.size();
    appendNumber(file_, object);
    file_ += " 0 obj\n";
}

void PdfFile::writeStream(int object, const QByteArray &data, const QByteArray &entries) {
    // qCompress puts the uncompressed size in front of the zlib stream; it
    // returns nothing when it runs out of memory.
    const QByteArray packed = qCompress(data, 1);
    // The flag stays set once any stream has failed, and save then returns false.
    outOfMemory_ = outOfMemory_ || packed.isEmpty();
    // Drops the four-byte size header, leaving the zlib stream that FlateDecode reads.
    const QByteArrayView compressed = QByteArrayView(packed).sliced(qMin(packed.size(), 4));
    beginObject(object);
    file_ += "<< /Length ";
    appendNumber(file_, double(compressed.size()));
    file_ += " /Filter /FlateDecode" + entries + " >>\nstream\n";
    file_ += compressed;
    file_ += "\nendstream\nendobj\n";
}

PageCanvas &PdfFile::newPage() {
    // Closes the previous page, if any, then reserves this page's object number; the page object
    // itself is written by endPage once its content is complete.
    endPage();
    pages_.push_back(newObject());
    canvas_->startPage(matrix_);
    return *canvas_;
}

void PdfFile::endPage() {
    // Nothing is written before the first page, or when the page was already closed.
    if (canvas_->content.isEmpty())
        return;
    const int contents = newObject();
    writeStream(contents, canvas_->content);
    canvas_->content.resize(0);

    // Every page points to the one resources object, which save fills in.
    beginObject(pages_.back());
    file_ += "<< /Type /Page /Parent ";
    appendNumber(file_, pageTree_);
    file_ += " 0 R /MediaBox [0 0 ";
    appendPoint(file_, QPointF(mediaBox_.width(), mediaBox_.height()));
    file_ += "] /Resources ";
    appendNumber(file_, resources_);
    file_ += " 0 R /Contents ";
    appendNumber(file_, contents);
    file_ += " 0 R >>\nendobj\n";
}

PdfFile::Face &PdfFile::faceOf(const QRawFont &font) {
    // Looks up the exact raw font among those seen before, then by family, style name, weight and
    // style, so every size of a face maps to one Face and one embedded font.
    for (const auto &[seen, face] : recentFonts_) {
        if (seen == font)
            return *face;
    }
    const QString key = font.familyName() + QLatin1Char('\n') + font.styleName() +
                        QLatin1Char('\n') + QString::number(font.weight()) + QLatin1Char('\n') +
                        QString::number(int(font.style()));
    auto face = std::find_if(faces_.begin(), faces_.end(),
                             [&](const std::unique_ptr<Face> &known) { return known->key == key; });
    if (face == faces_.end()) {
        // The new face's number is its index, so face numbers run 0, 1, 2 in the order faces are
        // first met.
        faces_.push_back(std::make_unique<Face>(font, key, int(faces_.size())));
        face = faces_.end() - 1;
    }
    recentFonts_.emplace_back(font, face->get());
    return **face;
}

int PdfFile::writeFont(const Face &face) {
    // Writes the Type0 font, its CIDFontType2 descendant, the descriptor, the subset font file and
    // the ToUnicode map as five objects, and returns the Type0 font's number for the resources.
    const QByteArray head = face.font.fontTable("head");
    const QByteArray hhea = face.font.fontTable("hhea");
    const QByteArray os2 = face.font.fontTable("OS/2");
    const QByteArray post = face.font.fontTable("post");
    // Converts font units to thousandths of an em, rounded to whole numbers.
    const auto units = [&](int value) {
        QByteArray number;
        appendNumber(number, value * 1000.0 / face.unitsPerEm, 0);
        return number;
    };
    // A subset's name starts with a tag of six capitals of its own.
    QByteArray name;
    // Writes the face number in base 26, lowest digit first: 0 gives AAAAAA, 1 gives BAAAAA and 27
    // gives BBAAAA.
    for (int letter = 0, rest = face.number; letter < 6; ++letter, rest /= 26)
        name += char('A' + rest % 26);
    name += '+' + postScriptName(face.font);

    const int font = newObject();
    const int cidFont = newObject();
    const int descriptor = newObject();
    const int fontFile = newObject();
    const int toUnicode = newObject();
    const auto reference = [](int object) {
        QByteArray text;
        appendNumber(text, object);
        return text + " 0 R";
    };

    beginObject(font);
    file_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
             " /Encoding /Identity-H /DescendantFonts [" + reference(cidFont) + "] /ToUnicode " +
             reference(toUnicode) + " >>\nendobj\n";

    beginObject(cidFont);
    file_ += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
             " /FontDescriptor " +
             reference(descriptor) + " /CIDToGIDMap /Identity /W [";
    // Runs of consecutive used glyphs are written as first [w1 w2 ...], so glyphs 3, 4 and 7 give
    // 3 [w3 w4 ] 7 [w7 ]. The inner loop stops on an unused glyph, so the outer step past it skips
    // no used glyph.
    for (int glyph = 0; glyph < int(face.used.size()); ++glyph) {
        if (!face.used[size_t(glyph)])
            continue;
        file_ += ' ';
        appendNumber(file_, glyph);
        file_ += " [";
        for (; glyph < int(face.used.size()) && face.used[size_t(glyph)]; ++glyph) {
            appendNumber(file_, face.widths[size_t(glyph)]);
            file_ += ' ';
        }
        file_ += ']';
    }
    file_ += "] >>\nendobj\n";

    // The OS/2 cap height exists from table version 2 on; older or missing tables fall back to the
    // hhea ascender.
    const int capHeight = read16(os2, 0) >= 2 ? readSigned16(os2, 88) : readSigned16(hhea, 4);
    beginObject(descriptor);
    // Flag 32 marks a non-symbolic font, and 96 adds the italic bit for any style other than
    // normal. The bounding box is the head table's xMin, yMin, xMax and yMax.
    file_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
             (face.font.style() == QFont::StyleNormal ? "32" : "96") + " /FontBBox [" +
             units(readSigned16(head, 36)) + ' ' + units(readSigned16(head, 38)) + ' ' +
             units(readSigned16(head, 40)) + ' ' + units(readSigned16(head, 42)) +
             "] /ItalicAngle ";
    // The post table's italic angle is a 16.16 fixed-point number.
    appendNumber(file_, qint32(read32(post, 4)) / 65536.0);
    file_ += " /Ascent " + units(readSigned16(hhea, 4)) + " /Descent " +
             units(readSigned16(hhea, 6)) + " /CapHeight " + units(capHeight) +
             " /StemV 80 /FontFile2 " + reference(fontFile) + " >>\nendobj\n";

    const QByteArray subset = trueTypeSubset(face.font, face.used);
    QByteArray length;
    appendNumber(length, double(subset.size()));
    // Length1 gives the uncompressed size of the font file, as a FontFile2 stream requires.
    writeStream(fontFile, subset, " /Length1 " + length);

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Only glyphs drawn with a known character get an entry; the others map to no text when copied
    // or searched.
    std::vector<int> mapped;
    for (int glyph = 0; glyph < int(face.used.size()); ++glyph) {
        if (face.used[size_t(glyph)] && face.characters[size_t(glyph)] != 0)
            mapped.push_back(glyph);
    }
    // A map's sections hold at most 100 entries each.
    for (size_t first = 0; first < mapped.size(); first += 100) {
        // 250 mapped glyphs make sections of 100, 100 and 50.
        const size_t end = std::min(mapped.size(), first + 100);
        appendNumber(cmap, double(end - first));
        cmap += " beginbfchar\n";
        for (size_t entry = first; entry < end; ++entry) {
            cmap += '<';
            appendHex16(cmap, unsigned(mapped[entry]));
            cmap += "> <";
            appendUtf16Hex(cmap, face.characters[size_t(mapped[entry])]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writeStream(toUnicode, cmap);
    return font;
}

bool PdfFile::save(const QString &path, const QString &title) {
    // Called after the last page is drawn: closes that page, writes the fonts, resources, page
    // tree, catalog and info, then the cross-reference table and the trailer.
    endPage();

    QByteArray fonts;
    for (const auto &face : faces_) {
        // Faces drawn as outlines have no font resource.
        if (!face->embeddable)
            continue;
        const int font = writeFont(*face);
        fonts += " /F";
        appendNumber(fonts, face->number);
        fonts += ' ';
        appendNumber(fonts, font);
        fonts += " 0 R";
    }
    beginObject(resources_);
    file_ += "<< /ProcSet [/PDF /Text] /Font <<" + fonts + " >> >>\nendobj\n";

    beginObject(pageTree_);
    file_ += "<< /Type /Pages /Kids [";
    for (const int page : pages_) {
        appendNumber(file_, page);
        file_ += " 0 R ";
    }
    file_ += "] /Count ";
    appendNumber(file_, double(pages_.size()));
    file_ += " >>\nendobj\n";

    beginObject(catalog_);
    file_ += "<< /Type /Catalog /Pages ";
    appendNumber(file_, pageTree_);
    file_ += " 0 R >>\nendobj\n";

    // The info object is numbered last, after every other object exists; its creation date is in
    // UTC, marked Z.
    const int info = newObject();
    beginObject(info);
    file_ += "<< /Title " + textString(title) + " /Creator " +
             textString(QStringLiteral("Creelbook")) + " /CreationDate (D:" +
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
             "Z) >>\nendobj\n";

    // startxref points at this offset.
    const qsizetype xref = file_.size();
    file_ += "xref\n0 ";
    appendNumber(file_, double(offsets_.size()));
    // Each cross-reference entry is exactly 20 bytes: ten offset digits, the generation, a type
    // letter and a two-byte end of line.
    file_ += "\n0000000000 65535 f \n";
    for (size_t object = 1; object < offsets_.size(); ++object)
        file_ += QByteArray::number(offsets_[object]).rightJustified(10, '0') + " 00000 n \n";
    file_ += "trailer\n<< /Size ";
    appendNumber(file_, double(offsets_.size()));
    file_ += " /Root ";
    appendNumber(file_, catalog_);
    file_ += " 0 R /Info ";
    appendNumber(file_, info);
    file_ += " 0 R >>\nstartxref\n";
    appendNumber(file_, double(xref));
    file_ += "\n%%EOF\n";

    // QSaveFile writes to a temporary file and only replaces path on commit, so a failed write
    // leaves any earlier file as it was.
    QSaveFile file(path);
    return !outOfMemory_ && file.open(QIODevice::WriteOnly) && file.write(file_) == file_.size() &&
           file.commit();
}

} // namespace report
