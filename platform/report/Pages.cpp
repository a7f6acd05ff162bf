/*
 * Lays a report's markup blocks out as pieces measured in dots, breaks them onto pages and paints
 * those pages. The constructor runs layOut, which turns each block into pieces: a laid-out
 * paragraph or heading, a rule, or one piece per table row, each with its height, spacing and cut
 * points. It then runs paginate, which places the pieces as Placements, each a y position and a
 * from–to slice of one piece. paint replays one page's placements on a PageCanvas and adds the
 * footer, and print drives a painter over a paged device one page at a time. Pieces, table header
 * lists and pages are filled once in the constructor and only read afterwards.
 */
#include "Pages.h"

#include "PageCanvas.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace report {

using markup::Block;
using markup::Inline;

namespace {

// 1200 dots per inch over 72 points per inch: one point is about 16.67 dots, so points(9) is 150
// dots.
constexpr qreal dotsPerPoint = Pages::dotsPerInch / 72.0;
qreal points(qreal value) {
    return value * dotsPerPoint;
}

// The house style of printed reports, in points.
constexpr qreal tableTextSize = 9;
constexpr qreal footerTextSize = 7.5;
constexpr qreal smallFactor = 0.85;
constexpr qreal cellPaddingX = 4;
constexpr qreal cellPaddingY = 2.5;
constexpr qreal footerGap = 6;
const QColor textColour(0x1b, 0x1b, 0x1b);
const QColor titleColour(0x1f, 0x3a, 0x4d);
const QColor footerColour(0x55, 0x5f, 0x66);
const QColor headerFill(0xdd, 0xe4, 0xea);
const QColor shadedFill(0xf2, 0xf4, 0xf6);
const QColor strongLine(0x4a, 0x5a, 0x66);
const QColor hairLine(0xc4, 0xcb, 0xd1);

struct BlockStyle {
    qreal size;
    bool bold;
    qreal before;
    qreal after;
};

// Gives the size in points, bold, and the space before and after in points. layOut takes the
// larger of one block's after and the next one's before, so a Heading2 after a paragraph gets
// max(3, 8) = 8 points above it. A rule's size is not used.
BlockStyle styleOf(Block::Kind kind) {
    switch (kind) {
    case Block::Heading1:
        return {16, true, 0, 2};
    case Block::Heading2:
        return {12.5, true, 8, 4};
    case Block::Heading3:
        return {10.5, true, 6, 3};
    case Block::Rule:
        return {0, false, 4, 6};
    case Block::Table:
        return {tableTextSize, false, 6, 6};
    case Block::Paragraph:
        break;
    }
    return {10, false, 3, 3};
}

// Text is laid out for a device of the layout's resolution, so that pages
// come out the same on screen, on paper and in a PDF file.
const QPaintDevice &layoutDevice() {
    // A one-pixel image is enough, since only its resolution is read: 1200 / 0.0254 is about 47244
    // dots per metre on each axis. It is made once, on first use.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(Pages::dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(Pages::dotsPerInch / 0.0254));
        return image;
    }();
    return device;
}

QFont reportFont(qreal pointSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Without shaping there are no ligatures, so that "fi" in a PDF reads and
    // searches as the two letters it is; scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Binding the font to the layout device makes its metrics, and so every width and line height
    // laid out with it, come out in dots.
    return QFont(font, &layoutDevice());
}

// A laid-out text and where it is drawn, relative to the top left of its piece.
struct LaidText {
    std::unique_ptr<QTextLayout> layout;
    QPointF at;
    QColor colour;
};

// Lays text out in lines of `width`; adds the bottom of each line to `breaks`.
std::unique_ptr<QTextLayout> layOutText(const Inline &content, const QFont &font, qreal width,
                                        Qt::Alignment align, qreal &height,
                                        QList<qreal> *breaks = nullptr) {
    auto layout = std::make_unique<QTextLayout>(content.text, font);
    // Keeps the shaped glyphs, which painting uses again.
    layout->setCacheEnabled(true);
    // Words wrap at spaces, and a word longer than the width breaks anywhere instead of running
    // past the line's end.
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Spans become format ranges over the same text: bold, italic, and small at 0.85 of the font's
    // size, so 9 points gives 7.65.
    if (!content.spans.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        for (const Inline::Span &span : content.spans) {
            QTextCharFormat format;
            if (span.style & markup::Bold)
                format.setFontWeight(QFont::Bold);
            if (span.style & markup::Italic)
                format.setFontItalic(true);
            if (span.style & markup::Small)
                format.setFontPointSize(font.pointSizeF() * smallFactor);
            formats.append({span.start, span.length, format});
        }
        layout->setFormats(formats);
    }
    layout->beginLayout();
    // Lines stack from 0 down with no gap. height ends as the sum of the line heights, and breaks
    // holds the running totals, so lines of 100, 100 and 120 dots give breaks 100, 200 and 320.
    height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (breaks)
            breaks->append(height);
    }
    layout->endLayout();
    return layout;
}

} // namespace

