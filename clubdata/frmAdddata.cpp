/*
 * Builds the club options window. One editor serves the Club Info record, and one list editor each
 * serves Options, Lakes and Ramps; all of them share the notice label Label13 and the Exit button.
 * Every editor reports editingChanged, and the window answers by disabling the other tab or the
 * other lists' frames, so that only one record is in edit at a time. After the club record is
 * saved, the registered main window re-reads its club info. The constructor also asks the main
 * window to hide for as long as this window is open.
 */
#include "frmAdddata.h"

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "forms/WindowPlacement.h"

using forms::EditorButtons;
using forms::EditorTexts;
using forms::RecordEditor;

namespace {

// What each lookup list says.
EditorTexts listTexts(const QString &recordName, const QString &refusalName,
                      const QString &missingInput) {
    EditorTexts texts;
    texts.recordName = recordName;
    texts.refusalName = refusalName;
    // The question is built when it is asked, from the captured refusalName. For the lake list it
    // reads "Are you sure you want to delete this Lake or River?".
    texts.deleteQuestion = [refusalName] {
        return QStringLiteral("Are you sure you want to delete this %1?").arg(refusalName);
    };
    texts.missingInput = missingInput;
    texts.savedMessage = QStringLiteral("Information has been saved.");
    return texts;
}

} // namespace

// All four sources are opened in the initializer list, before setupUi, and each carries its
// member's name as its object name.
frmAdddata::frmAdddata(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Club Info"))),
      DataOptions(club::openClubSource(this, "DataOptions", QStringLiteral("Options"))),
      DataLakes(club::openClubSource(this, "DataLakes", QStringLiteral("Lakes"))),
      DataRamps(club::openClubSource(this, "DataRamps", QStringLiteral("Ramps"))) {
    // setupUi must run first, because the bindings and editors below use the controls it creates.
    setupUi(this);
    Image3->setPicture(widgets::pictureFromFile(QStringLiteral(":/clubdata/options.png")));

    Text1->bindTo(Data1, QStringLiteral("Club Name"));
    Text2->bindTo(Data1, QStringLiteral("Club Address"));
    Text3->bindTo(Data1, QStringLiteral("Club City"));

    EditorTexts clubTexts;
    clubTexts.missingInput = QStringLiteral("Please enter a Club name.");
    clubTexts.savedMessage = QStringLiteral("Changes have been saved.");
    clubEditor_ = new RecordEditor(Data1, clubTexts, this);
    clubEditor_->setBoxes({Text1, Text2, Text3});
    clubEditor_->setRequiredBox(Text1);
    clubEditor_->setNotice(Label13);
    clubEditor_->setButtons(
        {.edit = cmdEdit, .save = cmdSave, .cancel = cmdCancel, .close = cmdExit});
    // afterSave holds a list of steps; this one refreshes the main window only while one is
    // registered.
    clubEditor_->afterSave = {[] {
        // The main window shows the club's name under its picture.
        if (club::MainWindow *main = club::mainWindow())
            main->clubInfo().Refresh();
    }};
    // Tab 1 is disabled while the club record is in edit and enabled again when editing ends.
    connect(clubEditor_, &RecordEditor::editingChanged, this,
            [this](bool editing) { SSTab1->setTabEnabled(1, !editing); });
    // Each editor starts in the browsing state, before the user presses any button.
    clubEditor_->showBrowsing();

    // Every list editor is given cmdExit as its close button, the same button the club editor
    // uses.
    listEditor(DataOptions, QStringLiteral("Membership"), Text4, Frame1,
               {.add = cmdAddmem,
                .edit = cmdEditmem,
                .save = cmdSavemem,
                .cancel = cmdCancelmem,
                .remove = cmdDeletemem,
                .back = cmdBackmem,
                .next = cmdNextmem,
                .close = cmdExit},
               listTexts(QStringLiteral("Member Type"), QStringLiteral("Member Type"),
                         QStringLiteral("Please enter a Membership Type.")));
    listEditor(DataLakes, QStringLiteral("Lakes"), Text5, Frame2,
               {.add = cmdAddlake,
                .edit = cmdEditLake,
                .save = cmdSavelake,
                .cancel = cmdCancellake,
                .remove = cmdDeletelake,
                .back = cmdBacklake,
                .next = cmdNextlake,
                .close = cmdExit},
               listTexts(QStringLiteral("Lake"), QStringLiteral("Lake or River"),
                         QStringLiteral("Please enter a Lake or River.")));
    listEditor(DataRamps, QStringLiteral("Ramps"), Text6, Frame3,
               {.add = cmdAddramp,
                .edit = cmdEditramp,
                .save = cmdSaveramp,
                .cancel = cmdCancelramp,
                .remove = cmdDeleteramp,
                .back = cmdBackramp,
                .next = cmdNextramp,
                .close = cmdExit},
               listTexts(QStringLiteral("Ramp / Launch Area"), QStringLiteral("Ramp / Launch Area"),
                         QStringLiteral("Please enter a Ramp or Launch Area.")));

    // Exit also closes the window directly, whatever the editors do with it.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    forms::layOutAndCentre(this);
    // Without a registered main window, nothing is hidden.
    if (club::MainWindow *main = club::mainWindow())
        main->hideWhileOpen(this);
}

// Binds the box to the field, creates an editor owned by this window, and records the editor with
// its frame. The recorded pair is what lockOthers walks; the texts are moved into the editor.
RecordEditor *frmAdddata::listEditor(data::RecordSource *source, const QString &field,
                                     widgets::BoundLineEdit *box, QGroupBox *frame,
                                     const EditorButtons &buttons, EditorTexts texts) {
    box->bindTo(source, field);
    auto *editor = new RecordEditor(source, std::move(texts), this);
    editor->setBoxes({box});
    editor->setRequiredBox(box);
    editor->setNotice(Label13);
    editor->setButtons(buttons);
    connect(editor, &RecordEditor::editingChanged, this,
            [this, editor](bool editing) { lockOthers(editor, editing); });
    editor->showBrowsing();
    listEditors_ << std::pair{editor, frame};
    return editor;
}

// While one list is edited, the club information and the other lists wait.
void frmAdddata::lockOthers(QObject *editor, bool editing) {
    // Tab 0, which holds the club information, is disabled while any list is being edited.
    SSTab1->setTabEnabled(0, !editing);
    // Only the frames of the other lists are disabled; the list being edited keeps its own frame.
    // For example, editing Lakes disables the Options and Ramps frames.
    for (const auto &[other, frame] : std::as_const(listEditors_)) {
        if (other != editor)
            frame->setEnabled(!editing);
    }
}
