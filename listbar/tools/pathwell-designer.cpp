// pathwell-designer: fills a Listbar visually and saves it as its property bag stream.
//
//   pathwell-designer FILE
//
// Opens the design saved in FILE, or a new one when FILE does not exist yet, and shows the live
// control beside its property pages. Saving replaces FILE only once the whole stream is
// written. A FILE that cannot be read, or holds no saved design, is refused with a message
// and left as it is.

#include "designerwindow.h"

#include <QApplication>
#include <QTextStream>

using namespace PathwellControls;

int main(int argc, char **argv) {
    QTextStream errors(stderr);
    if (argc != 2) {
        errors << "usage: pathwell-designer FILE\n";
        return 2;
    }
    // The file is read before any window system is needed, so a refusal needs no display.
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    QString error;
    const auto saved = DesignerWindow::readDesign(fileName, &error);
    if (!saved) {
        errors << "pathwell-designer: " << fileName << ": " << error
               << "\nThe file was not opened and is left as it is.\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Pathwell Designer"));
    DesignerWindow window(fileName, *saved);
    window.show();
    return application.exec();
}
