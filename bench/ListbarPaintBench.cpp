// A full repaint of the navigation bar, loaded from its saved stream at its saved size, and
// as the anchor a QToolBox holding the same two pages of pictured buttons, rendered whole.

#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>

#include <QApplication>
#include <QFile>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace PathwellControls;

namespace {

PropertyBag navigationBag() {
    QFile file(QStringLiteral(NAVIGATION_BAR_STREAM));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the navigation bar stream");
    return BagStream::fromBytes(file.readAll());
}

void RepaintNavigationBar(benchmark::State &state) {
    const PropertyBag bag = navigationBag();
    Listbar control;
    control.ReadProperties(bag);
    control.resize(Listbar::SavedSize(bag));
    for (auto _ : state)
        control.Redraw();
}
BENCHMARK(RepaintNavigationBar)->Unit(benchmark::kMicrosecond)->Repetitions(7);

// The same groups and items, each item a button with its picture over its caption.
void RenderToolBox(benchmark::State &state) {
    const PropertyBag bag = navigationBag();
    Listbar source;
    source.ReadProperties(bag);
    QToolBox toolBox;
    for (const auto &group : source.Groups()->NewEnum()) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        for (const auto &item : group->Items()->NewEnum()) {
            auto *button = new QToolButton;
            button->setText(item->Text());
            button->setIcon(
                QPixmap::fromImage(source.LargeImages()->ItemPicture(item->LargeImage()).image()));
            button->setIconSize(QSize(32, 32));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            layout->addWidget(button, 0, Qt::AlignHCenter);
        }
        layout->addStretch();
        toolBox.addItem(page, group->Text());
    }
    toolBox.resize(Listbar::SavedSize(bag));
    toolBox.ensurePolished();
    QImage image(toolBox.size(), QImage::Format_ARGB32_Premultiplied);
    toolBox.render(&image);
    for (auto _ : state)
        toolBox.render(&image);
}
BENCHMARK(RenderToolBox)->Unit(benchmark::kMicrosecond)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
