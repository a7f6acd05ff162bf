/*
 * Shows the contacts of the Contacts table: choosing a name in the list moves the current record,
 * and the labels and the Remarks box follow it through their bindings. contactAction dispatches
 * the action pane's items by their text. It opens the shared contact form for adding or editing,
 * deletes through a RecordEditor used only for its guarded delete, or previews the contact report.
 * Saves in the contact form and deletes here both call reloadContacts.
 */
#include "frmAddressbook.h"

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "forms/ActionPane.h"
#include "forms/MailProgram.h"
#include "forms/WindowPlacement.h"
#include "frmAddcontacts.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"
#include "widgets/PictureBox.h"

namespace records {

using platform::handler;
using platform::services;

frmAddressbook::frmAddressbook(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Contacts"))) {
    setupUi(this);
    DBList1->setRowSource(Data1, QStringLiteral("Name"));
    const std::pair<data::BoundControl *, const char *> fields[] = {
        {Label11, "Name"},       {Label12, "Address"},    {Label13, "City"},
        {Label14, "State"},      {Label15, "ZipCode"},    {Label16, "Home Phone"},
        {Label17, "Work Phone"}, {Label18, "Cell Phone"}, {Label19, "Email"},
        {Text1, "Remarks"},
    };
    for (const auto &[control, field] : fields)
        control->bindTo(Data1, QString::fromLatin1(field));
    fillActionPane();

    connect(DBList1, &widgets::DBList::entryChosen, this, [this](const data::Bookmark &chosen) {
        // The move runs through handler, as the e-mail button and the pane items do, and the
        // wrapped call is made at once.
        handler([&] { Data1->setBookmark(chosen); })();
    });
    connect(cmdEmail, &QPushButton::clicked, this, handler([this] { sendEmail(); }));
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    forms::layOutAndCentre(this);
    // mainWindow may give null, and then nothing is hidden.
    if (club::MainWindow *main = club::mainWindow())
        main->hideWhileOpen(this);
}

void frmAddressbook::fillActionPane() {
    const auto picture = [](const char *name) {
        // Pictures are read from the program's resources by name: "add" loads :/records/add.png,
        // and the .png suffix picks the format.
        return widgets::pictureFromFile(
            QStringLiteral(":/records/%1.png").arg(QString::fromLatin1(name)));
    };
    forms::useWindowFonts(ExplorerBar1, this);
    ExplorerBar1->setPictures(
        {picture("add"), picture("remove"), picture("edit"), picture("print")});
    widgets::ExplorerBar::Group menu = forms::actionMenu({{"Add new Contact", 1},
                                                          {"Edit this Contact", 3},
                                                          {"Delete Contact", 2},
                                                          {"Print Contact List", 4}},
                                                         6250335, 16748098);
    // The address book's pane has a white outline and dark blue items.
    menu.boxOutline = widgets::windowsColor(16777215);
    menu.itemText = widgets::windowsColor(8388608);
    ExplorerBar1->addGroup(menu);
    // Clicks are dispatched by the item's text, so the texts above must match the ones compared in
    // contactAction.
    connect(ExplorerBar1, &widgets::ExplorerBar::itemClick, this,
            [this](const widgets::ExplorerBar::Item &item) {
                handler([&] { contactAction(item.text); })();
            });

    forms::EditorTexts texts;
    texts.refusalName = QStringLiteral("Contact");
    // The question is built at the moment it is asked, so it names the contact that Label11 shows
    // then.
    texts.deleteQuestion = [this] {
        return QStringLiteral("Are you sure you want to delete ") + Label11->text() +
               QStringLiteral(" ?");
    };
    // This editor gets no boxes or buttons; it is used only through remove() in contactAction.
    contactDelete_ = new forms::RecordEditor(Data1, texts, this);
    contactDelete_->afterDelete = {[this] { reloadContacts(); }};
}

void frmAddressbook::contactAction(const QString &item) {
    // What is typed in Remarks is stored first, so that the contact form opens
    // on what the user sees and its Save is never overwritten later.
    Data1->writePendingEdits();
    // A newly opened form is centred on this window: with the book centred at (600, 400) and the
    // form at (300, 200), the form moves by (300, 200).
    const auto openForm = [this] {
        // This is checked before show, so that opening is true only when no contact form was open
        // yet.
        const bool opening = !platform::Forms::find<frmAddcontacts>();
        auto *form = platform::Forms::show<frmAddcontacts>();
        // A new contact form stands in the middle of the address book.
        if (opening)
            form->move(form->pos() + frameGeometry().center() - form->frameGeometry().center());
        // UniqueConnection keeps a form that is opened again from being connected twice, so each
        // save reloads only once.
        connect(form, &frmAddcontacts::contactSaved, this, &frmAddressbook::reloadContacts,
                Qt::UniqueConnection);
        return form;
    };
    if (item == QLatin1String("Add new Contact")) {
        openForm()->addContact();
    } else if (item == QLatin1String("Edit this Contact")) {
        // The form opens on the contact shown here, passed by its bookmark.
        openForm()->editContact(Data1->bookmark());
    } else if (item == QLatin1String("Delete Contact")) {
        contactDelete_->remove();
    } else if (item == QLatin1String("Print Contact List")) {
        services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                         "C:\\Program Files\\Creelbook\\contacts.rpt"))});
    }
}

void frmAddressbook::sendEmail() {
    const QString address = Label19->text();
    // With no address, the user is told so and no mail program opens.
    if (address.isEmpty()) {
        services().prompter->message(platform::Icon::Exclamation,
                                     QStringLiteral("There is no email address for ") +
                                         Label11->text() + QLatin1Char('.'));
        return;
    }
    forms::openMailProgram(address);
}

void frmAddressbook::reloadContacts() {
    // Refresh re-reads the table before the count is taken, so the band shows the number after the
    // change.
    Data1->Refresh();
    showContactCount();
}

void frmAddressbook::showContactCount() {
    Label20->setText(QString::number(Data1->RecordCount()) +
                     QStringLiteral(" Contacts in the Address Book"));
}

bool frmAddressbook::event(QEvent *event) {
    // Activation refreshes the count, so changes made in other windows show here.
    if (event->type() == QEvent::WindowActivate)
        showContactCount();
    return QWidget::event(event);
}

} // namespace records
