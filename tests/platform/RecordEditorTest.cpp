/*
 * Drives a RecordEditor over a three-row table with one short text field and checks the states it
 * switches between while browsing and editing. Each test calls open() to build a fresh window. In
 * it a line edit is bound to the source, and the editor gets its box, required box, notice, locked
 * widget and eight buttons before it starts browsing. Results are read back two ways: stored()
 * queries the database file directly, and messages() lists every prompt the fake prompter
 * recorded, so an extra or missing message fails a test.
 */
#include "forms/RecordEditor.h"
#include "ProgramFolderFixture.h"
#include "widgets/BoundWidgets.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using forms::EditorButtons;
using forms::EditorTexts;
using forms::RecordEditor;
using platform::Answer;
using platform::Icon;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

// A window editing a table "Boats" of short names, with every editor button.
class RecordEditorTest : public ::testing::Test {
protected:
    // The database exists before any window does; the window waits for open() so each test can
    // choose the variant. The Name field holds 12 characters, a width the refused-record test goes
    // past.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("boats.mdb"));
        testsupport::createOneTableDatabase(path, QStringLiteral("Boats"),
                                            {{QStringLiteral("Name"), data::FieldType::Text, 12}},
                                            QStringLiteral("('Ranger'), ('Skeeter'), ('Nitro')"));
    }
    // Deleting window also deletes the source, box, buttons and editor, all made as its children;
    // a test that deletes it itself must set it to nullptr first so this delete does nothing.
    void TearDown() override { delete window; }

    void open(RecordEditor::Variant variant = RecordEditor::Variant::InPlace) {
        window = new QWidget;
        source = new data::RecordSource(path, QStringLiteral("Boats"), window);
        name = new widgets::BoundLineEdit(window);
        name->bindTo(source, QStringLiteral("Name"));
        // The button members have no initializer, so nothing may read them before open() fills all
        // eight here.
        for (QPushButton **button : {&add, &edit, &save, &cancel, &remove, &back, &next, &close})
            *button = new QPushButton(window);
        notice = new QWidget(window);
        chooser = new QWidget(window);
        EditorTexts texts;
        texts.recordName = QStringLiteral("Boat");
        texts.refusalName = QStringLiteral("Boat");
        // A callable rather than a fixed string, so the question is built when Delete is pressed
        // and names whatever record the box shows at that moment.
        texts.deleteQuestion = [this] { return QStringLiteral("Delete %1?").arg(name->text()); };
        texts.missingInput = QStringLiteral("Please enter a Boat.");
        texts.savedMessage = QStringLiteral("Saved.");
        editor = new RecordEditor(source, texts, window, variant);
        editor->setBoxes({name});
        editor->setRequiredBox(name);
        editor->setNotice(notice);
        editor->setLockedWhileEditing({chooser});
        // Designated initializers must follow the member order of EditorButtons, hence this fixed
        // order.
        editor->setButtons({.add = add,
                            .edit = edit,
                            .save = save,
                            .cancel = cancel,
                            .remove = remove,
                            .back = back,
                            .next = next,
                            .close = close});
        // Browsing is entered only after every widget is registered, so the starting state reaches
        // all of them; the window is shown afterwards because isVisible on the notice is true only
        // once its window is shown.
        editor->showBrowsing();
        window->show();
    }

    // Reads the file rather than the source, so only what was actually written shows up.
    QStringList stored() const {
        QStringList names;
        for (const auto &row : queryRows(path, QStringLiteral("SELECT \"Name\" FROM \"Boats\"")))
            names << row[0].toString();
        return names;
    }
    // Prompt texts in the order they were shown; tests check icons and titles through calls
    // directly.
    std::vector<QString> messages() const {
        std::vector<QString> texts;
        for (const auto &call : fakes.prompter->calls)
            texts.push_back(call.text);
        return texts;
    }
    // True only when every widget is in its editing role: the box writable, only Save and Cancel
    // enabled, the notice shown and the chooser locked.
    bool editingState() const {
        return !name->isReadOnly() && save->isEnabled() && cancel->isEnabled() &&
               !add->isEnabled() && !edit->isEnabled() && !remove->isEnabled() &&
               !back->isEnabled() && !next->isEnabled() && !close->isEnabled() &&
               notice->isVisible() && !chooser->isEnabled();
    }
    // The exact opposite of editingState for each widget, so a widget left half-switched fails
    // both checks.
    bool browsingState() const {
        return name->isReadOnly() && !save->isEnabled() && !cancel->isEnabled() &&
               add->isEnabled() && edit->isEnabled() && remove->isEnabled() && back->isEnabled() &&
               next->isEnabled() && close->isEnabled() && !notice->isVisible() &&
               chooser->isEnabled();
    }

    // The fake prompter answers from its answers queue; the delete test queues Yes before each
    // delete it wants confirmed.
    testsupport::FakeServices fakes;
    QTemporaryDir folder;
    QString path;
    QWidget *window = nullptr;
    data::RecordSource *source = nullptr;
    widgets::BoundLineEdit *name = nullptr;
    QPushButton *add, *edit, *save, *cancel, *remove, *back, *next, *close;
    QWidget *notice = nullptr;
    QWidget *chooser = nullptr;
    RecordEditor *editor = nullptr;
};

