#pragma once

#include <pathwell/group.h>
#include <pathwell/pathwell_export.h>

#include <QDialog>

#include <memory>

namespace PathwellControls {

// The "Items" dialog: adds, removes and edits the items of one group, writing every change
// to the live item at once.
class PATHWELL_EXPORT frmItems : public QDialog {
    Q_OBJECT

public:
    explicit frmItems(QWidget *parent = nullptr);
    ~frmItems() override;

    std::shared_ptr<PathwellControls::Group> Group() const;
    // Lists the group's items and shows the first one.
    void setGroup(std::shared_ptr<PathwellControls::Group> group);

    // However the dialog closes, the two image boxes are written once more.
    void done(int result) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls
