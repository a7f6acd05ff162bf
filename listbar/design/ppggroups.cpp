/*
 * Property page that edits a listbar's groups: a list of the groups beside rows of radio buttons,
 * check boxes, colour swatches and text boxes for one chosen group. selectControl binds the page
 * to a control, fills the list and shows the control's active group. Choosing an entry makes that
 * group active on the control and loads its values into the rows. Each row writes straight back
 * into the group when the user changes it, except while loadGroup is filling the rows, which the
 * loading flag marks. Adding, removing and the items dialog go through the Groups collection and
 * then refill the list.
 */
#include <pathwell/ppggroups.h>

#include "propertyrows.h"
#include "src/colours.h"
#include "ui_ppggroups.h"

#include <pathwell/frmitems.h>
#include <pathwell/groups.h>
#include <pathwell/listbar.h>
#include <pathwell/pagedialogs.h>

#include <QPointer>

#include <cmath>
#include <limits>
#include <optional>

namespace PathwellControls {

namespace {

// Text for the item count label: 0 gives "Empty", 1 gives "1 Item", 3 gives "3 Items".
QString itemCountText(std::int32_t count) {
    if (count == 0)
        return QStringLiteral("Empty");
    if (count == 1)
        return QStringLiteral("1 Item");
    return QString::number(count) + QStringLiteral(" Items");
}

// A font size typed as a number, made whole; nullopt when the text is no number or the number
// does not fit.
std::optional<std::int16_t> fontSizeFromText(const QString &text) {
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    // Rejects text that is not a number, and infinite or NaN values, which cannot be made whole.
    if (!isNumber || !std::isfinite(number))
        return std::nullopt;
    // Rounds to nearest in the default rounding mode, with ties to even: "12.5" gives 12 and
    // "12.6" gives 13.
    const double whole = std::nearbyint(number);
    // The range is checked in double before the cast, because casting an out-of-range double to
    // int16 is undefined; "40000" gives nullopt.
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

} // namespace

// Holds the page's widgets and the state behind them. The three row tables pair each widget with a
// Group getter and setter, so loading values and writing them back run as loops over the tables
// rather than one line per property.
struct ppgGroups::Private {
    // A yes/no property shown as two radio buttons. Only trueOption is connected in connectRows,
    // and its toggled value is what gets written.
    struct OptionRow {
        QRadioButton *falseOption;
        QRadioButton *trueOption;
        bool (Group::*read)() const;
        void (Group::*write)(bool);
    };
    struct CheckRow {
        QCheckBox *box;
        bool (Group::*read)() const;
        void (Group::*write)(bool);
    };
    // A colour property. The swatch shows the colour and chooser opens the colour dialog; the
    // values are the group's int32 colour values, not QColor.
    struct ColourRow {
        QLabel *swatch;
        QPushButton *chooser;
        std::int32_t (Group::*read)() const;
        void (Group::*write)(std::int32_t);
    };

    ppgGroups *page;
    Ui::ppgGroups ui;
    // A QPointer, so it becomes null if the control is destroyed while the page still exists.
    QPointer<Listbar> control;
    // The control's group collection; null while no control is bound.
    std::shared_ptr<PathwellControls::Groups> groups;
    // The group shown in the rows.
    std::shared_ptr<Group> group;
    // Set while the rows are filled from the group, so that filling writes nothing back.
    bool loading = false;
    // Filled once by connectRows; loadGroup reads through the same tables.
    QList<OptionRow> optionRows;
    QList<CheckRow> checkRows;
    QList<ColourRow> colourRows;

    explicit Private(ppgGroups *owner) : page(owner) {}

