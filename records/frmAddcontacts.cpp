#include "frmAddcontacts.h"

#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"

namespace records {

using forms::RecordEditor;

namespace {
// The states, the District of Columbia and Puerto Rico, in the order of the
// names they stand for.
const char *const stateAbbreviations[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID",
    "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO",
    "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA",
    "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
};
} // namespace

frmAddcontacts::frmAddcontacts(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Contacts"))) {
    setupUi(this);
    // The list is filled before binding, so that filling it is no change of the record.
    for (const char *state : stateAbbreviations)
        cmbState->addItem(QString::fromLatin1(state));
    const std::pair<data::BoundControl *, const char *> fields[] = {
        {Text1, "Name"},    {Text2, "Address"},    {Text3, "City"},       {cmbState, "State"},
        {Text5, "ZipCode"}, {Text6, "Home Phone"}, {Text7, "Cell Phone"}, {Text8, "Work Phone"},
        {Text9, "Email"},   {Text10, "Remarks"},
    };
    for (const auto &[control, field] : fields)
        control->bindTo(Data1, QString::fromLatin1(field));

    forms::EditorTexts texts;
    texts.missingInput = QStringLiteral("Please enter a Full Name or click Cancel to exit.");
    editor_ = new RecordEditor(Data1, texts, this, RecordEditor::Variant::Dialog);
    editor_->setBoxes({Text1, Text2, Text3, cmbState, Text5, Text6, Text7, Text8, Text9, Text10});
    editor_->setRequiredBox(Text1);
    editor_->setButtons({.save = cmdSave, .cancel = cmdCancel});
    editor_->afterSave = {[this] { emit contactSaved(); }};
    addCaption_ = windowTitle();

    forms::fixSizeAndCentre(this);
}

void frmAddcontacts::addContact() {
    // Asked for again while a contact is being typed: it stays as it is.
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(addCaption_);
    editor_->add();
}

void frmAddcontacts::editContact(const data::Bookmark &contact) {
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(QStringLiteral("Editing this Contact information...."));
    Data1->setBookmark(contact);
    editor_->edit();
}

} // namespace records
