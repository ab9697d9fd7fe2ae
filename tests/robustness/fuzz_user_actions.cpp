// libFuzzer target: the input bytes become a sequence of user actions on the
// main dialog; every invariant is checked after every action.
#include "tests/robustness/ActionStream.h"

#include "estimate/Estimate.h"
#include "estimate/Report.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rpc;
    CRPCDlg dlg;
    dlg.Create();
    robust::ByteSource bytes({data, size});
    robust::ActionCounts counts;
    for (int step = 0; step < 200 && !bytes.Empty(); ++step) {
        const std::size_t pressesBefore = counts.clicks;
        std::remove(kReportFileName);
        if (!robust::PerformOne(dlg, bytes, counts)) break;
        const bool pressed =
            counts.clicks != pressesBefore && dlg.GetWindow().Focus() == IDC_CALCULATE;
        bool report = false;
        if (pressed) {
            const dk::Window& w = dlg.GetWindow();
            report = w.GetCheck(IDC_RADIO_HDD_LIST) == dk::BST_UNCHECKED &&
                     ReadTypedInteger(dk::TruncateToBuffer(w.Text(IDC_HDD_SIZE_EDIT), 512)) ==
                         ReportTriggerCode;
        }
        const std::string broken = robust::CheckInvariants(dlg, pressed, report);
        if (!broken.empty()) {
            std::fprintf(stderr, "invariant broken after step %d: %s\n", step, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
