// A full repaint of the navigation bar, loaded from its saved stream at its saved size, and
// as the anchor a QToolBox holding the same two pages of pictured buttons, rendered whole.
// Then the pointer swept across the bar, with the repaints its hot tracking asks for.

#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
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

// 200 moves from the top of the bar to its bottom and back, over both headers and every item
// of the open group: each header and item lights up and goes dark on the way.
void SweepPointerAcrossNavigationBar(benchmark::State &state) {
    const PropertyBag bag = navigationBag();
    Listbar control;
    control.ReadProperties(bag);
    control.resize(Listbar::SavedSize(bag));
    control.Redraw();
    constexpr int kMoves = 200;
    const qreal x = control.width() / 2.0;
    const qreal step = 2.0 * control.height() / kMoves;
    int repaints = 0;
    QObject::connect(&control, &Listbar::Redrawn, [&repaints] { ++repaints; });
    for (auto _ : state) {
        repaints = 0;
        for (int move = 0; move < kMoves; ++move) {
            const qreal down = move * step;
            const QPointF point(x, down < control.height() ? down : 2 * control.height() - down);
            QMouseEvent event(QEvent::MouseMove, point, control.mapToGlobal(point), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&control, &event);
        }
    }
    state.counters["repaints"] = repaints;
}
BENCHMARK(SweepPointerAcrossNavigationBar)->Unit(benchmark::kMillisecond)->Repetitions(7);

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
