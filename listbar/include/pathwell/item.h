#pragma once

#include <pathwell/listbarlayout.h>
#include <pathwell/pathwell_export.h>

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

    bool Visible() const;
    void setVisible(bool visible);
    // Image references keep the type they were given: a position as a number or as digits,
    // or an image key. The default is the 16-bit integer -1, no image.
    QVariant SmallImage() const;
    void setSmallImage(const QVariant &image);
    QVariant LargeImage() const;
    void setLargeImage(const QVariant &image);
    bool Checked() const;
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);
    // Changing the key does not move the item within its collection.
    QString Key() const;
    void setKey(const QString &key);
    QString Text() const;
    void setText(const QString &text);

    // Whether the item is drawn with its small image; its group keeps this in step.
    bool UseSmallImages() const;
    void setUseSmallImages(bool useSmallImages);

    // The item's place, set by each layout of its group.
    PixelRect Geometry() const;
    void setGeometry(const PixelRect &geometry);
    // Whether the pointer is over the item, and whether a button is held down on it.
    bool Hot() const;
    void setHot(bool hot);
    bool Pressed() const;
    void setPressed(bool pressed);
    // The group that was open when the item was last painted.
    std::shared_ptr<Group> PaintedGroup() const;
    void setPaintedGroup(const std::shared_ptr<Group> &group);

    Listbar *owner() const;
    void setOwner(Listbar *owner);

private:
    template <typename T> void assignAndRepaint(T &field, const T &value);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls
