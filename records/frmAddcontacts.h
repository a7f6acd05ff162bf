#pragma once

#include "forms/RecordEditor.h"
#include "ui_frmAddcontacts.h"

#include <QWidget>

namespace records {

// Adds one contact to the address book or edits one; Save and Cancel both
// close it.
class frmAddcontacts : public QWidget, private Ui::frmAddcontacts {
    Q_OBJECT
public:
    explicit frmAddcontacts(QWidget *parent = nullptr);

    // Opens the form for a new contact. A form that holds a pending addition or
    // typed text keeps it and ignores the request.
    void addContact();
    // Opens the form on the contact the bookmark names, unless it holds pending input.
    void editContact(const data::Bookmark &contact);

    forms::RecordEditor *editor() const { return editor_; }

signals:
    // A contact was stored: the address book re-reads its contacts.
    void contactSaved();

private:
    data::RecordSource *Data1;
    forms::RecordEditor *editor_;
    QString addCaption_;
};

} // namespace records