// One thing placed on a page as a whole: a paragraph, a rule or a table row.
struct Pages::Piece {
    enum Kind { Text, Rule, Row };
    Kind kind = Text;
    qreal height = 0;
    qreal spaceBefore = 0; // dropped at the top of a page
    // Set on headings and header rows; paginate then needs room for the following piece as well
    // before placing this one.
    bool keepWithNext = false;
    // Index into tableHeaders_ of the table a row belongs to; -1 for pieces outside tables.
    int table = -1;
    bool headerRow = false;
    bool shaded = false;
    std::vector<LaidText> texts;
    QList<qreal> breaks; // where a piece taller than a page may be cut
};

Pages::Pages(const QList<Block> &blocks, const QPageLayout &page, const QString &footer)
    : footer_(footer) {
    const QRect paintRect = page.paintRectPixels(dotsPerInch);
    area_ = QRectF(0, 0, paintRect.width(), paintRect.height());
    // The footer takes one line of its font plus a 6 point gap; pieces go only in the body above
    // it.
    const qreal footerHeight =
        QFontMetricsF(reportFont(footerTextSize, false)).height() + points(footerGap);
    bodyHeight_ = area_.height() - footerHeight;
    layOut(blocks);
    paginate();
}

Pages::~Pages() = default;

// Builds pieces_ in block order; paginate walks them in that order, so keepWithNext always refers
// to the piece that follows in pieces_.
void Pages::layOut(const QList<Block> &blocks) {
    const qreal width = area_.width();
    qreal previousAfter = 0;
    for (const Block &block : blocks) {
        const BlockStyle style = styleOf(block.kind);
        // Margins collapse: the gap between two blocks is the larger of the first one's after and
        // the second one's before, converted to dots.
        const qreal spaceBefore = points(qMax(previousAfter, style.before));
        previousAfter = style.after;

        if (block.kind == Block::Rule) {
            Piece rule;
            rule.kind = Piece::Rule;
            // A rule is one point tall; paint strokes it along the piece's top edge.
            rule.height = points(1);
            rule.spaceBefore = spaceBefore;
            pieces_.push_back(std::move(rule));
            continue;
        }
        if (block.kind != Block::Table) {
            Piece text;
            text.spaceBefore = spaceBefore;
            // Text blocks other than paragraphs keep with the next piece, so a heading is not left
            // alone at the foot of a page.
            text.keepWithNext = block.kind != Block::Paragraph;
            auto layout = layOutText(block.content, reportFont(style.size, style.bold), width,
                                     block.align, text.height, &text.breaks);
            text.texts.push_back({std::move(layout), QPointF(0, 0),
                                  block.kind == Block::Heading1 ? titleColour : textColour});
            pieces_.push_back(std::move(text));
            continue;
        }

        // Column widths: the first width a column's cells give, the rest shared out.
        qsizetype columns = 0;
        for (const markup::Row &row : block.rows)
            columns = qMax(columns, row.cells.size());
        QList<qreal> weights(columns, 0);
        qreal given = 0;
        int unset = 0;
        for (qsizetype column = 0; column < columns; ++column) {
            for (const markup::Row &row : block.rows) {
                // A column takes the first positive width any row gives it, looking down the rows
                // in order.
                if (column < row.cells.size() && row.cells[column].widthPercent > 0) {
                    weights[column] = row.cells[column].widthPercent;
                    break;
                }
            }
            given += weights[column];
            unset += weights[column] == 0;
        }
        for (qreal &weight : weights) {
            // Columns without a width share what the given ones leave of 100. If the given ones
            // reach 100 or more, each unset column takes an equal 100/columns instead. With three
            // columns and one at 50, the other two get 25 each.
            if (weight == 0)
                weight = given < 100 ? (100 - given) / unset : 100.0 / columns;
        }
        // Weights are then scaled to their total, so widths of 60, 60 and one unset come to 60, 60
        // and 33.3 out of 153.3. The columns fill the width whatever the percentages sum to.
        qreal total = 0;
        for (const qreal weight : weights)
            total += weight;
        // edges holds the left edge of every column and the right edge of the last, so column c
        // spans edges[c] to edges[c + 1].
        QList<qreal> edges{0};
        for (const qreal weight : weights)
            edges << edges.last() + width * weight / total;

        // The table's number, and its list of header row pieces for paginate to repeat.
        const int table = int(tableHeaders_.size());
        tableHeaders_.emplace_back();
        const QFont plain = reportFont(style.size, false);
        const QFont bold = reportFont(style.size, true);
        const qreal padX = points(cellPaddingX);
        const qreal padY = points(cellPaddingY);
        int dataRows = 0;
        bool first = true;
        for (const markup::Row &row : block.rows) {
            Piece piece;
            piece.kind = Piece::Row;
            piece.table = table;
            piece.headerRow = row.header;
            // A header row keeps with the next row, so it is never the last thing on a page.
            piece.keepWithNext = row.header;
            // dataRows counts data rows only, so the second, fourth and later data rows are
            // shaded, whatever header rows lie between them.
            piece.shaded = !row.header && dataRows++ % 2 == 1;
            // Only the first row carries the space before the table; the rows within it follow
            // without gaps.
            piece.spaceBefore = first ? spaceBefore : 0;
            first = false;
            qreal tallest = 0;
            for (qsizetype column = 0; column < row.cells.size(); ++column) {
                const markup::Cell &cell = row.cells[column];
                qreal height = 0;
                QList<qreal> breaks;
                // Cell text is laid out between the paddings, at least 1 dot wide, and placed at
                // its column's left edge plus the padding.
                auto layout =
                    layOutText(cell.content, row.header ? bold : plain,
                               qMax<qreal>(edges[column + 1] - edges[column] - 2 * padX, 1),
                               cell.align, height, &breaks);
                piece.texts.push_back(
                    {std::move(layout), QPointF(edges[column] + padX, padY), textColour});
                // A row may be cut only between the lines of its tallest cell, shifted down by the
                // top padding.
                if (height > tallest) {
                    tallest = height;
                    piece.breaks.clear();
                    for (const qreal bottom : breaks)
                        piece.breaks << bottom + padY;
                }
            }
            // The row's height is its tallest cell plus the padding above and below.
            piece.height = tallest + 2 * padY;
            if (row.header)
                tableHeaders_[table].push_back(int(pieces_.size()));
            pieces_.push_back(std::move(piece));
        }
    }
}