// Edit focuses the box with its whole text selected, so typing replaces it; Save writes in place
// and shows one information message.
TEST_F(RecordEditorTest, AddAndEditEnterTheEditingStateAndSaveLeavesIt) {
    open();
    EXPECT_TRUE(browsingState());
    edit->click();
    EXPECT_TRUE(editingState());
    EXPECT_EQ(window->focusWidget(), name);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Ranger"));
    name->setText(QStringLiteral("Ranger Z520"));
    save->click();
    EXPECT_TRUE(browsingState());
    // The edited row keeps its place among the three, so Save updated it rather than adding a row.
    EXPECT_EQ(stored(), (QStringList{"Ranger Z520", "Skeeter", "Nitro"}));
    EXPECT_EQ(messages(), std::vector<QString>{"Saved."});
    EXPECT_EQ(fakes.prompter->calls[0].icon, Icon::Information);

    // The window refuses to close while editing, and closes while browsing.
    add->click();
    EXPECT_TRUE(editingState());
    EXPECT_TRUE(name->text().isEmpty());
    // close() returns false because the editor refuses the close event while a record is being
    // added.
    EXPECT_FALSE(window->close());
    cancel->click();
    EXPECT_TRUE(browsingState());
    EXPECT_EQ(stored().size(), 3);
    // Cancel discards the new record and shows the one that was current before Add, which is the
    // record just edited.
    EXPECT_EQ(name->text(), QStringLiteral("Ranger Z520"));
}

// An empty required box is refused with an exclamation and focus goes back to it; a box of three
// spaces is not empty, so it saves and is stored unchanged.
TEST_F(RecordEditorTest, SaveNeedsTheRequiredTextButBlanksCount) {
    open();
    add->click();
    save->click();
    EXPECT_EQ(messages(), std::vector<QString>{"Please enter a Boat."});
    EXPECT_EQ(fakes.prompter->calls[0].icon, Icon::Exclamation);
    EXPECT_TRUE(editingState());
    EXPECT_EQ(window->focusWidget(), name);
    EXPECT_EQ(stored().size(), 3);

    name->setText(QStringLiteral("   "));
    save->click();
    EXPECT_TRUE(browsingState());
    EXPECT_EQ(stored(), (QStringList{"Ranger", "Skeeter", "Nitro", "   "}));
}

TEST_F(RecordEditorTest, ARefusedRecordIsShownAndStaysInTheEditor) {
    open();
    editor->setFollowUpErrorsIgnored(true);
    int followUps = 0;
    bool laterStepRan = false;
    // afterSave holds steps run in order after a successful save; the first throws to show that,
    // with follow-up errors ignored, the second still runs.
    editor->afterSave = {[&] {
                             ++followUps;
                             throw data::EngineError(QStringLiteral("The other window is gone."));
                         },
                         [&] { laterStepRan = true; }};
    add->click();
    // Nineteen characters against the field's 12, so the engine refuses the write.
    name->setText(QStringLiteral("Far too long a name"));
    save->click();
    // One prompt only, the refusal, whose text names the field in quotes; the follow-ups did not
    // run and no saved message appeared.
    ASSERT_EQ(fakes.prompter->calls.size(), 1u);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("\"Name\"")));
    EXPECT_TRUE(editingState());
    EXPECT_EQ(name->text(), QStringLiteral("Far too long a name"));
    EXPECT_EQ(followUps, 0);

    // A failing follow-up does not keep the saved record in the editor, nor stop the next step.
    name->setText(QStringLiteral("Triton"));
    // This save succeeds, so the follow-ups run once: the thrown error is swallowed, the later
    // step still runs and the editor returns to browsing.
    save->click();
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(laterStepRan);
    EXPECT_TRUE(browsingState());
    EXPECT_EQ(stored().last(), QStringLiteral("Triton"));
}

