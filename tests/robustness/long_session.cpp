// A long session: many random user actions on one dialog in one process, with
// every invariant checked after every action. Prints the time and the resident
// memory of each tenth of the run, so that growth or slow-down shows.
//   long_session [ACTIONS] [SEED]        (defaults: 100000 actions, seed 1)
#include "ActionStream.h"

#include "Report.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

namespace {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * 4;
}

} // namespace

int main(int argc, char** argv) {
    using namespace rpc;
    const long actions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1U;
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(8);

    CRPCDlg dlg;
    dlg.Create();
    robust::ActionCounts counts;
    const long tenth = actions >= 10 ? actions / 10 : 1;
    auto chunkStart = std::chrono::steady_clock::now();
    for (long n = 0; n < actions; ++n) {
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        robust::ByteSource source(bytes);
        const std::string broken = robust::PerformAndCheck(dlg, source, counts).broken;
        if (!broken.empty()) {
            std::fprintf(stderr, "action %ld: invariant broken: %s\n", n, broken.c_str());
            return 1;
        }
        if ((n + 1) % tenth == 0) {
            const auto now = std::chrono::steady_clock::now();
            const auto ms = std::chrono::duration<double, std::milli>(now - chunkStart).count();
            std::printf("actions %7ld: %8.1f ms for the last %ld, resident %ld KB\n", n + 1, ms,
                        tenth, ResidentKilobytes());
            chunkStart = now;
        }
    }
    std::remove(kReportFileName);
    std::printf("clicks %zu, picks %zu, typed %zu, keys %zu, CALCULATE %zu, reports %zu\n",
                counts.clicks, counts.picks, counts.types, counts.keys, counts.calculations,
                counts.reports);
    std::printf("0 failed\n");
    return 0;
}