// Walks the pieces in order, with y as the next free position on the current page, and makes the
// Placements. A new page restarts y at 0, or below the table's header rows when a data row goes
// on.
void Pages::paginate() {
    pages_.emplace_back();
    qreal y = 0;
    qreal pageTop = 0; // where the first piece of this page goes, below repeated header rows
    const auto newPage = [&](const Piece &next) {
        pages_.emplace_back();
        y = 0;
        // A table goes on under its header rows.
        if (next.table >= 0 && !next.headerRow) {
            for (const int header : tableHeaders_[size_t(next.table)]) {
                // Repeated headers are placed whole, from 0 to their height, regardless of the
                // body height.
                pages_.back().push_back({header, y, 0, pieces_[size_t(header)].height});
                y += pieces_[size_t(header)].height;
            }
        }
        pageTop = y;
    };

    for (int index = 0; index < int(pieces_.size()); ++index) {
        const Piece &piece = pieces_[size_t(index)];
        // The space before a piece is dropped at the top of a page, and directly under repeated
        // header rows.
        const qreal space = y > pageTop ? piece.spaceBefore : 0;
        // What must go on the page together: the piece and the pieces it keeps with.
        qreal needed = space + piece.height;
        // Adds each following piece while the one before it keeps with next, so a heading followed
        // by a paragraph needs room for both.
        for (int next = index;
             pieces_[size_t(next)].keepWithNext && next + 1 < int(pieces_.size());) {
            ++next;
            needed += pieces_[size_t(next)].spaceBefore + pieces_[size_t(next)].height;
        }
        // When the chain can't fit on any page, only the piece itself is asked for, so it isn't
        // pushed forward to no purpose.
        if (needed > bodyHeight_)
            needed = space + piece.height;
        // A piece taller than a page starts where it is and goes on over the next pages.
        if (y > pageTop && y + needed > bodyHeight_ && piece.height <= bodyHeight_ - pageTop)
            newPage(piece);
        else
            y += space;

        // from is how far into the piece the parts placed so far reach.
        qreal from = 0;
        // While the rest is taller than the room left, a slice goes on this page and the rest on
        // the next.
        while (piece.height - from > bodyHeight_ - y) {
            // Cut at the last line that fits; a page without room for one line is left.
            qreal to = from;
            // Finds the last break that fits: with 250 dots of room and breaks at 100, 200 and
            // 320, the cut falls at 200.
            for (const qreal bottom : piece.breaks) {
                if (bottom > from && bottom - from <= bodyHeight_ - y)
                    to = bottom;
            }
            // No line fits under the content already on this page, so a new page is started and
            // the cut is tried again with its full room.
            if (to <= from && y > pageTop) {
                newPage(piece);
                continue;
            }
            // A line taller than a page, or header rows that fill one, are cut anyway.
            if (to <= from)
                to = from + qMax(bodyHeight_ - y, points(tableTextSize));
            // The slice from..to is drawn at y; paint clips away the rest of the piece.
            pages_.back().push_back({index, y, from, to});
            from = to;
            newPage(piece);
        }
        // The last or only part ends at the piece's bottom, and y moves past the part placed.
        pages_.back().push_back({index, y, from, piece.height});
        y += piece.height - from;
    }
}

