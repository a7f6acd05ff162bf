/*
 * Runs the weigh-in ledger of one tournament kind. The constructor opens the sample tournament as
 * Data1 and the club's Members as Data2, binds the entry boxes, list and grid to them, and hands
 * add, cancel, save and delete to a RecordEditor. Edit, Save, Delete and Penalty go through this
 * window's own methods, which check the entries and keep the Total Weight label equal to Fish
 * Weight minus Penalty before the editor writes the record. totalStale_ tracks whether the weights
 * changed since the total was last worked out, so saveRecord can work it out again. An event
 * filter refuses closing while editing and answers clicks in an empty boat list.
 */
#include "LedgerWindow.h"

#include "LedgerWindows.h"
#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"
#include "frmConvert.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"

#include <QCloseEvent>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ledgers {

using platform::Icon;
using platform::services;

namespace {

// Shown by addPenalty when a box is empty; typing "0" is enough to pass the check.
const QString fishWeightMissing = QStringLiteral("Please enter the Fish Weight or type in \"0\".");
const QString penaltyMissing = QStringLiteral("Please enter the Penalty weight or type in \"0\".");

// Uses 15 significant digits in the 'g' form. Only when that form switches to an exponent is the
// value formatted again in fixed notation, with 14 minus the exponent decimals, and then stripped
// of trailing zeros and a bare point. For example, 0.00001 gives "1e-05"; the exponent is -5, so
// 19 decimals give "0.0000100000000000000", which is trimmed to "0.00001".
QString plainDecimal(double value) {
    value += 0.0; // no "-0"
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // For 1e20 the exponent is 20, so max(0, -6) asks for no decimals, and the text has no
        // point to trim.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        text = QString::number(value, 'f', std::max(0, 14 - exponent));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    // QString::number always writes '.', so the point is swapped for the user's decimal point. The
    // text then matches what totalWeightText parses with the same locale.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Base is the role that line edits and text edits paint their input area with, so this recolours
// only the area where text is typed.
void setBackground(QWidget *box, const QColor &colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

// Both texts are trimmed and parsed with the default QLocale. In a locale with a ',' decimal,
// "12,5" and "1" give "11,5". An empty or non-numeric text on either side gives an empty string,
// which callers treat as "not numbers".
QString totalWeightText(const QString &fishWeight, const QString &penalty) {
    const QLocale locale;
    bool weightIsNumber = false;
    bool penaltyIsNumber = false;
    const double weight = locale.toDouble(fishWeight.trimmed(), &weightIsNumber);
    const double deducted = locale.toDouble(penalty.trimmed(), &penaltyIsNumber);
    if (!weightIsNumber || !penaltyIsNumber)
        return {};
    return plainDecimal(weight - deducted);
}

// Data1's initialiser reads kind_, which works because kind_ is declared before Data1. Data1
// starts on the sample file in the kind's folder; showTournament later swaps in the chosen
// tournament.
LedgerWindow::LedgerWindow(Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window), kind_(tournamentKind(kind)),
      Data1(new data::RecordSource(kindFolderPath(kind_) + QLatin1Char('/') + sampleFileName,
                                   QStringLiteral("Tournament"), this)),
      Data2(club::openClubSource(this, "Data2", QStringLiteral("Members"))) {
    setupUi(this);
    setObjectName(kind_.ledgerName);
    setWindowTitle(kind_.ledgerCaption);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->open();
    // Stays until showTournament replaces it with the opened file's name.
    lblHeader->setText(QStringLiteral("01-01-04"));

    // Kinds without boats hide the boat number and co-angler controls. DBCombo1 then serves the
    // Angler field, because control() maps both Boater and Angler to it.
    const bool boats = kind_.format.hasBoatAndCoAngler;
    for (QWidget *boatOnly : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Text1),
                              static_cast<QWidget *>(Label3), static_cast<QWidget *>(DBCombo2)})
        boatOnly->setVisible(boats);
    if (!boats) {
        Label2->setText(QStringLiteral("Angler:"));
        DBList1->setAccessibleName(QStringLiteral("Angler list"));
    }
    // Label10 is the notice the editor shows; addPenalty hides it once the total is computed.
    QPalette hint = Label10->palette();
    hint.setColor(QPalette::Window, Qt::yellow);
    Label10->setPalette(hint);
    // The boat list appears only through cmdBoat. The filter on its viewport lets eventFilter
    // catch a click when the list is empty.
    DBList1->hide();
    DBList1->viewport()->installEventFilter(this);

    bindControls();
    connectCommands();
    editor_->showBrowsing();
    forms::layOutAndCentre(this);
}

// Maps a field name to its widget by exact, case-sensitive match, and returns null for any other
// name. Boater and Angler share DBCombo1, since a kind's format uses one or the other.
QWidget *LedgerWindow::control(const QString &field) const {
    const std::pair<const char *, QWidget *> controls[] = {
        {"Boat #", Text1},       {"Boater", DBCombo1},      {"Angler", DBCombo1},
        {"Co-Angler", DBCombo2}, {"Total Weight", Label12}, {"Big Fish", Text6},
        {"Fish Weight", Text7},  {"Fish Weighed", Text4},   {"Penalty", Text3},
        {"Remarks", Text2},
    };
    for (const auto &[name, widget] : controls) {
        if (field == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

// Each field of the kind's format is bound, by its name, to the control that control() returns for
// it. Both combos list the members' Name. The boat list shows Data1's listField, and the grid
// shows every row of Data1.
void LedgerWindow::bindControls() {
    for (const data::Field &field : kind_.format.fields)
        dynamic_cast<data::BoundControl *>(control(field.name))->bindTo(Data1, field.name);
    DBCombo1->setRowSource(Data2, QStringLiteral("Name"));
    DBCombo2->setRowSource(Data2, QStringLiteral("Name"));
    DBList1->setRowSource(Data1, kind_.format.listField);
    MSFlexGrid1->setRecordSource(Data1);
    setColumnWidths();
}

// The editor gets every field box except Total Weight. That value sits in a label and is written
// by saveRecord itself. The delete question is built only when asked for, from the current text of
// the kind's chosen field.
void LedgerWindow::connectCommands() {
    forms::EditorTexts texts;
    texts.refusalName = QStringLiteral("contestant");
    texts.deleteQuestion = [this] {
        return kind_.format.deleteQuestionStart +
               forms::boxText(control(kind_.format.deleteQuestionField)) + QStringLiteral(" ?");
    };
    // Created after bindControls; the constructor calls showBrowsing on it once this method
    // returns.
    editor_ = new forms::RecordEditor(Data1, texts, this);
    QList<QWidget *> boxes;
    for (const data::Field &field : kind_.format.fields) {
        if (field.name != QLatin1String("Total Weight"))
            boxes << control(field.name);
    }
    editor_->setBoxes(boxes);
    editor_->setNotice(Label10);
    editor_->setButtons({.add = cmdAdd, .cancel = cmdCancel});
    editor_->setLockedWhileEditing({cmdEdit, cmdDelete, cmdBoat, Frame3});
    editor_->setDeleteWithoutMoves(true);
    // A new record starts with "None" remarks and zero weights. Marking the total stale means Save
    // computes it even when Penalty was never clicked: a fish weight of 12.5 typed alone is saved
    // with the total "12.5".
    editor_->afterAdd = [this] {
        Text2->setPlainText(QStringLiteral("None"));
        for (QLineEdit *weight : {Text3, Text4, Text6, Text7})
            weight->setText(QStringLiteral("0"));
        Label12->setText(QStringLiteral("0.0"));
        totalStale_ = true;
    };
    // Refreshing reloads Data1, so the grid and boat list show the row just stored.
    editor_->afterSave = {[this] { Data1->Refresh(); }};
    // The record after the deleted one becomes current; after the last one the
    // ledger is read again.
    editor_->afterDelete = {[this] {
        Data1->MoveNext();
        if (Data1->isEOF()) {
            Data1->MovePrevious();
            Data1->Refresh();
        }
    }};
    // The editor's editing flag drives which buttons are enabled and how the boxes look, through
    // showEditingState.
    connect(editor_, &forms::RecordEditor::editingChanged, this, &LedgerWindow::showEditingState);
    // Close refusals are this window's own, with their message.
    installEventFilter(this);

    using platform::handler;
    // Edit, Save, Delete and Penalty run this window's methods, so its own checks and total
    // handling come before the editor acts.
    connect(cmdEdit, &QPushButton::clicked, this, handler([this] { editRecord(); }));
    connect(cmdSave, &QPushButton::clicked, this, handler([this] { saveRecord(); }));
    connect(cmdDelete, &QPushButton::clicked, this, handler([this] { deleteRecord(); }));
    connect(cmdPenalty, &QPushButton::clicked, this, handler([this] { addPenalty(); }));
    // Raised so the list appears above the entry boxes it overlaps; a chosen entry reaches
    // chooseFromBoatList.
    connect(cmdBoat, &QPushButton::clicked, this, [this] {
        DBList1->show();
        DBList1->raise();
    });
    connect(DBList1, &widgets::DBList::entryChosen, this, [this](const data::Bookmark &chosen) {
        // The wrapped lambda is called at once, so capturing chosen by reference stays valid for
        // the whole call.
        handler([&] { chooseFromBoatList(chosen); })();
    });
    // Only Penalty (Text3) and Fish Weight (Text7) feed the total. They mark it stale only while
    // editing, so moving between records while browsing leaves the flag alone.
    for (QLineEdit *weight : {Text3, Text7}) {
        connect(weight, &QLineEdit::textChanged, this, [this] {
            if (editor_->isEditing())
                totalStale_ = true;
        });
    }
    connect(cmdCreatedb, &QPushButton::clicked, this,
            handler([this] { showCreationWindow(kind_.kind); }));
    connect(cmdSelect, &QPushButton::clicked, this,
            handler([this] { showSelectionWindow(kind_.kind); }));
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { services().help->showTopic(kind_.helpContext); });
    connect(cmdWinner, &QPushButton::clicked, this,
            [this] { rankBy(QStringLiteral("Total Weight")); });
    connect(cmdBigfish, &QPushButton::clicked, this,
            [this] { rankBy(QStringLiteral("Big Fish")); });
    connect(cmdReorder, &QPushButton::clicked, this, [this] { putInEntryOrder(); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { services().reports->preview(printRequest()); });
    connect(cmdConvert, &QPushButton::clicked, this, &showConverter);
}

// Returns the field's position in the kind's field list plus one, because column 0 is the fixed
// column. The third field gives column 3. A name missing from the list gives the column after the
// last field.
int LedgerWindow::gridColumn(const QString &field) const {
    const auto &fields = kind_.format.fields;
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const data::Field &each) { return each.name == field; });
    return int(found - fields.begin()) + 1; // after the fixed column
}

// A grid with fewer than two rows (header only) is left unsorted. After the descending sort, the
// cell of the ranked field in the current row is painted yellow.
void LedgerWindow::rankBy(const QString &field) {
    if (MSFlexGrid1->rows() < 2)
        return;
    MSFlexGrid1->setCol(gridColumn(field));
    MSFlexGrid1->sort(widgets::FlexGrid::Sort::GenericDescending);
    MSFlexGrid1->setCellBackColor(MSFlexGrid1->row(), MSFlexGrid1->col(), QColor(255, 255, 0));
    // The selection highlight would hide the mark; the current cell stays.
    MSFlexGrid1->clearSelection();
}

platform::ReportRequest LedgerWindow::printRequest() const {
    // The report reads the open tournament itself, so the grid's order never reaches it.
    return {.templatePath = platform::programPath(kind_.reportTemplate),
            .title = kind_.reportTitle,
            .recordSource = Data1};
}

// Column 1 shows the first field of the format; an ascending sort restores the entry order that
// rankBy changed.
void LedgerWindow::putInEntryOrder() {
    if (MSFlexGrid1->rows() < 2)
        return;
    MSFlexGrid1->setCol(1);
    MSFlexGrid1->sort(widgets::FlexGrid::Sort::GenericAscending);
}

// Column 0 takes the first width, the fixed column. Runs after binding and again each time
// showTournament swaps the recordset.
void LedgerWindow::setColumnWidths() {
    for (int column = 0; column < kind_.format.columnWidths.size(); ++column)
        MSFlexGrid1->setColWidth(column, kind_.format.columnWidths[column]);
}

// While editing, the six entry boxes take the Base colour of an open box; otherwise they take the
// Button colour. Save and Penalty are usable only while editing, and leaving edit mode also hides
// the boat list.
void LedgerWindow::showEditingState(bool editing) {
    cmdSave->setEnabled(editing);
    cmdPenalty->setEnabled(editing);
    for (QWidget *box : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2),
                         static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text4),
                         static_cast<QWidget *>(Text6), static_cast<QWidget *>(Text7)})
        setBackground(box, palette().color(editing ? QPalette::Base : QPalette::Button));
    if (!editing)
        DBList1->hide();
}

