// One CALCULATE press with 16 rows enabled on the headless kit, next to its
// floor: formatting the same output texts with nothing else; and what a language
// costs: reading its catalogue, and the dialog made and pressed in it.
#include "Catalogues.h"
#include "Estimate.h"
#include "Language.h"
#include "RPCApp.h"
#include "RPCDlg.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

void BM_OnCalculate16Rows(benchmark::State& state) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    dlg.GetWindow().UserClick(rpc::IDC_RADIO_16CH);
    for (auto _ : state) {
        // Empty one output so that every press writes its texts into the model again.
        dlg.GetWindow().SetText(rpc::IDC_TOTAL_HOUR, "");
        dlg.OnCalculate();
        benchmark::DoNotOptimize(dlg.GetWindow().Text(rpc::IDC_HDD_DAYS));
    }
}
BENCHMARK(BM_OnCalculate16Rows);

void BM_FormatOutputTextsFloor(benchmark::State& state) {
    const double perHour = 2754180.0;
    std::array<std::string, 35> texts;
    for (auto _ : state) {
        std::size_t n = 0;
        for (int i = 0; i < 16; ++i) {
            texts[n++] = rpc::FormatFixed2(perHour / 1000);
            texts[n++] = rpc::FormatFixed2(perHour * 24 / 1000000);
        }
        texts[n++] = rpc::FormatFixed2(perHour * 16 / 1000);
        texts[n++] = rpc::FormatFixed2(perHour * 16 * 24 / 1000000);
        texts[n++] = rpc::FormatFixed2(45.38, " Hour");
        benchmark::DoNotOptimize(texts);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatOutputTextsFloor);

// The German catalogue read from the program's bytes, as at start-up.
void BM_LoadLanguage(benchmark::State& state) {
    for (auto _ : state) {
        dk::Language language = dk::LoadLanguage("de", rpc::OfferedLanguages());
        benchmark::DoNotOptimize(language);
    }
}
BENCHMARK(BM_LoadLanguage);

// The dialog made (its texts translated on the way) and pressed once: English (0)
// next to German (1).
void BM_CreateAndCalculate(benchmark::State& state) {
    rpc::CRPCApp app;
    app.UseLanguage(std::vector<std::string>{state.range(0) == 0 ? "en" : "de"});
    for (auto _ : state) {
        rpc::CRPCDlg dlg;
        dlg.Create();
        dlg.OnCalculate();
        benchmark::DoNotOptimize(dlg.GetWindow().Text(rpc::IDC_HDD_DAYS));
    }
}
BENCHMARK(BM_CreateAndCalculate)->Arg(0)->Arg(1);

} // namespace
