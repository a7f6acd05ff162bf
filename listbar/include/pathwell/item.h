#pragma once

#include <pathwell/listbarlayout.h>
#include <pathwell/pathwell_export.h>

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

namespace PathwellControls {

class Group;
class Listbar;

// One entry of a group: a picture with a caption. Writing a visible property repaints the
// control the item belongs to; the item never keeps that control alive.
class PATHWELL_EXPORT Item {
public:
    Item();
    ~Item();
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // Image references keep the type they were given: a position as a number or as digits,
    // or an image key. The default is the 16-bit integer -1, no image.
    QVariant SmallImage() const { return m_smallImage; }
    void setSmallImage(const QVariant &image);
    QVariant LargeImage() const { return m_largeImage; }
    void setLargeImage(const QVariant &image);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Changing the key does not move the item within its collection.
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString Text() const { return m_text; }
    void setText(const QString &text);

    // Whether the item is drawn with its small image; its group keeps this in step.
    bool UseSmallImages() const { return m_useSmallImages; }
    void setUseSmallImages(bool useSmallImages) { m_useSmallImages = useSmallImages; }

    // The item's place, set by each layout of its group.
    PixelRect Geometry() const { return m_geometry; }
    void setGeometry(const PixelRect &geometry) { m_geometry = geometry; }
    // Whether the pointer is over the item, and whether a button is held down on it.
    bool Hot() const { return m_hot; }
    void setHot(bool hot) { m_hot = hot; }
    bool Pressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    // The group that was open when the item was last painted.
    std::shared_ptr<Group> PaintedGroup() const { return m_paintedGroup.lock(); }
    void setPaintedGroup(const std::shared_ptr<Group> &group) { m_paintedGroup = group; }

    Listbar *owner() const;
    void setOwner(Listbar *owner);

private:
    template <typename T> void assignAndRepaint(T &field, const T &value);

    QPointer<Listbar> m_owner;
    QString m_text;
    QString m_key;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    QVariant m_smallImage;
    QVariant m_largeImage;
    bool m_useSmallImages = false;
    PixelRect m_geometry;
    bool m_hot = false;
    bool m_pressed = false;
    std::weak_ptr<Group> m_paintedGroup;
};

} // namespace PathwellControls
