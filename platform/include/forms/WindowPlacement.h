#pragma once

class QWidget;

namespace forms {

// A fixed border with a close button only: no minimise or maximise button.
void useFixedBorder(QWidget *window);

// Moves the window, at its present size, to the centre of its screen.
void centreOnScreen(QWidget *window);

// Gives the window its laid-out size, then centres it on its screen.
void layOutAndCentre(QWidget *window);

// A dialog editor: fixed at its laid-out size, centred on its screen.
void fixSizeAndCentre(QWidget *window);

} // namespace forms