// Back on the first record and Next on the last leave the record in place and each show one
// information message naming the record type; first() and last() jump without any message, so the
// call count stays at two.
TEST_F(RecordEditorTest, NavigationStopsAtEitherEndWithAMessage) {
    open();
    back->click();
    EXPECT_EQ(name->text(), QStringLiteral("Ranger"));
    next->click();
    next->click();
    EXPECT_EQ(name->text(), QStringLiteral("Nitro"));
    next->click();
    EXPECT_EQ(name->text(), QStringLiteral("Nitro"));
    EXPECT_EQ(messages(),
              (std::vector<QString>{"This is the first Boat.", "This is the last Boat."}));
    EXPECT_EQ(fakes.prompter->calls[1].icon, Icon::Information);
    editor->first();
    EXPECT_EQ(name->text(), QStringLiteral("Ranger"));
    editor->last();
    EXPECT_EQ(name->text(), QStringLiteral("Nitro"));
    EXPECT_EQ(fakes.prompter->calls.size(), 2u);
}

TEST_F(RecordEditorTest, DeleteIsConfirmedShowsTheNeighbourAndKeepsTheLastRecord) {
    open();
    int followUps = 0;
    editor->afterDelete = {[&] { ++followUps; }};

    // No keeps the record.
    remove->click();
    EXPECT_EQ(fakes.prompter->calls[0].text, QStringLiteral("Delete Ranger?"));
    // The question's title is the record name plus "Information", and it uses a question icon.
    EXPECT_EQ(fakes.prompter->calls[0].title, QStringLiteral("Delete Information"));
    EXPECT_EQ(fakes.prompter->calls[0].icon, Icon::Question);
    EXPECT_EQ(stored().size(), 3);

    // Each case moves, queues one Yes and deletes. From the first record, next() reaches the
    // middle one, and deleting it shows the record after it; then last() is already on the final
    // record, and deleting that shows the one before it, leaving a single row.
    const struct {
        const char *name;
        std::function<void()> moveTo;
        const char *shownAfter;
    } deletes[] = {
        {"a middle record shows the next", [&] { editor->next(); }, "Nitro"},
        {"the last record shows the new last", [&] { editor->last(); }, "Ranger"},
    };
    for (const auto &deletion : deletes) {
        SCOPED_TRACE(deletion.name);
        deletion.moveTo();
        // One answer is consumed per question, so each deletion queues its own Yes.
        fakes.prompter->answers.push_back(Answer::Yes);
        remove->click();
        EXPECT_EQ(name->text(), QString::fromUtf8(deletion.shownAfter));
    }
    EXPECT_EQ(stored(), QStringList{"Ranger"});
    // Only the two confirmed deletes ran the follow-up; the declined first attempt did not.
    EXPECT_EQ(followUps, 2);

    // Cleared so messages() sees only what the last remove shows.
    fakes.prompter->calls.clear();
    // With one record left the editor asks nothing and refuses with an exclamation and an empty
    // title; the row stays.
    remove->click();
    EXPECT_EQ(messages(), std::vector<QString>{"This Boat can not be deleted.\nYou can edit this "
                                               "Boat.\nAt least one record has to be present at "
                                               "all times."});
    EXPECT_EQ(fakes.prompter->calls[0].icon, Icon::Exclamation);
    EXPECT_EQ(fakes.prompter->calls[0].title, QString());
    EXPECT_EQ(stored(), QStringList{"Ranger"});
}

// In the dialog variant both Save and Cancel hide the window; only Save stores the typed name, and
// with setShowSavedRecord(true) the box still shows it afterwards. add() is called directly, and
// focus still lands in the box.
TEST_F(RecordEditorTest, TheDialogVariantClosesOnSaveAndCancel) {
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "save" : "cancel");
        open(RecordEditor::Variant::Dialog);
        editor->setShowSavedRecord(true);
        editor->add();
        EXPECT_EQ(window->focusWidget(), name);
        const QString boat = saving ? QStringLiteral("Bass Cat") : QStringLiteral("Xpress");
        name->setText(boat);
        (saving ? save : cancel)->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored().contains(boat), saving);
        if (saving) {
            EXPECT_EQ(name->text(), boat);
        }
        // The window is deleted and cleared inside the loop so the next round's open() starts
        // fresh and TearDown does not delete it twice.
        delete window;
        window = nullptr;
    }
}

} // namespace
