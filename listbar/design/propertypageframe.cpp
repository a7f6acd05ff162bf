/*
 * Shows a set of property pages for one Listbar control as tabs in a modal dialog, above OK,
 * Cancel and Apply buttons. Every page's changed signal enables Apply. Apply, and OK as the dialog
 * closes, have every page apply its changes, and Apply is then disabled again. Every way of
 * closing passes through done, which applies on accept and closes each page once.
 */
#include <pathwell/propertypageframe.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace PathwellControls {

struct PropertyPageFrame::Private {
    QList<PropertyPage *> pages;
    QTabWidget *tabs = nullptr;
    QPushButton *applyButton = nullptr;
    // Set by the first call to done, so that pages are applied and closed at most once however
    // often done runs.
    bool closed = false;
};

PropertyPageFrame::PropertyPageFrame(Listbar *control, const QList<PropertyPage *> &pages,
                                     QWidget *parent)
    : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("PropertyPageFrame"));
    setWindowTitle(tr("Property Pages"));
    d->pages = pages;

    auto *layout = new QVBoxLayout(this);
    d->tabs = new QTabWidget(this);
    d->tabs->setObjectName(QStringLiteral("tabPages"));
    layout->addWidget(d->tabs);
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    d->applyButton = buttons->button(QDialogButtonBox::Apply);
    d->applyButton->setObjectName(QStringLiteral("cmdApply"));
    // Stays disabled until some page emits changed, and apply disables it again.
    d->applyButton->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(d->applyButton, &QPushButton::clicked, this, &PropertyPageFrame::apply);

    for (PropertyPage *page : pages) {
        d->tabs->addTab(page, page->caption());
        connect(page, &PropertyPage::changed, this, [this] { d->applyButton->setEnabled(true); });
    }
    // The pages are connected before they are given the control, so a page that emits changed
    // while loading it enables Apply.
    for (PropertyPage *page : pages)
        page->selectControl(control);
}

PropertyPageFrame::~PropertyPageFrame() = default;

QList<PropertyPage *> PropertyPageFrame::pages() const {
    return d->pages;
}

void PropertyPageFrame::apply() {
    for (PropertyPage *page : d->pages)
        page->applyChanges();
    d->applyButton->setEnabled(false);
}

void PropertyPageFrame::done(int result) {
    if (!d->closed) {
        // Only OK applies before the pages are closed; Cancel and closing the window discard
        // unapplied edits.
        if (result == QDialog::Accepted)
            apply();
        d->closed = true;
        for (PropertyPage *page : d->pages)
            page->closePage();
    }
    // Runs on every call, so the dialog still finishes after the pages are already closed.
    QDialog::done(result);
}

} // namespace PathwellControls
