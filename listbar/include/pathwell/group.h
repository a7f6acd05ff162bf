#pragma once

#include <pathwell/enums.h>
#include <pathwell/items.h>
#include <pathwell/listbarlayout.h>
#include <pathwell/pathwell_export.h>

#include <QString>

#include <cstdint>
#include <memory>

namespace PathwellControls {

class Listbar;

// A group header and its items. Writing a property repaints the control the group belongs
// to; the group never keeps that control alive.
class PATHWELL_EXPORT Group {
public:
    Group();
    ~Group();
    Group(const Group &) = delete;
    Group &operator=(const Group &) = delete;

    bool Enabled() const;
    void setEnabled(bool enabled);
    std::int32_t GroupBackColor() const;
    void setGroupBackColor(std::int32_t colour);
    bool HotFontUnderline() const;
    void setHotFontUnderline(bool underline);
    bool HotFontItalic() const;
    void setHotFontItalic(bool italic);
    bool HotFontBold() const;
    void setHotFontBold(bool bold);
    std::int16_t FontSize() const;
    void setFontSize(std::int16_t points);
    bool FontUnderline() const;
    void setFontUnderline(bool underline);
    bool FontItalic() const;
    void setFontItalic(bool italic);
    bool FontBold() const;
    void setFontBold(bool bold);
    std::int32_t ForeColor() const;
    void setForeColor(std::int32_t colour);
    std::int32_t HotForeColor() const;
    void setHotForeColor(std::int32_t colour);
    std::int32_t ItemSelectedBackColor() const;
    void setItemSelectedBackColor(std::int32_t colour);
    std::int32_t ItemHotForeColor() const;
    void setItemHotForeColor(std::int32_t colour);
    std::int32_t ItemHotBackColor() const;
    void setItemHotBackColor(std::int32_t colour);
    std::int32_t ItemForeColor() const;
    void setItemForeColor(std::int32_t colour);
    std::int32_t ItemFlatBorderColor() const;
    void setItemFlatBorderColor(std::int32_t colour);
    bool ItemButtonStyle() const;
    void setItemButtonStyle(bool buttonStyle);
    bool ItemFlatStyle() const;
    void setItemFlatStyle(bool flatStyle);
    bool UseSmallImages() const;
    // A change of the value scrolls the group back to its start; the value is copied to the
    // group's items and to the flag its Items collection gives new items.
    void setUseSmallImages(bool useSmallImages);
    // Made on first use; replacing the collection does not repaint.
    std::shared_ptr<PathwellControls::Items> Items();
    void setItems(std::shared_ptr<PathwellControls::Items> items);
    // Changing the key does not move the group within its collection.
    QString Key() const;
    void setKey(const QString &key);
    GroupTextAlignment TextAlign() const;
    void setTextAlign(GroupTextAlignment alignment);
    QString Text() const;
    void setText(const QString &text);

    // How far the items are scrolled, in pixels: 0 or negative.
    std::int16_t ScrollPos() const;
    void setScrollPos(std::int16_t pixels);

    // The header's place, set by each layout.
    PixelRect Geometry() const;
    void setGeometry(const PixelRect &geometry);
    // Whether the pointer is over the header.
    bool Hot() const;
    void setHot(bool hot);

    Listbar *owner() const;
    // Sets the back reference of the group and of its items collection.
    void setOwner(Listbar *owner);

private:
    template <typename T> void assignAndRepaint(T &field, const T &value);
    void repaint() const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls
