/*
 * Adds or edits one member through a Dialog-variant editor over "Members". The Club Status
 * drop-down takes its choices from "Options". addMember and editMember are the entry points, and
 * both ignore the request while the editor holds a pending change. A save runs a chain of steps on
 * the registered main window: it refreshes that window's member sources, moves them to the last
 * record and shows the new count.
 */
#include "frmAddmember.h"

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "forms/WindowPlacement.h"

using forms::RecordEditor;

frmAddmember::frmAddmember(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Members"))),
      Data2(club::openClubSource(this, "Data2", QStringLiteral("Options"))) {
    setupUi(this);
    // The lists are filled before binding, so that filling them is no change of the record.
    DBCombo1->setRowSource(Data2, QStringLiteral("Membership"));
    Combo2->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    // Each control is paired with its field, and the loop binds them. The editor's box list is set
    // separately below.
    const std::pair<data::BoundControl *, const char *> fields[] = {
        {Text1, "Name"},           {Text5, "Address"},        {Text6, "Address2"},
        {Text7, "City"},           {Text8, "State"},          {Text9, "Zip Code"},
        {Text2, "Home Phone"},     {Text3, "Work Phone"},     {Text4, "Mobile Phone"},
        {Text10, "Email Address"}, {DBCombo1, "Club Status"}, {Combo2, "Boater"},
        {Text11, "Member Number"}, {Text12, "Remarks"},
    };
    for (const auto &[control, field] : fields)
        control->bindTo(Data1, QString::fromLatin1(field));

    forms::EditorTexts texts;
    texts.missingInput = QStringLiteral("Please enter the Member's name.");
    // The Dialog variant works with Save and Cancel only; no add, delete or navigation buttons are
    // given.
    editor_ = new RecordEditor(Data1, texts, this, RecordEditor::Variant::Dialog);
    editor_->setBoxes({Text1, Text5, Text6, Text7, Text8, Text9, Text2, Text3, Text4, Text10,
                       DBCombo1, Combo2, Text11, Text12});
    editor_->setRequiredBox(Text1);
    editor_->setButtons({.save = cmdSave, .cancel = cmdCancel});
    editor_->setFollowUpErrorsIgnored(true);
    // The main window's member panel shows the last member and the new count.
    const auto onMainWindow = [](void (*step)(club::MainWindow &)) {
        return [step] {
            if (club::MainWindow *main = club::mainWindow())
                step(*main);
        };
    };
    // The steps run in the listed order. Both sources are refreshed before MoveLast, so the saved
    // member is among their records; the count is shown last.
    editor_->afterSave = {
        onMainWindow([](club::MainWindow &main) { main.chosenMember().Refresh(); }),
        onMainWindow([](club::MainWindow &main) { main.memberList().Refresh(); }),
        onMainWindow([](club::MainWindow &main) { main.chosenMember().MoveLast(); }),
        onMainWindow([](club::MainWindow &main) { main.memberList().MoveLast(); }),
        onMainWindow([](club::MainWindow &main) { main.showMembersListed(); }),
    };
    // The caption from the form's design is kept so that addMember can restore it after editMember
    // has changed it.
    addCaption_ = windowTitle();

    forms::fixSizeAndCentre(this);
}

void frmAddmember::addMember() {
    // Asked for again while a member is being typed: it stays as it is.
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(addCaption_);
    editor_->add();
    // Set after add(), so the new record's member number box starts as "None".
    Text11->setText(QStringLiteral("None"));
}

void frmAddmember::editMember(const data::Bookmark &member) {
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(QStringLiteral("Editing this member information"));
    // The source moves to the bookmarked member before edit(), so the editor edits that record.
    Data1->setBookmark(member);
    editor_->edit();
}
