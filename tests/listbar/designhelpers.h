#pragma once

#include <pathwell/pagedialogs.h>

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <gtest/gtest.h>

// A named control of a form; a missing one fails the test.
template <typename T = QWidget> T *child(const QWidget &parent, const char *name) {
    auto *found = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// What a box sees when the user moves on from it.
inline void leave(QWidget *box) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// Puts the process-wide page dialogs back as they were when the test is over.
class ScriptedDialogs {
public:
    ScriptedDialogs() : m_saved(PathwellControls::pageDialogs()) {}
    ~ScriptedDialogs() { PathwellControls::pageDialogs() = m_saved; }
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

private:
    PathwellControls::PageDialogs m_saved;
};
