// How long the hostile plans of the size a file or a link may have take to read or to
// refuse: many empty objects in a list, many keys in one object, deep nesting, and the
// largest link, next to an ordinary plan.
#include "Files.h"
#include "Plan.h"
#include "RPCDlg.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Filled(std::string open, const std::string& item, const std::string& close) {
    std::string text = std::move(open);
    while (text.size() + item.size() + close.size() < dk::kMaxDocumentBytes)
        text += item;
    if (text.back() == ',') text.pop_back();
    return text + close;
}

void Read(benchmark::State& state, const std::string& document) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rpc::ReadPlan(document));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}

void BM_OrdinaryPlan(benchmark::State& state) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    Read(state, rpc::WritePlan(dlg.CapturePlan()));
}
BENCHMARK(BM_OrdinaryPlan);

void BM_EmptyObjectsInAList(benchmark::State& state) {
    Read(state, Filled("[", "{},", "]"));
}
BENCHMARK(BM_EmptyObjectsInAList)->Unit(benchmark::kMillisecond);

void BM_KeysInOneObject(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; text.size() < dk::kMaxDocumentBytes - 16; ++i)
        text += "\"k" + std::to_string(i) + "\":0,";
    text.back() = '}';
    Read(state, text);
}
BENCHMARK(BM_KeysInOneObject)->Unit(benchmark::kMillisecond);

void BM_DeepNesting(benchmark::State& state) {
    Read(state,
         std::string(dk::kMaxDocumentBytes / 2, '[') + std::string(dk::kMaxDocumentBytes / 2, ']'));
}
BENCHMARK(BM_DeepNesting)->Unit(benchmark::kMillisecond);

void Open(benchmark::State& state, const std::string& fragment) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rpc::PlanFromFragment(fragment));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fragment.size()));
}

// The 1 MiB list of empty objects as a link.
void BM_LinkOfTheLargestPlan(benchmark::State& state) {
    rpc::Plan plan;
    const std::string fragment = rpc::PlanToFragment(plan);
    // The link's document replaced by the hostile one, written as the link writes it.
    const std::string document = Filled("[", "{},", "]");
    std::string encoded;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t i = 0; i + 2 < document.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(document[i]) << 16U) |
                           (static_cast<unsigned char>(document[i + 1]) << 8U) |
                           static_cast<unsigned char>(document[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            encoded += digits[(v >> static_cast<unsigned>(shift)) & 0x3FU];
    }
    Open(state, "plan=" + encoded);
}
BENCHMARK(BM_LinkOfTheLargestPlan)->Unit(benchmark::kMillisecond);

// The longest fragment a link may have, every character escaped, and one beyond it.
void BM_LongestLink(benchmark::State& state) {
    std::string fragment = "plan=";
    while (fragment.size() < static_cast<std::size_t>(state.range(0)))
        fragment += "%41";
    fragment.resize(static_cast<std::size_t>(state.range(0)));
    Open(state, fragment);
}
BENCHMARK(BM_LongestLink)
    ->Arg(3 * (5 + (dk::kMaxDocumentBytes + 2) / 3 * 4))
    ->Arg(3 * (5 + (dk::kMaxDocumentBytes + 2) / 3 * 4) + 1)
    ->Unit(benchmark::kMillisecond);

} // namespace
