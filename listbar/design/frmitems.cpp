/*
 * A dialog that edits the items of a Group. fillList lists each item with its position, and
 * choosing an entry loads that item into the property rows. Text and the three true/false options
 * write back at once, key and image references when their box is left, and both image boxes once
 * more when the dialog closes. loading keeps the row signals from writing back while loadItem
 * fills them, and item is reset when no entry can be selected.
 */
#include <pathwell/frmitems.h>

#include "propertyrows.h"
#include "ui_frmitems.h"

namespace PathwellControls {

namespace {

// An empty box means no image, kept as the 16-bit -1 a new item has; any other text is an
// image key, or a position given as digits.
QVariant imageReference(const QString &text) {
    // Example: an empty box stores qint16 -1, while "3" or "open" stays a string.
    if (text.isEmpty())
        return QVariant::fromValue<qint16>(-1);
    return text;
}

} // namespace

struct frmItems::Private {
    // Each row pairs two radio buttons with an Item getter and setter, so loadItem and the
    // constructor handle all three properties in one loop.
    struct OptionRow {
        QRadioButton *falseOption;
        QRadioButton *trueOption;
        bool (Item::*read)() const;
        void (Item::*write)(bool);
    };

    Ui::frmItems ui;
    std::shared_ptr<PathwellControls::Group> group;
    // The item shown in the rows.
    std::shared_ptr<PathwellControls::Item> item;
    // Set while the rows are filled from the item, so that filling writes nothing back.
    bool loading = false;
    QList<OptionRow> optionRows;