// Data1 takes ownership of the recordset. The column widths and the header then follow the newly
// shown tournament.
void LedgerWindow::showTournament(std::unique_ptr<data::Recordset> recordset,
                                  const QString &fileName) {
    Data1->setRecordset(std::move(recordset));
    setColumnWidths();
    lblHeader->setText(fileName);
}

// An empty ledger gets a message and stays in browse mode. Once editing starts, the stored total
// matches the stored weights, so the total is marked current until a weight box changes.
void LedgerWindow::editRecord() {
    if (Data1->RecordCount() == 0) {
        services().prompter->message(Icon::Exclamation,
                                     QStringLiteral("There are no records to be edited."));
        return;
    }
    editor_->edit();
    control(kind_.format.focusAfterEdit)->setFocus();
    totalStale_ = false;
}

// Each empty box is checked before parsing, so the message and the focus point at the box that is
// missing. With a fish weight of 12.5 and a penalty of 0.25, the label shows "12.25", and the
// notice and the Penalty button go away.
void LedgerWindow::addPenalty() {
    if (Text7->text().isEmpty()) {
        services().prompter->message(Icon::Exclamation, fishWeightMissing);
        Text7->setFocus();
        return;
    }
    if (Text3->text().isEmpty()) {
        services().prompter->message(Icon::Exclamation, penaltyMissing);
        Text3->setFocus();
        return;
    }
    const QString total = totalWeightText(Text7->text(), Text3->text());
    if (total.isEmpty()) {
        services().prompter->message(
            Icon::Exclamation,
            QStringLiteral("The Fish Weight and Penalty weight must be numerals only."));
        return;
    }
    Label12->setText(total);
    Label10->hide();
    cmdPenalty->setEnabled(false);
    totalStale_ = false;
}

