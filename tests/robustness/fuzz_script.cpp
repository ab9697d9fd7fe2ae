// libFuzzer target: any bytes as a driver script on the headless dialog. The
// run must end with status 0 or 2 and never crash, whatever the bytes are.
#include "HeadlessDriver.h"
#include "PlanFile.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {
// The headless face with plan files kept in memory: a script may name any path, and
// a fuzzer's scripts must never write or read the machine's files.
class FuzzShell : public rpc::drive::ScriptShell {
  public:
    void PickNextFile(std::optional<std::string> name) override { m_picked = std::move(name); }
    void OpenFile(const dk::FileKind& /*kind*/,
                  std::function<void(const std::string& bytes)> then) override {
        const std::optional<std::string> path = std::exchange(m_picked, std::nullopt);
        if (!path) return;
        const auto file = m_files.find(*path);
        if (file == m_files.end()) {
            ShowMessage(*path + ": cannot be opened");
            return;
        }
        m_opened = *path;
        then(file->second);
        m_opened.clear();
    }
    [[nodiscard]] std::string OpenedFile() const override { return m_opened; }
    void SaveFile(const dk::FileKind& /*kind*/, const std::string& /*suggestedName*/,
                  const std::string& bytes,
                  const std::function<void(const std::string& file)>& saved) override {
        const std::optional<std::string> path = std::exchange(m_picked, std::nullopt);
        if (path) SaveFileAgain({}, *path, bytes, saved);
    }
    void SaveFileAgain(const dk::FileKind& /*kind*/, const std::string& file,
                       const std::string& bytes,
                       const std::function<void(const std::string& file)>& saved) override {
        m_files[file] = bytes;
        if (saved) saved(file);
    }

  private:
    std::optional<std::string> m_picked;
    std::string m_opened;
    std::map<std::string, std::string> m_files;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rpc::CRPCDlg dlg;
    dlg.Create();
    rpc::drive::HeadlessDriver driver(dlg, std::make_unique<FuzzShell>());
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int rc = rpc::drive::RunScript(in, out, err, driver);
    if (rc != 0 && rc != 2) std::abort();
    return 0;
}
