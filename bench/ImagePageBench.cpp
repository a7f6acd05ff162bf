// The image strip of the "Large Images" page redrawn, buttons and boxes included, for the
// navigation bar's nine pictures, which fit without a scroll bar, and for lists of 100 and 2000,
// which scroll; the strip draws only the cells that show, so the two scrolled lists should cost
// about the same. As the anchor, a QListWidget in icon mode holding the nine pictures in a row,
// rendered at about the strip's size.

#include <pathwell/bagstream.h>
#include <pathwell/cimagelist.h>
#include <pathwell/handletable.h>
#include <pathwell/listbar.h>
#include <pathwell/ppgimages.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace PathwellControls;

namespace {

void loadNavigationBar(Listbar &control) {
    QFile file(QStringLiteral(NAVIGATION_BAR_STREAM));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the navigation bar stream");
    control.ReadProperties(BagStream::fromBytes(file.readAll()));
}

// Copies of the list's own images until it holds the count.
void fillTo(cImageList &images, int count) {
    const int originals = images.ImageCount();
    while (images.ImageCount() < count) {
        const std::int32_t icon = images.ItemCopyOfIcon(images.ImageCount() % originals + 1);
        images.AddFromHandle(icon, IMAGE_ICON);
        HandleTable::release(icon);
    }
}

void RedrawImageStrip(benchmark::State &state) {
    Listbar control;
    loadNavigationBar(control);
    fillTo(*control.LargeImages(), static_cast<int>(state.range(0)));
    ppgLargeImages page;
    page.resize(480, 320);
    page.show();
    page.selectControl(&control);
    auto *strip = page.findChild<QFrame *>(QStringLiteral("picImages"));
    QPixmap target(strip->size());
    for (auto _ : state) {
        page.applyChanges();
        strip->render(&target);
    }
}
BENCHMARK(RedrawImageStrip)
    ->Arg(9)
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7);

void RenderIconListWidget(benchmark::State &state) {
    Listbar control;
    loadNavigationBar(control);
    const auto images = control.LargeImages();
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setFlow(QListView::LeftToRight);
    list.setWrapping(false);
    list.setIconSize(QSize(32, 32));
    for (int i = 1; i <= images->ImageCount(); ++i)
        list.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(images->ItemPicture(i).image())),
                                         QString()));
    list.resize(440, 70);
    list.show();
    QPixmap target(list.size());
    for (auto _ : state)
        list.render(&target);
}
BENCHMARK(RenderIconListWidget)->Unit(benchmark::kMicrosecond)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