// Required entries are checked first, in the kind's order, and the first empty one is returned.
// After that, any Text field longer than its size is refused; a field of size 20 holding 21
// characters gets the limit message. Total Weight is skipped because it is written from the label.
std::optional<std::pair<QWidget *, QString>> LedgerWindow::refusedEntry() const {
    for (const RequiredEntry &entry : kind_.format.requiredEntries) {
        QWidget *box = control(entry.field);
        if (forms::boxText(box).isEmpty())
            return std::pair{box, entry.message};
    }
    // The table holds Text of a fixed size; a longer entry would be refused by
    // the engine, so it is refused here with its limit.
    for (const data::Field &field : kind_.format.fields) {
        QWidget *box = control(field.name);
        if (field.type == data::FieldType::Text && field.name != QLatin1String("Total Weight") &&
            forms::boxText(box).size() > field.size)
            return std::pair{box, QStringLiteral("The %1 can hold at most %2 characters.")
                                      .arg(field.name)
                                      .arg(field.size)};
    }
    return std::nullopt;
}

// A refused entry gets its message and focus, and nothing is written.
bool LedgerWindow::saveRecord() {
    if (const auto refused = refusedEntry()) {
        services().prompter->message(Icon::Exclamation, refused->second);
        refused->first->setFocus();
        return false;
    }
    // A total computed before the weights last changed would rank the row wrongly.
    if (totalStale_) {
        // Weights that do not parse leave the label's previous total in place rather than blanking
        // it.
        const QString total = totalWeightText(Text7->text(), Text3->text());
        if (!total.isEmpty())
            Label12->setText(total);
    }
    // Written straight into the recordset, because the Total Weight label is not among the
    // editor's boxes.
    Data1->recordset().setValue(QStringLiteral("Total Weight"), Label12->text());
    // A failed save keeps totalStale_ as it was, so the next Save works out the total again.
    if (!editor_->save())
        return false;
    totalStale_ = false;
    return true;
}

