#pragma once

#include <pathwell/pathwell_export.h>

#include <QString>
#include <QWidget>

namespace PathwellControls {

class Listbar;

// A page of design-time settings for a Listbar, shown by a host's property-page frame. A page
// works on the live control: what the user changes is written to the control at once. The
// host raises the events below; a page that has something for Apply to do says so through
// changed().
class PATHWELL_EXPORT PropertyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The tab caption, e.g. "Groups".
    virtual QString caption() const = 0;
    // The host chose the control the page edits: the first control of its selection. The
    // control outlives the page's use of it; null means no control is selected.
    virtual void selectControl(Listbar *control) = 0;
    // The host applies the pages, through Apply or OK.
    virtual void applyChanges() {}
    // The host closes the pages, through OK or Cancel.
    virtual void closePage() {}

signals:
    // Something changed that the host's Apply button should offer to apply.
    void changed();
};

} // namespace PathwellControls
