/*
 * Paints the whole listbar into a QImage in this order: background, the open group's items, the
 * scroll buttons, every header, then the border, so headers and border cover items scrolled
 * beneath them. Before drawing, the layout step measures texts, runs layOut and writes the
 * geometry back to groups, items and buttons, and the input code hit-tests against that geometry.
 * There are two looks: a themed one drawn through QStyle, and a classic one of 3D frames in
 * colours translated through the palette. Images come from the control's image lists, with
 * built-in icons when no image position is set.
 */
#include "listbarpainter.h"

#include <pathwell/handletable.h>
#include <pathwell/listbar.h>
#include <pathwell/scrollbutton.h>
#include <pathwell/theme.h>
#include <pathwell/variantindex.h>

#include "colours.h"
#include "frame3d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace PathwellControls {

namespace {

// The white and grey colours draw disabled text as an embossed pair.
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kGrey = 0x808080;
// Resource identifiers of the built-in icons loaded from the library instance.
constexpr int kSmallFolderIcon = 101;
constexpr int kLargeFolderIcon = 102;
constexpr int kDownArrowIcon = 103;
constexpr int kUpArrowIcon = 104;

// Text layouts of the classic text routine.
enum TextFormat {
    kLeftTopLines = 0,
    kCentredTopLines = 1,
    kLeftMiddleLine = 564,
    kCentredMiddleLine = 565,
    kRightMiddleLine = 566,
};

int alignmentFlags(int format) {
    // Any unknown format falls back to left and top, over several lines.
    switch (format) {
    case kLeftMiddleLine:
        return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    case kCentredMiddleLine:
        return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    case kRightMiddleLine:
        return Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    case kCentredTopLines:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

const QString kLineBreak = QStringLiteral("\r\n");

double textHeight(const QFontMetricsF &metrics, const QString &text) {
    // Line height times the count of CRLF breaks plus one; "a\r\nb" at 15 gives 30, an empty text
    // gives 0, and lone "\n" breaks are not counted.
    return text.isEmpty() ? 0.0 : metrics.height() * text.count(kLineBreak) + metrics.height();
}

// The rectangle from its left, top, right and bottom edges, right and bottom excluded.
QRect edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

QRect toQRect(const PixelRect &rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QRect shrunk(const QRect &rect, int pixels) {
    return rect.adjusted(pixels, pixels, -pixels, -pixels);
}

class ListbarPainter {
public:
    // The palette is copied once and the themed choice is fixed for the whole paint.
    ListbarPainter(Listbar &control, QImage &surface)
        : m_control(control), m_surface(surface), m_palette(control.palette()),
          m_style(control.style()), m_themed(control.UseXPThemes() && themeUsable()) {}

    // The caller passes the control's back colour, which the function replaces with the open
    // group's colour in the classic look.
    void paint(std::int32_t &backColour) {
        {
            // The block ends this painter before later ones open on the same image, as a QImage
            // takes one active painter at a time.
            QPainter painter(&m_surface);
            painter.fillRect(m_surface.rect(), colour(backColour));
            if (m_themed) {
                QStyleOptionSlider track;
                track.rect = m_surface.rect();
                track.orientation = Qt::Vertical;
                track.state = QStyle::State_Enabled | QStyle::State_Sunken;
                m_style->drawControl(QStyle::CE_ScrollBarSubPage, &track, &painter);
            }
        }
        const QList<std::shared_ptr<Group>> groups = m_control.Groups()->NewEnum();
        if (!groups.isEmpty()) {
            // ActiveGroup counts from 1, so 0 or a value past the end means no open group.
            const int activeIndex = m_control.ActiveGroup() - 1;
            const bool hasOpenGroup = activeIndex >= 0 && activeIndex < groups.size();
            const std::shared_ptr<Group> open = hasOpenGroup ? groups[activeIndex] : nullptr;
            layOutAll(groups, open);
            // Only the classic look repaints the background in the group's colour; the themed look
            // keeps the track.
            if (open && !m_themed) {
                backColour = open->GroupBackColor();
                QPainter(&m_surface).fillRect(m_surface.rect(), colour(backColour));
            }
            if (open) {
                for (const auto &item : open->Items()->NewEnum()) {
                    if (item->Visible())
                        paintItem(open, *item);
                }
                paintScrollButton(m_control.UpButton(), *open);
                paintScrollButton(m_control.DownButton(), *open);
            }
            // Headers are painted after the items, so items scrolled under a header stay hidden.
            for (const auto &group : groups)
                paintHeader(*group);
        }
        paintBorder();
    }

private:
    QColor colour(std::int32_t value) const { return toQColor(translateColour(value, m_palette)); }

    void layOutAll(const QList<std::shared_ptr<Group>> &groups,
                   const std::shared_ptr<Group> &open) {
        const QFontMetricsF metrics(m_control.font());
        LayoutInput input;
        input.width = m_surface.width();
        input.height = m_surface.height();
        input.borderStyle = m_control.BorderStyle();
        input.groupHeight = m_control.Groupheight();
        input.groupCount = static_cast<int>(groups.size());
        input.activeIndex = m_control.ActiveGroup() - 1;
        input.mgHeight = metrics.height();
        QList<std::shared_ptr<Item>> items;
        if (open) {
            input.scrollPos = open->ScrollPos();
            input.useSmallImages = open->UseSmallImages();
            items = open->Items()->NewEnum();
            for (const auto &item : items) {
                // Each item passes its current geometry, which layOut returns unchanged for hidden
                // items.
                input.items.append({item->Visible(), textHeight(metrics, item->Text()),
                                    item->Text().isEmpty(), item->Geometry()});
            }
        }
        const LayoutResult placed = layOut(input);
        // layOut returns one header per group and one rectangle per item, in the same order as
        // these lists.
        for (qsizetype i = 0; i < groups.size(); ++i)
            groups[i]->setGeometry(placed.headers[i]);
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i]->setGeometry(placed.items[i]);
        // Without an open group the buttons would stand for no list, so they hide.
        ScrollButton &up = m_control.UpButton();
        ScrollButton &down = m_control.DownButton();
        // An unset place from layOut hides the button.
        up.Visible = placed.upButton && placed.upButton->visible;
        down.Visible = placed.downButton && placed.downButton->visible;
        if (placed.upButton)
            up.Geometry = placed.upButton->rect;
        if (placed.downButton)
            down.Geometry = placed.downButton->rect;
    }

    void drawText(QPainter &painter, const QRect &rect, const QString &text, int format,
                  const QColor &textColour, bool enabled) {
        QString shown = text;
        // Qt breaks lines on "\n" alone, so each CRLF is turned into one break.
        shown.replace(kLineBreak, QStringLiteral("\n"));
        if (!enabled) {
            // Disabled text is drawn white, offset by one pixel, and then grey on top.
            painter.setPen(colour(kWhite));
            painter.drawText(rect.translated(1, 1), alignmentFlags(format), shown);
            painter.setPen(colour(kGrey));
        } else {
            painter.setPen(textColour);
        }
        painter.drawText(rect, alignmentFlags(format), shown);
    }

    void paintHeader(const Group &group) {
        const QRect rect = toQRect(group.Geometry());
        // A header counts as enabled only when both the group and the control are enabled.
        const bool enabled = group.Enabled() && m_control.isEnabled();
        const bool hot = group.Hot();
        QPainter painter(&m_surface);
        if (m_themed) {
            QStyleOptionButton button;
            button.initFrom(&m_control);
            button.rect = rect;
            button.state = QStyle::State_Raised;
            if (enabled)
                button.state |= QStyle::State_Enabled;
            if (hot && enabled)
                button.state |= QStyle::State_MouseOver;
            m_style->drawControl(QStyle::CE_PushButtonBevel, &button, &painter);
        } else if (hot && enabled) {
            // The classic hot header has two frames, the outer one edged in dark shadow; at rest
            // it has a single frame.
            drawFrame3D(painter, rect, colour(k3DHighlight), colour(k3DDarkShadow),
                        colour(kButtonFace));
            drawFrame3D(painter, shrunk(rect, 1), colour(kButtonFace), colour(kButtonShadow),
                        colour(kButtonFace));
        } else {
            drawFrame3D(painter, rect, colour(k3DHighlight), colour(kButtonShadow),
                        colour(kButtonFace));
        }

        const QRect textRect = shrunk(rect, 2);
        // A TextAlign outside the three cases keeps the top-left layout over several lines.
        int format = kLeftTopLines;
        switch (group.TextAlign()) {
        case gtaLeft:
            format = kLeftMiddleLine;
            break;
        case gtaCenter:
            format = kCentredMiddleLine;
            break;
        case gtaRight:
            format = kRightMiddleLine;
            break;
        }
        // The header's font is a copy, so the control's own font stays as it is.
        QFont font = m_control.font();
        // A disabled header uses the control's font as it is; a FontSize of 0 or less keeps its
        // size.
        if (enabled) {
            font.setBold(hot ? group.HotFontBold() : group.FontBold());
            font.setItalic(hot ? group.HotFontItalic() : group.FontItalic());
            font.setUnderline(hot ? group.HotFontUnderline() : group.FontUnderline());
            if (group.FontSize() > 0)
                font.setPointSize(group.FontSize());
        }
        painter.setFont(font);
        if (m_themed) {
            // Themed text takes the style's ButtonText colour, not ForeColor.
            m_style->drawItemText(&painter, textRect, alignmentFlags(format), m_palette, enabled,
                                  group.Text(), QPalette::ButtonText);
        } else {
            drawText(painter, textRect, group.Text(), format,
                     colour(hot ? group.HotForeColor() : group.ForeColor()), enabled);
        }
    }

    void paintItem(const std::shared_ptr<Group> &open, Item &item) {
        const Group &group = *open;
        // Records the group this item is drawn in; the input code compares it with the open group.
        item.setPaintedGroup(open);
        const PixelRect place = item.Geometry();
        const int left = place.left;
        const int top = place.top;
        const int width = place.width;
        const int height = place.height;
        const bool enabled = group.Enabled() && m_control.isEnabled() && item.Enabled();
        // A checked item shows lit and sunken even when it is not hot.
        const bool lit = item.Hot() || item.Checked();
        const bool sunken = item.Pressed() || item.Checked();

        QRect highlight;
        // Button style lights the whole item, small images light a 22-pixel strip, and large
        // images light a 40 by 38 square centred on the item; an item at left 0 and width 100
        // lights 30 to 70.
        if (group.ItemButtonStyle()) {
            highlight = edges(left, top, left + width, top + height);
        } else if (item.UseSmallImages()) {
            highlight = edges(left, top, left + 22, top + height);
        } else {
            highlight = edges(roundToPixel(left + width / 2.0 - 20), top,
                              roundToPixel(left + width / 2.0 + 20), top + 38);
        }
        {
            QPainter painter(&m_surface);
            // A resting item has no highlight: a theme's tool button at rest is see-through,
            // and styles that draw a panel for it would box every item.
            if (lit && m_themed) {
                QStyleOptionToolButton button;
                button.initFrom(&m_control);
                button.rect = highlight;
                button.state = QStyle::State_Enabled | QStyle::State_AutoRaise |
                               QStyle::State_MouseOver |
                               (item.Pressed() ? QStyle::State_Sunken : QStyle::State_Raised);
                m_style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, &painter);
            } else if (lit && group.ItemFlatStyle()) {
                // The flat style uses one border colour on every side and fills with the selected
                // colour when sunken, otherwise with the hot colour.
                const QColor border = colour(group.ItemFlatBorderColor());
                drawFrame3D(
                    painter, highlight, border, border,
                    colour(sunken ? group.ItemSelectedBackColor() : group.ItemHotBackColor()));
            } else if (lit) {
                // The classic style draws only a frame, with its edges swapped when sunken, and no
                // fill.
                drawFrame3D(painter, highlight, colour(sunken ? kButtonShadow : k3DHighlight),
                            colour(sunken ? k3DHighlight : kButtonShadow), std::nullopt);
            }

            painter.setFont(m_control.font());
            const QString text = item.Text();
            const bool lines = text.contains(kLineBreak);
            // The text colour follows only the hot state, not the checked state.
            const QColor textColour =
                colour(item.Hot() ? group.ItemHotForeColor() : group.ItemForeColor());
            if (group.UseSmallImages()) {
                // Small-image text starts 24 pixels in, right of the icon; text with line breaks
                // starts at the top and other text is centred vertically.
                drawText(painter, edges(left + 24, top, left + width, top + height), text,
                         lines ? kLeftTopLines : kLeftMiddleLine, textColour, enabled);
            } else {
                // The text box ends at the item's bottom and reaches 6 pixels above the text
                // height; top 10, height 60 and text 15 give 48 to 69.
                const int bottom = top + height - 1;
                const double linesHeight = textHeight(QFontMetricsF(m_control.font()), text);
                drawText(painter,
                         edges(left, roundToPixel(bottom - linesHeight - 6), left + width, bottom),
                         text, lines ? kCentredTopLines : kCentredMiddleLine, textColour, enabled);
            }
        }

        if (group.UseSmallImages()) {
            // The icon sits 3 pixels in; a large one is centred at half the width minus 16.
            drawImage(*m_control.SmallImages(), item.SmallImage(), kSmallFolderIcon, 16, left + 3,
                      top + 3, !enabled);
        } else {
            drawImage(*m_control.LargeImages(), item.LargeImage(), kLargeFolderIcon, 32,
                      roundToPixel(left + width / 2.0 - 16), top + 3, !enabled);
        }
    }

    // A position of 1 or more draws that image; anything else draws the built-in icon.
    void drawImage(cImageList &list, const QVariant &reference, int builtInIcon, int iconSize,
                   int x, int y, bool disabled) {
        const VariantIndex index = VariantIndex::read(reference, true);
        if (index.position && *index.position >= 1) {
            // Positions above 32767 are capped to fit the 16-bit index.
            list.DrawImage(static_cast<qint16>(std::min<qint64>(*index.position, 32767)),
                           m_control.hdc(), static_cast<std::int16_t>(x),
                           static_cast<std::int16_t>(y), false, false, disabled);
        } else {
            drawBuiltInIcon(list, builtInIcon, iconSize, x, y, disabled);
        }
    }

    // The icon joins the list only while it is drawn, so the list's count stays as it was.
    void drawBuiltInIcon(cImageList &list, int icon, int iconSize, int x, int y, bool disabled) {
        // A list without a handle is created on first use at the given icon size with 24-bit
        // colour.
        if (!list.hIml()) {
            list.setIconSizeX(iconSize);
            list.setIconSizeY(iconSize);
            list.setColourDepth(ILC_COLOR24);
            list.setOwnerHDC(m_control.hdc());
            list.Create();
        }
        // If the icon fails to load, nothing is drawn.
        if (!list.AddFromResourceID(icon, HandleTable::libraryInstance(), IMAGE_ICON))
            return;
        // Positions count from 1, so the count is the position of the icon just added.
        const QVariant last = QVariant::fromValue<qint16>(list.ImageCount());
        list.DrawImage(last, m_control.hdc(), static_cast<std::int16_t>(x),
                       static_cast<std::int16_t>(y), false, false, disabled);
        list.RemoveImage(last);
    }

    void paintScrollButton(const ScrollButton &button, const Group &open) {
        // A hidden button, or any button on a disabled control, is not drawn.
        if (!button.Visible || !m_control.isEnabled())
            return;
        const QRect rect = toQRect(button.Geometry);
        {
            QPainter painter(&m_surface);
            if (m_themed) {
                // The style's own arrow button: a bevel with the arrow of its direction.
                QStyleOptionButton arrow;
                arrow.initFrom(&m_control);
                arrow.rect = rect;
                arrow.state = QStyle::State_Enabled | QStyle::State_Raised;
                if (button.Hot)
                    arrow.state |= QStyle::State_MouseOver;
                m_style->drawControl(QStyle::CE_PushButtonBevel, &arrow, &painter, &m_control);
                arrow.rect = shrunk(rect, 4);
                // A true Direction draws the up arrow.
                m_style->drawPrimitive(button.Direction ? QStyle::PE_IndicatorArrowUp
                                                        : QStyle::PE_IndicatorArrowDown,
                                       &arrow, &painter, &m_control);
                // The themed look draws its own arrow, so no built-in icon follows.
                return;
            }
            if (button.Pressed) {
                // A pressed button swaps the frame edges so that it looks sunken.
                drawFrame3D(painter, rect, colour(kButtonShadow), colour(k3DHighlight),
                            colour(kButtonFace));
                drawFrame3D(painter, shrunk(rect, 1), colour(k3DDarkShadow), colour(kButtonFace),
                            colour(kButtonFace));
            } else {
                drawFrame3D(painter, rect, colour(k3DHighlight), colour(k3DDarkShadow),
                            colour(kButtonFace));
                drawFrame3D(painter, shrunk(rect, 1), colour(kButtonFace), colour(kButtonShadow),
                            colour(kButtonFace));
            }
        }
        // The built-in arrow is drawn at the button's top-left corner and greyed when the open
        // group is disabled.
        drawBuiltInIcon(*m_control.SmallImages(), button.Direction ? kUpArrowIcon : kDownArrowIcon,
                        16, button.Geometry.left, button.Geometry.top, !open.Enabled());
    }

    void paintBorder() {
        QPainter painter(&m_surface);
        const QRect whole = m_surface.rect();
        // The themed look draws a group box frame whatever the BorderStyle is.
        if (m_themed) {
            QStyleOptionFrame frame;
            frame.initFrom(&m_control);
            frame.rect = whole;
            frame.state = QStyle::State_Enabled;
            m_style->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter);
            return;
        }
        // Soft 3D gives one sunken line and normal 3D gives two; single and double lines use
        // BorderColor, and other styles draw no border.
        switch (m_control.BorderStyle()) {
        case bsSoft3D:
            drawFrame3D(painter, whole, colour(kButtonShadow), colour(k3DHighlight), std::nullopt);
            break;
        case bsNormal3D:
            drawFrame3D(painter, whole, colour(kButtonShadow), colour(k3DHighlight), std::nullopt);
            drawFrame3D(painter, shrunk(whole, 1), colour(k3DDarkShadow), colour(kButtonFace),
                        std::nullopt);
            break;
        case bsSingleLine:
        case bsDoubleLine: {
            const QColor line = colour(m_control.BorderColor());
            drawFrame3D(painter, whole, line, line, std::nullopt);
            if (m_control.BorderStyle() == bsDoubleLine)
                drawFrame3D(painter, shrunk(whole, 1), line, line, std::nullopt);
            break;
        }
        default:
            break;
        }
    }

    Listbar &m_control;
    QImage &m_surface;
    const QPalette m_palette;
    QStyle *m_style;
    const bool m_themed;
};

} // namespace

void paintListbar(Listbar &control, QImage &surface, std::int32_t &backColour) {
    // A null image paints nothing and leaves backColour unchanged.
    if (surface.isNull())
        return;
    ListbarPainter(control, surface).paint(backColour);
}

} // namespace PathwellControls