// An empty ledger gets a message instead of reaching the editor's delete.
void LedgerWindow::deleteRecord() {
    if (Data1->RecordCount() == 0) {
        services().prompter->message(Icon::Exclamation,
                                     QStringLiteral("There are no records to be deleted."));
        return;
    }
    editor_->remove();
}

// Hides the list first, then moves Data1 to the chosen row, which the bound boxes then show.
void LedgerWindow::chooseFromBoatList(const data::Bookmark &bookmark) {
    DBList1->hide();
    Data1->setBookmark(bookmark);
}

// Ignoring the close event and returning true keeps the window open while a record is being
// edited.
bool LedgerWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == this && event->type() == QEvent::Close && editor_->isEditing()) {
        services().prompter->message(
            Icon::Exclamation,
            platform::lines({QStringLiteral("You must either save your changes or click"),
                             QStringLiteral("the Cancel Button before exiting.")}));
        event->ignore();
        return true;
    }
    // A click into an empty boat list.
    if (watched == DBList1->viewport() && event->type() == QEvent::MouseButtonRelease &&
        DBList1->count() == 0) {
        // The click is consumed and the empty list is hidden, so the user is not left looking at
        // an empty panel.
        services().prompter->message(Icon::Exclamation,
                                     QStringLiteral("No selections are available."));
        DBList1->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ledgers
