#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QFrame;
class QGridLayout;
class QListWidgetItem;
class QWidget;

namespace PathwellControls {

// The look and the names of a two-column grid of property rows: captions on the left,
// editors on the right. Light grey lines part the rows; each caption label becomes the buddy
// of its row's first control, and buttons whose text does not say what they do ("False",
// "...") are named after their row for assistive technology.
void dressPropertyRows(QFrame *frame, QGridLayout *grid);

// A list entry for a member of a collection: its 1-based position, " - " and its text
// ("3 - Menu"). The position rides along as the entry's Qt::UserRole data.
QListWidgetItem *positionedEntry(std::int32_t position, const QString &text);

// Runs the action each time the widget loses the keyboard focus. The filter lives as long as
// the widget.
void whenLeaving(QWidget *widget, std::function<void()> action);

// Text as the user typed it in a multi-line box, with the CR LF line breaks the control
// draws as separate lines; and the way back into the box.
QString withWindowsLineBreaks(const QString &plainText);
QString withPlainLineBreaks(const QString &text);

} // namespace PathwellControls
