// The Windows program: the application object and the real Win32 dialog.
#include "RPCApp.h"
#include "Win32AppView.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The application object of this program.
rpc::CRPCApp theApp;

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    dk::win32::Win32ModalHost host(rpc::CalculatorWin32Resources());
    return theApp.Run(host);
}
