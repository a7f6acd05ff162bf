/*
 * Builds the designer window: a Listbar loaded from a saved bag inside an outline, with spin boxes
 * for its size, fields for its font, and buttons to open its property pages and to save. Every
 * edit goes straight to the control, and currentDesign serialises its size and properties on
 * demand. m_savedStream holds the bytes as loaded or last saved; closing compares the current
 * bytes against it to decide whether to ask about saving, and save refreshes it only on success.
 */
#include "designerwindow.h"

#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>
#include <pathwell/listbarpages.h>
#include <pathwell/pagedialogs.h>
#include <pathwell/propertypageframe.h>

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace PathwellControls {

namespace {

// The size a new design starts at, in pixels.
constexpr QSize kNewDesignSize(120, 360);
// Upper bound for the width and height spin boxes, in pixels.
constexpr int kLargestSide = 4000;

} // namespace

std::optional<PropertyBag> DesignerWindow::readDesign(const QString &fileName, QString *error) {
    const QFileInfo info(fileName);
    // A missing file is a new design, given as an empty bag rather than as an error.
    if (!info.exists())
        return PropertyBag();
    // error must point somewhere for each failing case below; a successful read leaves it
    // untouched.
    if (info.isDir()) {
        *error = tr("it is a folder, not a saved design");
        return std::nullopt;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("the file could not be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    QString faults;
    PropertyBag bag = BagStream::fromBytes(file.readAll(), &faults);
    // Any fault rejects the file, even when part of it was read.
    if (!faults.isEmpty()) {
        *error = tr("the file does not hold a saved Listbar design:\n%1").arg(faults);
        return std::nullopt;
    }
    return bag;
}

DesignerWindow::DesignerWindow(const QString &fileName, const PropertyBag &saved, QWidget *parent)
    : QMainWindow(parent), m_fileName(fileName) {
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *layout = new QHBoxLayout(central);

    // A line around the control shows its extent even while it is empty.
    auto *outline = new QFrame(central);
    outline->setFrameShape(QFrame::Box);
    auto *outlineLayout = new QVBoxLayout(outline);
    // A 1-pixel margin keeps the box line clear of the control.
    outlineLayout->setContentsMargins(1, 1, 1, 1);
    m_control = new Listbar(outline);
    outlineLayout->addWidget(m_control);
    m_control->setObjectName(QStringLiteral("Listbar1"));
    m_control->setAccessibleName(tr("Listbar being designed"));
    // A design yet to be made keeps the state of a newly placed control; reading an empty bag
    // would give it the saved defaults instead, such as no border.
    if (!saved.entries().isEmpty())
        m_control->ReadProperties(saved);
    // When the bag holds no usable extent the size comes out empty and kNewDesignSize is used.
    const QSize savedSize = Listbar::SavedSize(saved);
    m_control->setFixedSize(savedSize.isEmpty() ? kNewDesignSize : savedSize);
    layout->addWidget(outline, 0, Qt::AlignTop);

    auto *side = new QVBoxLayout;
    layout->addLayout(side);
    auto *sizes = new QFormLayout;
    side->addLayout(sizes);
    m_width = new QSpinBox(central);
    m_height = new QSpinBox(central);
    // Each side runs from 1 to kLargestSide pixels.
    for (QSpinBox *box : {m_width, m_height})
        box->setRange(1, kLargestSide);
    m_width->setObjectName(QStringLiteral("spnWidth"));
    m_height->setObjectName(QStringLiteral("spnHeight"));
    // Set before the valueChanged connections below, so filling the boxes does not resize the
    // control again.
    m_width->setValue(m_control->width());
    m_height->setValue(m_control->height());
    sizes->addRow(tr("&Width:"), m_width);
    sizes->addRow(tr("&Height:"), m_height);
    // The control's font, which a host would otherwise give it as its own.
    auto *fontName = new QLineEdit(m_control->Font().family(), central);
    fontName->setObjectName(QStringLiteral("txtFontName"));
    auto *fontSize = new QDoubleSpinBox(central);
    fontSize->setObjectName(QStringLiteral("spnFontSize"));
    fontSize->setRange(1, 72);
    fontSize->setDecimals(2);
    fontSize->setSingleStep(0.25);
    fontSize->setValue(m_control->Font().pointSizeF());
    sizes->addRow(tr("&Font:"), fontName);
    sizes->addRow(tr("Font si&ze:"), fontSize);
    // A blank name keeps the current family; the size is always applied, then the control is
    // redrawn so the change shows at once.
    const auto applyFont = [this, fontName, fontSize] {
        QFont font = m_control->Font();
        if (!fontName->text().trimmed().isEmpty())
            font.setFamily(fontName->text().trimmed());
        font.setPointSizeF(fontSize->value());
        m_control->setFont(font);
        m_control->Redraw();
    };
    connect(fontName, &QLineEdit::editingFinished, this, applyFont);
    // The name applies when editing finishes, the size on every step.
    connect(fontSize, &QDoubleSpinBox::valueChanged, this, applyFont);
    connect(m_width, &QSpinBox::valueChanged, this,
            [this](int width) { m_control->setFixedWidth(width); });
    connect(m_height, &QSpinBox::valueChanged, this,
            [this](int height) { m_control->setFixedHeight(height); });

    auto *properties = new QPushButton(tr("&Properties..."), central);
    properties->setObjectName(QStringLiteral("cmdProperties"));
    connect(properties, &QPushButton::clicked, this, &DesignerWindow::showPropertyPages);
    auto *saveButton = new QPushButton(tr("&Save"), central);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    saveButton->setShortcut(QKeySequence::Save);
    connect(saveButton, &QPushButton::clicked, this, &DesignerWindow::save);
    side->addWidget(properties);
    side->addWidget(saveButton);
    side->addStretch();

    // Taken last, once the control holds its loaded state and size, so opening and closing without
    // edits asks nothing.
    m_savedStream = BagStream::toBytes(currentDesign());
    updateTitle();
}

DesignerWindow::~DesignerWindow() = default;

PropertyBag DesignerWindow::currentDesign() {
    PropertyBag bag;
    // Size first, then properties, in the same order every time, so two designs can be compared
    // byte for byte.
    Listbar::WriteSavedSize(bag, m_control->size());
    m_control->WriteProperties(bag);
    return bag;
}

void DesignerWindow::updateTitle() {
    setWindowTitle(tr("%1 - Pathwell Designer").arg(QFileInfo(m_fileName).fileName()));
}

bool DesignerWindow::save() {
    // A key typed on an open page counts once the pages are applied.
    if (m_pages) {
        for (PropertyPage *page : m_pages->pages())
            page->applyChanges();
    }
    const PropertyBag design = currentDesign();
    QString error;
    if (!BagStream::save(design, m_fileName, &error)) {
        pageDialogs().ask(this, QMessageBox::Critical,
                          tr("The design could not be saved to '%1': %2. The file was left as "
                             "it was.")
                              .arg(m_fileName, error),
                          QMessageBox::Ok);
        return false;
    }
    // Moves on only after a successful save, so a failed one still counts as unsaved when closing.
    m_savedStream = BagStream::toBytes(design);
    return true;
}

void DesignerWindow::showPropertyPages() {
    // m_pages goes null once the frame closes, because the frame deletes itself on close, so an
    // open frame is brought forward and a closed one is built anew.
    if (m_pages) {
        m_pages->raise();
        m_pages->activateWindow();
        return;
    }
    m_pages = new PropertyPageFrame(m_control, createListbarPages(nullptr), this);
    m_pages->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the control, so that every change can be watched as it is made.
    m_pages->move(frameGeometry().topRight() + QPoint(8, 0));
    m_pages->show();
}

void DesignerWindow::closeEvent(QCloseEvent *event) {
    // Nothing has changed since loading or the last save, so the window closes without asking.
    if (BagStream::toBytes(currentDesign()) == m_savedStream) {
        event->accept();
        return;
    }
    const auto answer = pageDialogs().ask(this, QMessageBox::Question,
                                          tr("Save the changes to '%1'?").arg(m_fileName),
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No closes without saving, Yes closes only when the save succeeds, and Cancel or a failed
    // save keeps the window open.
    if (answer == QMessageBox::No || (answer == QMessageBox::Yes && save()))
        event->accept();
    else
        event->ignore();
}

} // namespace PathwellControls