    void connectRows();
    void fillList();
    void selectEntry(int row);
    void entryChosen(int row);
    void loadGroup(const std::shared_ptr<Group> &chosen);
    void showNoGroup();
    void showItemCount();
    void paintSwatch(const ColourRow &row, std::int32_t colour);
    void chooseColour(const ColourRow &row);
    void addGroup();
    void removeGroup();
    void editItems();
};

// Must run after setupUi, because the tables hold ui widget pointers, and before any loadGroup,
// which walks these tables.
void ppgGroups::Private::connectRows() {
    optionRows = {
        {ui.optEnabledFalse, ui.optEnabledTrue, &Group::Enabled, &Group::setEnabled},
        {ui.optItemButtonStyleFalse, ui.optItemButtonStyleTrue, &Group::ItemButtonStyle,
         &Group::setItemButtonStyle},
        {ui.optItemFlatStyleFalse, ui.optItemFlatStyleTrue, &Group::ItemFlatStyle,
         &Group::setItemFlatStyle},
        {ui.optUseSmallImagesFalse, ui.optUseSmallImagesTrue, &Group::UseSmallImages,
         &Group::setUseSmallImages},
    };
    checkRows = {
        {ui.chkFontBold, &Group::FontBold, &Group::setFontBold},
        {ui.chkFontItalic, &Group::FontItalic, &Group::setFontItalic},
        {ui.chkFontUnderline, &Group::FontUnderline, &Group::setFontUnderline},
        {ui.chkHotFontBold, &Group::HotFontBold, &Group::setHotFontBold},
        {ui.chkHotFontItalic, &Group::HotFontItalic, &Group::setHotFontItalic},
        {ui.chkHotFontUnderline, &Group::HotFontUnderline, &Group::setHotFontUnderline},
    };
    colourRows = {
        {ui.picForeColor, ui.cmdForeColor, &Group::ForeColor, &Group::setForeColor},
        {ui.picHotForeColor, ui.cmdHotForeColor, &Group::HotForeColor, &Group::setHotForeColor},
        {ui.picGroupBackColor, ui.cmdGroupBackColor, &Group::GroupBackColor,
         &Group::setGroupBackColor},
        {ui.picItemFlatBorderColor, ui.cmdItemFlatBorderColor, &Group::ItemFlatBorderColor,
         &Group::setItemFlatBorderColor},
        {ui.picItemForeColor, ui.cmdItemForeColor, &Group::ItemForeColor, &Group::setItemForeColor},
        {ui.picItemHotForeColor, ui.cmdItemHotForeColor, &Group::ItemHotForeColor,
         &Group::setItemHotForeColor},
        {ui.picItemHotBackColor, ui.cmdItemHotBackColor, &Group::ItemHotBackColor,
         &Group::setItemHotBackColor},
        {ui.picItemSelectedBackColor, ui.cmdItemSelectedBackColor, &Group::ItemSelectedBackColor,
         &Group::setItemSelectedBackColor},
    };

    for (const OptionRow &row : optionRows) {
        // row is captured by value, so each lambda keeps its own member pointers after the loop
        // ends. The loading check stops loadGroup's setChecked calls from writing the values just
        // read back into the group.
        QObject::connect(row.trueOption, &QRadioButton::toggled, page, [this, row](bool on) {
            if (!loading && group)
                (group.get()->*row.write)(on);
        });
    }
    for (const CheckRow &row : checkRows) {
        QObject::connect(row.box, &QCheckBox::toggled, page, [this, row](bool on) {
            if (!loading && group)
                (group.get()->*row.write)(on);
        });
    }
    for (const ColourRow &row : colourRows) {
        QObject::connect(row.chooser, &QPushButton::clicked, page,
                         [this, row] { chooseColour(row); });
    }
    // Each alignment button stands for one value rather than a true/false pair, so these buttons
    // get their own table.
    const QList<std::pair<QRadioButton *, GroupTextAlignment>> alignments = {
        {ui.optTextAlignLeft, gtaLeft},
        {ui.optTextAlignCenter, gtaCenter},
        {ui.optTextAlignRight, gtaRight},
    };
    for (const auto &[option, alignment] : alignments) {
        QObject::connect(option, &QRadioButton::toggled, page, [this, alignment](bool on) {
            // toggled(false) is ignored, so only a button that becomes checked writes an
            // alignment.
            if (on && !loading && group)
                group->setTextAlign(alignment);
        });
    }

    // textEdited fires only for user edits, not for setText in loadGroup, so no loading check is
    // needed here.
    QObject::connect(ui.txtText, &QLineEdit::textEdited, page, [this](const QString &text) {
        if (group)
            group->setText(text);
    });
    // When the box is left, the text is written again and the list refilled to show the new
    // caption. The same group is then selected again, so loadGroup returns early and the rows keep
    // what was typed.
    whenLeaving(ui.txtText, [this] {
        if (!group)
            return;
        group->setText(ui.txtText->text());
        fillList();
        // Rows are 0-based and IndexOf is taken minus one, so a group at index 3 goes back to row
        // 2.
        selectEntry(groups->IndexOf(group) - 1);
    });
    QObject::connect(ui.txtFontSize, &QLineEdit::textEdited, page, [this](const QString &text) {
        // Every keystroke that reads as a number is written at once; typing "12" first writes 1
        // and then 12.
        if (const auto points = fontSizeFromText(text); points && group)
            group->setFontSize(*points);
    });
    whenLeaving(ui.txtFontSize, [this] {
        // If the box is left holding text that is not a valid size, it is reset to the group's
        // stored size.
        if (group && !fontSizeFromText(ui.txtFontSize->text()))
            ui.txtFontSize->setText(QString::number(group->FontSize()));
    });
    // The key is written only when the box is left, not on each keystroke.
    whenLeaving(ui.txtKey, [this] {
        if (group)
            group->setKey(ui.txtKey->text());
    });
}

// Blocking signals keeps clear() and addItem from raising currentRowChanged, which would run
// entryChosen and change the control's active group.
void ppgGroups::Private::fillList() {
    const QSignalBlocker quiet(ui.lstGroups);
    ui.lstGroups->clear();
    if (!groups)
        return;
    std::int32_t position = 0;
    // The running position, counted from 1, goes with each entry; entryChosen reads a group
    // position from the entry's Qt::UserRole data.
    for (const auto &member : groups->NewEnum())
        ui.lstGroups->addItem(positionedEntry(++position, member->Text()));
}

// Selecting an entry does what clicking it does.
void ppgGroups::Private::selectEntry(int row) {
    {
        // Signals are blocked while the row moves, so entryChosen runs exactly once below, even
        // when the row does not change.
        const QSignalBlocker quiet(ui.lstGroups);
        ui.lstGroups->setCurrentRow(row);
    }
    // An out-of-range row, such as -1 on an empty list, gives no entry, and entryChosen returns
    // without doing anything.
    entryChosen(ui.lstGroups->currentRow());
}

// Runs for both currentRowChanged and itemClicked, so one click can call it twice. The second call
// ends in loadGroup's early return for the same group.
void ppgGroups::Private::entryChosen(int row) {
    const QListWidgetItem *entry = ui.lstGroups->item(row);
    if (!entry || !groups)
        return;
    // The group is picked by the entry's stored position, not by its row.
    const std::int32_t position = entry->data(Qt::UserRole).toInt();
    // Narrowed to int16, the type setActiveGroup takes.
    if (control)
        control->setActiveGroup(static_cast<std::int16_t>(position));
    loadGroup(groups->Item(position));
}

void ppgGroups::Private::loadGroup(const std::shared_ptr<Group> &chosen) {
    // Returning for the group already shown stops a re-selection from overwriting the rows.
    if (!chosen || chosen == group)
        return;
    group = chosen;
    // loading stays set until every row is filled, so the toggled handlers skip their writes.
    loading = true;
    ui.txtText->setText(group->Text());
    switch (group->TextAlign()) {
    case gtaLeft:
        ui.optTextAlignLeft->setChecked(true);
        break;
    case gtaRight:
        ui.optTextAlignRight->setChecked(true);
        break;
    // gtaCenter, and any value other than left or right, is shown as centred.
    default:
        ui.optTextAlignCenter->setChecked(true);
        break;
    }
    for (const OptionRow &row : optionRows) {
        const bool on = (group.get()->*row.read)();
        (on ? row.trueOption : row.falseOption)->setChecked(true);
    }
    for (const CheckRow &row : checkRows)
        row.box->setChecked((group.get()->*row.read)());
    ui.txtFontSize->setText(QString::number(group->FontSize()));
    for (const ColourRow &row : colourRows)
        paintSwatch(row, (group.get()->*row.read)());
    ui.txtKey->setText(group->Key());
    loading = false;
    // showItemCount needs group to be set, which it is by this point.
    showItemCount();
    ui.fraProperties->setEnabled(true);
}

// With no group to edit, the rows take no input that would go nowhere.
void ppgGroups::Private::showNoGroup() {
    // The row handlers and chooseColour check group and do nothing while it is null.
    group.reset();
    ui.fraProperties->setEnabled(false);
}

void ppgGroups::Private::showItemCount() {
    // Needs group to be set; loadGroup and editItems call this only after setting or checking it.
    ui.lblItemCount->setText(itemCountText(group->Items()->Count()));
}

void ppgGroups::Private::paintSwatch(const ColourRow &row, std::int32_t colour) {
    QPalette palette = row.swatch->palette();
    // translateColour resolves the stored value against the page palette. A result of -1 falls
    // back to the page's window colour.
    const std::int32_t plain = translateColour(colour, page->palette());
    palette.setColor(QPalette::Window,
                     plain == -1 ? page->palette().color(QPalette::Window) : toQColor(plain));
    row.swatch->setPalette(palette);
    // The swatch cannot be reached; its button tells the colour instead.
    row.chooser->setAccessibleDescription(palette.color(QPalette::Window).name());
}

void ppgGroups::Private::chooseColour(const ColourRow &row) {
    if (!group)
        return;
    // The dialog opens on the colour the swatch shows, which is the resolved colour rather than
    // the raw stored value.
    const QColor start = row.swatch->palette().color(QPalette::Window);
    const std::optional<QColor> chosen = pageDialogs().chooseColour(row.chooser, start);
    // group is checked again because the modal dialog runs an event loop, during which the group
    // may have been cleared.
    if (!chosen || !group)
        return;
    // The chosen RGB is turned into the group's colour value; the swatch is repainted from that
    // value and the value is written to the group.
    const std::int32_t colour = toColourValue(chosen->rgb());
    paintSwatch(row, colour);
    (group.get()->*row.write)(colour);
}

void ppgGroups::Private::addGroup() {
    if (!groups)
        return;
    // The new group is appended, so after the refill the last row is selected, which loads it and
    // makes it active on the control.
    groups->Add(QStringLiteral("New Group"));
    fillList();
    selectEntry(ui.lstGroups->count() - 1);
}

void ppgGroups::Private::removeGroup() {
    if (!groups)
        return;
    // Removes by the entry's stored position. With no current entry nothing is removed, but the
    // list is still refilled.
    if (const QListWidgetItem *entry = ui.lstGroups->currentItem())
        groups->Remove(entry->data(Qt::UserRole).toInt());
    fillList();
    // Removing the last group clears the rows; selectEntry(-1) below then finds no entry.
    if (groups->Count() == 0)
        showNoGroup();
    // After any removal, the last group becomes the one shown.
    selectEntry(ui.lstGroups->count() - 1);
}

void ppgGroups::Private::editItems() {
    if (!group)
        return;
    // The modal items dialog edits the group's items; the count label is refreshed once it closes.
    frmItems dialog(page);
    dialog.setGroup(group);
    dialog.exec();
    showItemCount();
}

ppgGroups::ppgGroups(QWidget *parent) : PropertyPage(parent), d(std::make_unique<Private>(this)) {
    // connectRows needs the widgets that setupUi creates. The property frame stays disabled until
    // a group is loaded.
    d->ui.setupUi(this);
    dressPropertyRows(d->ui.fraProperties, d->ui.gridProperties);
    d->connectRows();
    d->ui.fraProperties->setEnabled(false);

    // Both signals are connected: currentRowChanged covers keyboard moves, and itemClicked also
    // fires for a click on the row that is already current.
    connect(d->ui.lstGroups, &QListWidget::currentRowChanged, this,
            [this](int row) { d->entryChosen(row); });
    connect(d->ui.lstGroups, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *entry) { d->entryChosen(d->ui.lstGroups->row(entry)); });
    connect(d->ui.cmdAdd, &QPushButton::clicked, this, [this] { d->addGroup(); });
    connect(d->ui.cmdRemove, &QPushButton::clicked, this, [this] { d->removeGroup(); });
    connect(d->ui.cmdItems, &QPushButton::clicked, this, [this] { d->editItems(); });
}

ppgGroups::~ppgGroups() = default;

QString ppgGroups::caption() const {
    return QStringLiteral("Groups");
}

void ppgGroups::selectControl(Listbar *control) {
    // Rebinds the page to the given control, or to none when it is null. The rows are cleared, the
    // list refilled and the control's active group, counted from 1, selected.
    d->control = control;
    d->groups = control ? control->Groups() : nullptr;
    d->showNoGroup();
    d->fillList();
    if (control)
        d->selectEntry(control->ActiveGroup() - 1);
}

void ppgGroups::closePage() {
    // PropChanged is called only if the control still exists.
    if (d->control)
        d->control->PropChanged();
}

} // namespace PathwellControls
