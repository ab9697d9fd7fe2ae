// Drives the real Qt window: actions become real mouse and key events on the
// widgets, and every printed state is read back from the widgets themselves.
#pragma once

#include "RPCApp.h"

namespace rpc::drive {

// Runs the script from standard input on the real window; returns the exit status.
int RunGuiScript(int argc, char** argv, CRPCApp& app);

} // namespace rpc::drive
