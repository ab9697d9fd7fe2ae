// libFuzzer target: any bytes as a driver script on the headless dialog. The
// run must end with status 0 or 2 and never crash, whatever the bytes are.
#include "HeadlessDriver.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    rpc::drive::HeadlessDriver driver(dlg);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int rc = rpc::drive::RunScript(in, out, err, driver);
    if (rc != 0 && rc != 2) std::abort();
    return 0;
}
