// libFuzzer target: any bytes as a driver script on the headless dialog. The
// run must end with status 0 or 2 and never crash, whatever the bytes are.
#include "HeadlessDriver.h"
#include "PlanFile.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"

#include <map>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {
// The headless driver with plan files kept in memory: a script may name any path, and
// a fuzzer's scripts must never write or read the machine's files.
class FuzzDriver : public rpc::drive::HeadlessDriver {
  public:
    using HeadlessDriver::HeadlessDriver;
    std::string SavePlan(const std::string& path) override {
        m_files[path] = rpc::WritePlan(Dlg().CapturePlan());
        return {};
    }
    std::string OpenPlan(const std::string& path) override {
        const auto file = m_files.find(path);
        if (file == m_files.end()) return path + ": cannot be opened";
        return rpc::OpenPlanDocument(Dlg(), file->second);
    }

  private:
    std::map<std::string, std::string> m_files;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    FuzzDriver driver(dlg);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int rc = rpc::drive::RunScript(in, out, err, driver);
    if (rc != 0 && rc != 2) std::abort();
    return 0;
}
