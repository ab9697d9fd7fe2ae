// The Windows program: the application object and the real Win32 dialog.
//   rpc-calculator.exe [PLAN]   opens the plan (.rpcplan) once the window is shown
#include "RPCApp.h"
#include "Win32AppView.h"
#include "res/Resource.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <string>

// The application object of this program.
rpc::CRPCApp theApp;

namespace {
// The plan named on the command line, "" for none. The UTF-16 command line keeps a
// path in any script intact, where the ANSI one of WinMain would not.
std::string PlanArgument() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr) return {};
    std::string plan = argc >= 2 ? dk::win32::Narrow(argv[1]) : std::string();
    LocalFree(argv);
    return plan;
}
} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    dk::win32::Win32ModalHost host(rpc::CalculatorWin32Resources());
    if (const std::string plan = PlanArgument(); !plan.empty()) {
        host.SetAfterShow([plan](dk::win32::Win32DialogView& view) {
            view.RunCommandWithFile(rpc::IDM_OPEN_PLAN, plan);
        });
    }
    return theApp.Run(host);
}
