// Runs a script of user actions against a driver and prints what it asks for.
#pragma once

#include "Dialog.h"
#include "Driver.h"

#include <functional>
#include <istream>
#include <memory>
#include <ostream>

namespace rpc::drive {

// Exit status of a run: 0 when the script ran to its end, 2 on a malformed line.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err, Driver& driver);

// The modal loop of a scripted run, the same for every face: it makes the face's
// driver for the dialog and runs the script from standard input on it.
class ScriptHost : public dk::ModalHost {
  public:
    // Makes a face's driver for the dialog; null when its window cannot be made.
    using MakeDriver = std::function<std::unique_ptr<Driver>(dk::CDialog&)>;
    explicit ScriptHost(MakeDriver make) : m_make(std::move(make)) {}
    void RunModalLoop(dk::CDialog& dialog) override;
    [[nodiscard]] int ExitCode() const { return m_exitCode; }

  private:
    MakeDriver m_make;
    int m_exitCode = 0;
};

} // namespace rpc::drive