void Pages::paint(PageCanvas &canvas, int page) const {
    // Each placement is drawn inside its own save and restore. It is translated so the piece's
    // from edge lands at y, and clipped to from..to when only a slice of the piece is on this
    // page.
    for (const Placement &placement : pages_[size_t(page)]) {
        const Piece &piece = pieces_[size_t(placement.piece)];
        canvas.save();
        canvas.translate(0, placement.y - placement.from);
        const QRectF box(0, 0, area_.width(), piece.height);
        if (placement.from > 0 || placement.to < piece.height)
            canvas.clip(QRectF(0, placement.from, area_.width(), placement.to - placement.from));
        switch (piece.kind) {
        case Piece::Rule:
            // A rule is stroked along the top of its one-point piece.
            canvas.drawLine(box.topLeft(), box.topRight(), strongLine, points(0.75));
            break;
        case Piece::Row:
            if (piece.headerRow)
                canvas.fill(box, headerFill);
            else if (piece.shaded)
                canvas.fill(box, shadedFill);
            // Header rows get a strong line under them, data rows a hairline.
            if (piece.headerRow)
                canvas.drawLine(box.bottomLeft(), box.bottomRight(), strongLine, points(1));
            else
                canvas.drawLine(box.bottomLeft(), box.bottomRight(), hairLine, points(0.5));
            break;
        case Piece::Text:
            break;
        }
        for (const LaidText &text : piece.texts)
            canvas.drawText(*text.layout, text.at, text.colour);
        canvas.restore();
    }

    // The footer: a rule, the report's name at the left, the page number at the right.
    const qreal top = bodyHeight_ + points(footerGap) / 2;
    // The rule lies halfway down the gap between the body and the footer text.
    canvas.drawLine(QPointF(0, top), QPointF(area_.width(), top), hairLine, points(0.5));
    const QFont font = reportFont(footerTextSize, false);
    qreal height = 0;
    // The name may wrap within 70% of the width, so it stays clear of the page number at the
    // right.
    const auto left = layOutText({footer_, {}}, font, area_.width() * 0.7, Qt::AlignLeft, height);
    const auto right = layOutText({QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()), {}},
                                  font, area_.width(), Qt::AlignRight, height);
    // Both texts are placed so that the bottom of the page number's layout meets the paint rect's
    // bottom. height holds the page number's height, because it was laid out last.
    const QPointF at(0, area_.height() - height);
    canvas.drawText(*left, at, footerColour);
    canvas.drawText(*right, at, footerColour);
}

bool Pages::print(QPagedPaintDevice &device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Scales dots to the device's logical resolution: at 1200 dpi the scale is 1, at 300 dpi it is
    // 0.25.
    const qreal scaleX = device.logicalDpiX() / qreal(dotsPerInch);
    const qreal scaleY = device.logicalDpiY() / qreal(dotsPerInch);
    for (int page = 0; page < count(); ++page) {
        // The device starts on its first page, so only the later pages need newPage; a failed one
        // stops printing with false.
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        painter.scale(scaleX, scaleY);
        // The canvas is made inside the save, so its own save and restore nest within the scaling.
        PainterCanvas canvas(painter);
        paint(canvas, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace report
