// Time from a "16CH" click to the window being up to date (widgets updated and
// the changed part painted by the event loop), on the real Qt window. A second
// benchmark repaints the whole window after each click, for comparison.
#include "AppView.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "res/Resource.h"

#include <QApplication>
#include <QScrollArea>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

namespace {

// Counts the paint events that widgets receive, to show that each click was painted.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    long paints = 0;
};

// Clicks "16CH" and "8CH" in turn, so that every click shows or hides eight rows;
// fullRepaint repaints the whole window after each click; the commands open windows
// beside the dialog first (the disk planner, the comparison), which follow every click.
void ClickChannelCounts(benchmark::State& state, bool fullRepaint,
                        std::initializer_list<int> commands = {}) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    dk::qt::QtDialogView view(dlg, rpc::CalculatorViewResources());
    view.ShowCentred();
    for (const int command : commands)
        dlg.RunCommand(command);
    QApplication::processEvents();
    PaintCounter counter;
    QApplication::instance()->installEventFilter(&counter);
    bool sixteen = false;
    for (auto _ : state) {
        sixteen = !sixteen;
        dlg.GetWindow().UserClick(sixteen ? rpc::IDC_RADIO_16CH : rpc::IDC_RADIO_8CH);
        if (fullRepaint) view.ScrollArea()->widget()->repaint();
        // The event loop repaints what the click changed, as after a real click.
        QApplication::processEvents();
    }
    QApplication::instance()->removeEventFilter(&counter);
    state.counters["widget_paints_per_click"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}

void BM_ChannelCountClickToPaintedWindow(benchmark::State& state) {
    ClickChannelCounts(state, false);
}
BENCHMARK(BM_ChannelCountClickToPaintedWindow)->Unit(benchmark::kMillisecond);

void BM_ChannelCountClickWithThePlannerOpen(benchmark::State& state) {
    ClickChannelCounts(state, false, {rpc::IDM_DISK_PLANNER});
}
BENCHMARK(BM_ChannelCountClickWithThePlannerOpen)->Unit(benchmark::kMillisecond);

// The comparison open beside the dialog: eight of its channel rows come and go with
// every click.
void BM_ChannelCountClickWithTheComparisonOpen(benchmark::State& state) {
    ClickChannelCounts(state, false, {rpc::IDM_KEEP_COMPARISON});
}
BENCHMARK(BM_ChannelCountClickWithTheComparisonOpen)->Unit(benchmark::kMillisecond);

// The Cameras window open beside the dialog: eight rows come and go with every click.
void BM_ChannelCountClickWithTheCamerasOpen(benchmark::State& state) {
    ClickChannelCounts(state, false, {rpc::IDM_CAMERAS});
}
BENCHMARK(BM_ChannelCountClickWithTheCamerasOpen)->Unit(benchmark::kMillisecond);

// The planner, the comparison and the Cameras window all open beside the dialog.
void BM_ChannelCountClickWithAllBesideOpen(benchmark::State& state) {
    ClickChannelCounts(state, false,
                       {rpc::IDM_DISK_PLANNER, rpc::IDM_KEEP_COMPARISON, rpc::IDM_CAMERAS});
}
BENCHMARK(BM_ChannelCountClickWithAllBesideOpen)->Unit(benchmark::kMillisecond);

// Opening a window beside the dialog the first time: made, filled and painted.
void OpenBeside(benchmark::State& state, int command) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            rpc::CRPCDlg dlg;
            dlg.Create();
            dk::qt::QtDialogView view(dlg, rpc::CalculatorViewResources());
            view.ShowCentred();
            QApplication::processEvents();
            state.ResumeTiming();
            dlg.RunCommand(command);
            QApplication::processEvents();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
void BM_OpenTheCameras(benchmark::State& state) {
    OpenBeside(state, rpc::IDM_CAMERAS);
}
BENCHMARK(BM_OpenTheCameras)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opening the planner the first time: its window made, filled and painted.
void BM_OpenThePlanner(benchmark::State& state) {
    OpenBeside(state, rpc::IDM_DISK_PLANNER);
}
BENCHMARK(BM_OpenThePlanner)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChannelCountClickThenFullRepaint(benchmark::State& state) {
    ClickChannelCounts(state, true);
}
BENCHMARK(BM_ChannelCountClickThenFullRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
