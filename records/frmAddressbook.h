#pragma once

#include "forms/RecordEditor.h"
#include "ui_frmAddressbook.h"

#include <QWidget>

namespace records {

// The address book: friends, sponsors and business associates by name, the
// chosen contact's details and remarks, e-mail to the contact, and an action
// pane that adds, edits, deletes and prints contacts. It hides the main
// window while it is open.
class frmAddressbook : public QWidget, private Ui::frmAddressbook {
    Q_OBJECT
public:
    explicit frmAddressbook(QWidget *parent = nullptr);

    // The action pane: an item's text chooses the action; other texts do nothing.
    void contactAction(const QString &item);
    void sendEmail();
    // Re-reads the contacts after the contact form changed them: the first
    // contact is shown and the count band tells the new number.
    void reloadContacts();

protected:
    bool event(QEvent *event) override;

private:
    void fillActionPane();
    void showContactCount();

    data::RecordSource *Data1;
    // Deleting follows the record editor's guarded delete.
    forms::RecordEditor *contactDelete_;
};

} // namespace records
