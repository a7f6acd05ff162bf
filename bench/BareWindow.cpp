// The floors of the start-up benchmark: a bare Qt program that shows one empty
// window and ends as soon as the window is on the screen. Started with
// "--text", the window has what any window with words has to load first: a
// menu bar kept in the window, as Creelbook keeps it, and one line of text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.setCentralWidget(new QLabel(QStringLiteral("Cedar Hollow Bassmasters")));
    }
    window.resize(920, 620);
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
