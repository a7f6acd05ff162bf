#pragma once

#include <pathwell/pathwell_export.h>
#include <pathwell/propertypage.h>

#include <memory>

namespace PathwellControls {

class cImageList;

// A page that fills one image list of the selected Listbar: it adds pictures from files,
// optionally keyed by file name, shows the list as a scrollable strip, selects, reorders,
// re-keys and removes images, clears the list and chooses the transparent colour for bitmaps.
// It works on the live list, and the control repaints after every change.
class PATHWELL_EXPORT ImageListPage : public PropertyPage {
    Q_OBJECT

public:
    ~ImageListPage() override;

    QString caption() const override;
    // Makes the list, of the page's image size at depth 24, when the control has none yet.
    void selectControl(Listbar *control) override;
    // Writes a key that was typed and not yet written.
    void applyChanges() override;

protected:
    using ImageListOf = std::shared_ptr<cImageList> (Listbar::*)();

    ImageListPage(const QString &caption, ImageListOf imageListOf, int imageSize, QWidget *parent);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// "Large Images": the control's LargeImages, 32 by 32 pixels when the page makes the list.
class PATHWELL_EXPORT ppgLargeImages : public ImageListPage {
    Q_OBJECT

public:
    explicit ppgLargeImages(QWidget *parent = nullptr);
};

// "Small Images": the control's SmallImages, 16 by 16 pixels when the page makes the list.
class PATHWELL_EXPORT ppgSmallImages : public ImageListPage {
    Q_OBJECT

public:
    explicit ppgSmallImages(QWidget *parent = nullptr);
};

} // namespace PathwellControls
