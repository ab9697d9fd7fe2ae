// libFuzzer target: any bytes as a plan document. Reading never crashes; a document
// it takes writes back to one it reads as the same plan, and applying it to a dialog
// either works or changes nothing.
#include "Plan.h"
#include "RPCDlg.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const rpc::PlanReading reading = rpc::ReadPlan(document);
    if (!reading.plan) {
        if (reading.error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const rpc::PlanReading again = rpc::ReadPlan(rpc::WritePlan(*reading.plan));
    if (!again.plan || !(*again.plan == *reading.plan)) std::abort();
    rpc::CRPCDlg dlg;
    dlg.Create();
    const rpc::Plan before = dlg.CapturePlan();
    if (!dlg.ApplyPlan(*reading.plan).empty() && !(dlg.CapturePlan() == before)) std::abort();
    return 0;
}
