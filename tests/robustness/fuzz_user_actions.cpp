// libFuzzer target: the input bytes become a sequence of user actions on the
// main dialog; every invariant is checked after every action.
#include "ActionStream.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rpc;
    CRPCDlg dlg;
    dlg.Create();
    robust::ByteSource bytes({data, size});
    robust::ActionCounts counts;
    for (int step = 0; step < 200 && !bytes.Empty(); ++step) {
        const robust::StepResult result = robust::PerformAndCheck(dlg, bytes, counts);
        if (!result.broken.empty()) {
            std::fprintf(stderr, "invariant broken after step %d: %s\n", step,
                         result.broken.c_str());
            std::abort();
        }
        if (!result.performed) break;
    }
    return 0;
}
