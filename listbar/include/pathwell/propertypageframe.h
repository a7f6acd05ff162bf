#pragma once

#include <pathwell/pathwell_export.h>
#include <pathwell/propertypage.h>

#include <QDialog>
#include <QList>

#include <memory>

namespace PathwellControls {

class Listbar;

// A host's frame for property pages: one tab per page, and "OK", "Cancel" and "Apply". The
// pages are given the control when the frame is made. "Apply" is offered once a page reports
// a change and applies every page; "OK" applies and closes; "Cancel", Escape and the close
// box close without applying. However the frame closes, every page hears of it once.
class PATHWELL_EXPORT PropertyPageFrame : public QDialog {
    Q_OBJECT

public:
    // The frame takes the pages over.
    PropertyPageFrame(Listbar *control, const QList<PropertyPage *> &pages,
                      QWidget *parent = nullptr);
    ~PropertyPageFrame() override;

    QList<PropertyPage *> pages() const;

    void done(int result) override;

private:
    void apply();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace PathwellControls
