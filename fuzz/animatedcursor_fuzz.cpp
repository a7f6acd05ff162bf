// Feeds arbitrary bytes, as a cursor file, to an image list: an animated cursor loads as its
// first frame, anything else that is no picture adds nothing.
#include <pathwell/cimagelist.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace PathwellControls;

namespace {

QString cursorPath() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("input.ani"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "animatedcursor_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    QFile file(cursorPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();

    cImageList list;
    list.setIconSizeX(32);
    list.setIconSizeY(32);
    if (!list.Create())
        std::abort();
    const std::int32_t position = list.AddFromFile(cursorPath(), IMAGE_CURSOR, QStringLiteral("a"));
    if (position != list.ImageCount() || position > 1)
        std::abort();
    return 0;
}
