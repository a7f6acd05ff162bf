#pragma once

#include <pathwell/cimagelist.h>
#include <pathwell/enums.h>
#include <pathwell/group.h>
#include <pathwell/groups.h>
#include <pathwell/isubclass.h>
#include <pathwell/item.h>
#include <pathwell/pathwell_export.h>
#include <pathwell/propertybag.h>
#include <pathwell/scrollbutton.h>

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace PathwellControls {

// A vertical navigation bar: a stack of group headers, one group open and showing its
// items. Every state change redraws the whole control into an off-screen image, which the
// widget then shows. Writing a saved property tells the host through the property-changed
// callback, so that the host saves its design data again.
//
// The pointer lights headers, items and scroll buttons; the left button opens a group on
// its press and clicks an item on its release; the right button raises RightClick. The
// keyboard reaches the same headers and items: Tab gives the control focus, Up and Down move
// the highlight, Enter or Space does what a click there does.
class PATHWELL_EXPORT Listbar : public QWidget, public ISubclass {
    Q_OBJECT
    // The whole content as a property bag stream in Base64, so that a form file can carry it.
    Q_PROPERTY(QByteArray propertyStream READ propertyStream WRITE setPropertyStream)

public:
    using PropertyChangedCallback = std::function<void(const QString &propertyName)>;

    explicit Listbar(QWidget *parent = nullptr);
    ~Listbar() override;

    // Both image lists are made, empty, on first use; replacing one marks it, no repaint.
    std::shared_ptr<cImageList> LargeImages();
    void setLargeImages(std::shared_ptr<cImageList> images);
    std::shared_ptr<cImageList> SmallImages();
    void setSmallImages(std::shared_ptr<cImageList> images);
    bool UseXPThemes() const;
    void setUseXPThemes(bool useThemes);
    std::int16_t Groupheight() const;
    void setGroupheight(std::int16_t pixels);
    std::int32_t BorderColor() const;
    void setBorderColor(std::int32_t colour);
    ListbarBorderStyles BorderStyle() const;
    void setBorderStyle(ListbarBorderStyles style);
    // The open group, 1-based. Written without a range test: a position outside the groups
    // leaves no group open.
    std::int16_t ActiveGroup() const;
    void setActiveGroup(std::int16_t position);
    // Made on first use; replacing the collection neither repaints nor marks.
    std::shared_ptr<PathwellControls::Groups> Groups();
    void setGroups(std::shared_ptr<PathwellControls::Groups> groups);
    // Shows the library's about window modally.
    void About();
    // Unlike QWidget::setFont, these also mark the saved property.
    QFont Font() const;
    void setFont(const QFont &font);
    bool Enabled() const;
    void setEnabled(bool enabled);
    // Marks "Groups", for editors that changed groups or items.
    void PropChanged();
    void Redraw();
    // The buttons that scroll the open group, made on first use with their directions.
    ScrollButton &UpButton();
    ScrollButton &DownButton();
    // A completed click on a scroll button: the open group's items move by the height of its
    // first item, towards their start for the up button. A group without items stays put.
    void ScrollButtonClicked(const ScrollButton &button);
    // What a left click on a header does: a group other than the open one opens, both start
    // scrolled to the top, and ClickedGroup is raised.
    void OpenGroupAsClicked(const std::shared_ptr<Group> &group);
    // What a completed click on an item does: ItemClicked is raised, then the control repaints.
    void ClickItem(const std::shared_ptr<Item> &item);
    // The handle of the off-screen image the control draws into.
    std::int32_t hdc() const;

    void setPropertyChangedCallback(PropertyChangedCallback callback);

    // The control hears of the pointer leaving it through the event-filter registry; the
    // window always handles the event first, whatever is written here.
    EMsgResponse MsgResponse() const override;
    void setMsgResponse(EMsgResponse response) override;
    std::int32_t WindowProc(QObject *window, QEvent *event) override;

    // Saves the whole content, groups, items and both image lists included, into the bag the
    // host keeps with its design data. Values equal to their defaults are left out.
    void WriteProperties(PropertyBag &bag);
    // Replaces the whole content by a saved one. A missing or unreadable value takes its
    // default, and nothing is reported.
    void ReadProperties(const PropertyBag &bag);
    // The size in pixels that the host saved with the content; empty when it saved none.
    static QSize SavedSize(const PropertyBag &bag);
    // Keeps the control's size in pixels with the content, as a host does.
    static void WriteSavedSize(PropertyBag &bag, QSize size);
    // The content saved into a bag of its own, as a Base64 stream.
    QByteArray propertyStream();
    // Loads such a stream; one that is not Base64 or does not load whole leaves the control
    // as it was.
    void setPropertyStream(const QByteArray &base64);

signals:
    void RightClick();
    void ClickedGroup(std::shared_ptr<PathwellControls::Group> group);
    void ItemClicked(std::shared_ptr<PathwellControls::Item> item);
    // Sent after every full redraw of the off-screen image.
    void Redrawn();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void markChanged(const QString &propertyName);
    std::shared_ptr<Group> openGroup();
    void bindScrollButtons();
    void scrollOpenGroup(const ScrollButton &button);

    // The input passes over groups, scroll buttons and items, in collection order.
    void pointerMoved(QPointF point);
    void groupMoveStep(const std::shared_ptr<Group> &group, QPointF point);
    void scrollButtonMoveStep(ScrollButton &button, QPointF point);
    void itemMoveStep(Item &item, QPointF point);
    void buttonPressed(Qt::MouseButton button);
    void buttonReleased();
    void pointerLeft();
    bool anyHeaderHot();

    // The keyboard's stops: every enabled header, the open group's reachable items after
    // its header.
    struct KeyboardStop {
        std::shared_ptr<Group> group;
        std::shared_ptr<Item> item;
        bool lit() const { return group ? group->Hot() : item->Hot(); }
    };
    QList<KeyboardStop> keyboardStops();
    void highlight(const KeyboardStop &stop);
    void activate(const KeyboardStop &stop);

    // What the surface is cleared with: the open group's colour once one was drawn.
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls

Q_DECLARE_METATYPE(std::shared_ptr<PathwellControls::Group>)
Q_DECLARE_METATYPE(std::shared_ptr<PathwellControls::Item>)
