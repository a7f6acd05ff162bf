#pragma once

#include <pathwell/pathwell_export.h>
#include <pathwell/propertypage.h>

#include <memory>

namespace PathwellControls {

// The "Groups" page: adds, removes and edits the groups of the selected control. Every change
// is written to the live group at once, so the control repaints as the user types; selecting
// a group in the list also opens it in the control. Its items are edited in frmItems.
class PATHWELL_EXPORT ppgGroups : public PropertyPage {
    Q_OBJECT

public:
    explicit ppgGroups(QWidget *parent = nullptr);
    ~ppgGroups() override;

    QString caption() const override;
    void selectControl(Listbar *control) override;
    // Tells the control that its saved groups changed.
    void closePage() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls
