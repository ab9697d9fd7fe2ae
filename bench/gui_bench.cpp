// Time from a "16CH" click to the window being up to date (widgets updated and
// painted), on the real Qt window.
#include "AppView.h"
#include "RPCApp.h"
#include "RPCDlg.h"

#include <QApplication>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

namespace {

void BM_ChannelCountClickToPaintedWindow(benchmark::State& state) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    dk::qt::QtDialogView view(dlg, rpc::CalculatorViewResources());
    view.ShowCentred();
    QApplication::processEvents();
    bool sixteen = false;
    for (auto _ : state) {
        // Alternate between 16 and 8 rows so every click shows or hides eight rows.
        sixteen = !sixteen;
        dlg.GetWindow().UserClick(sixteen ? rpc::IDC_RADIO_16CH : rpc::IDC_RADIO_8CH);
        view.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChannelCountClickToPaintedWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
