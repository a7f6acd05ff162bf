#pragma once

class QApplication;

// Installs the desktop services, then opens the first window. Returns false
// after telling the user why the program can not start.
bool startCreelbook(QApplication &application);

// Checks the program folder and the club database before it adds anything to
// the folder, then fills in the folder and shows the main window. A club
// database that can not be used brings up the database utility instead, with
// the reason above its buttons. Returns false after telling the user why the
// program can not start.
bool openFirstWindow();
