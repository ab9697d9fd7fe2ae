// Drives the real Win32 window through real messages (BM_CLICK, the list's
// selection notification, EM_REPLACESEL, posted key presses, the system menu's
// commands, SC_CLOSE) and reads every printed state back from the controls and
// the clipboard; a modeless dialog's controls (the disk planner's) are found in its
// own window, and plans go through their system-menu items with the file dialog's
// answer given.
#pragma once

#include "RPCApp.h"

namespace rpc::drive {

// Runs the script from standard input on the real window; returns the exit status.
int RunWin32GuiScript(CRPCApp& app);

} // namespace rpc::drive
