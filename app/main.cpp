/*
 * Starts the program and runs its event loop only when the start succeeds.
 */
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    // A failed start has already told the user why, so the program exits with 1.
    if (!startCreelbook(application))
        return 1;
    return QApplication::exec();
}