    void fillList();
    void selectEntry(int row);
    void entryChosen(int row);
    void loadItem();
    void writeImageBoxes();
    std::shared_ptr<Items> items() const { return group ? group->Items() : nullptr; }
};

void frmItems::Private::fillList() {
    // The blocker stops clear and addItem from firing currentRowChanged, and with it entryChosen,
    // part way through the rebuild.
    const QSignalBlocker quiet(ui.lstItems);
    ui.lstItems->clear();
    if (!items())
        return;
    // Positions count from 1; entryChosen reads each entry's Qt::UserRole data back as the
    // position it passes to Items()->Item.
    std::int32_t position = 0;
    for (const auto &member : items()->NewEnum())
        ui.lstItems->addItem(positionedEntry(++position, member->Text()));
}

// Selecting an entry does what clicking it does; with no entry to select, no item is shown.
void frmItems::Private::selectEntry(int row) {
    {
        // Blocked so that entryChosen runs once, below, and not also from currentRowChanged.
        const QSignalBlocker quiet(ui.lstItems);
        ui.lstItems->setCurrentRow(row);
    }
    // A row past the end, such as -1 in an empty list, leaves no current row.
    if (ui.lstItems->currentRow() < 0) {
        item.reset();
        ui.fraProperties->setEnabled(false);
        return;
    }
    entryChosen(ui.lstItems->currentRow());
}

void frmItems::Private::entryChosen(int row) {
    const QListWidgetItem *entry = ui.lstItems->item(row);
    if (!entry || !items())
        return;
    // If the lookup finds nothing, the item shown before stays.
    if (auto chosen = items()->Item(entry->data(Qt::UserRole).toInt())) {
        item = std::move(chosen);
        loadItem();
    }
}

void frmItems::Private::loadItem() {
    // Without this flag, setting the text and checking the options would fire their handlers and
    // write the same values back.
    loading = true;
    ui.txtText->setPlainText(withPlainLineBreaks(item->Text()));
    for (const OptionRow &row : optionRows) {
        const bool on = (item.get()->*row.read)();
        (on ? row.trueOption : row.falseOption)->setChecked(true);
    }
    ui.txtKey->setText(item->Key());
    ui.txtLargeImage->setText(item->LargeImage().toString());
    ui.txtSmallImage->setText(item->SmallImage().toString());
    loading = false;
    ui.fraProperties->setEnabled(true);
}

void frmItems::Private::writeImageBoxes() {
    if (!item)
        return;
    item->setLargeImage(imageReference(ui.txtLargeImage->text()));
    item->setSmallImage(imageReference(ui.txtSmallImage->text()));
}

frmItems::frmItems(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      d(std::make_unique<Private>()) {
    d->ui.setupUi(this);
    dressPropertyRows(d->ui.fraProperties, d->ui.gridProperties);
    d->ui.fraProperties->setEnabled(false);

    d->optionRows = {
        {d->ui.optEnabledFalse, d->ui.optEnabledTrue, &Item::Enabled, &Item::setEnabled},
        {d->ui.optCheckedFalse, d->ui.optCheckedTrue, &Item::Checked, &Item::setChecked},
        {d->ui.optVisibleFalse, d->ui.optVisibleTrue, &Item::Visible, &Item::setVisible},
    };
    for (const Private::OptionRow &row : d->optionRows) {
        // Only the true option is connected; the value it toggles to is written as the property.
        connect(row.trueOption, &QRadioButton::toggled, this, [this, row](bool on) {
            if (!d->loading && d->item)
                (d->item.get()->*row.write)(on);
        });
    }

    connect(d->ui.lstItems, &QListWidget::currentRowChanged, this,
            [this](int row) { d->entryChosen(row); });
    connect(d->ui.lstItems, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *entry) { d->entryChosen(d->ui.lstItems->row(entry)); });
    connect(d->ui.cmdAdd, &QPushButton::clicked, this, [this] {
        if (!d->items())
            return;
        d->items()->Add(QStringLiteral("New Item"), QString());
        d->fillList();
        // Selects the last entry of the rebuilt list.
        d->selectEntry(d->ui.lstItems->count() - 1);
    });
    connect(d->ui.cmdRemove, &QPushButton::clicked, this, [this] {
        if (!d->items())
            return;
        // With no current entry nothing is removed, though the list is still rebuilt.
        if (const QListWidgetItem *entry = d->ui.lstItems->currentItem())
            d->items()->Remove(entry->data(Qt::UserRole).toInt());
        d->fillList();
        // Once the last item is gone, the row is -1 and no item is shown.
        d->selectEntry(d->ui.lstItems->count() - 1);
    });
    connect(d->ui.cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    connect(d->ui.txtText, &QPlainTextEdit::textChanged, this, [this] {
        // The text is written on every change, with Windows line breaks; the list shows it only
        // after the box is left.
        if (!d->loading && d->item)
            d->item->setText(withWindowsLineBreaks(d->ui.txtText->toPlainText()));
    });
    whenLeaving(d->ui.txtText, [this] {
        if (!d->item || !d->items())
            return;
        d->fillList();
        // IndexOf's position turns into a list row by subtracting one, e.g. position 3 selects row
        // 2, so the edited item stays selected.
        d->selectEntry(d->items()->IndexOf(d->item) - 1);
    });
    whenLeaving(d->ui.txtKey, [this] {
        if (d->item)
            d->item->setKey(d->ui.txtKey->text());
    });
    whenLeaving(d->ui.txtLargeImage, [this] {
        if (d->item)
            d->item->setLargeImage(imageReference(d->ui.txtLargeImage->text()));
    });
    whenLeaving(d->ui.txtSmallImage, [this] {
        if (d->item)
            d->item->setSmallImage(imageReference(d->ui.txtSmallImage->text()));
    });
}

frmItems::~frmItems() = default;

std::shared_ptr<Group> frmItems::Group() const {
    return d->group;
}

void frmItems::setGroup(std::shared_ptr<PathwellControls::Group> group) {
    d->group = std::move(group);
    d->fillList();
    // An empty group leaves no entry at row 0, so no item is shown.
    d->selectEntry(0);
}

void frmItems::done(int result) {
    // Whatever the result, images typed but not yet left still reach the item.
    d->writeImageBoxes();
    QDialog::done(result);
}

} // namespace PathwellControls
