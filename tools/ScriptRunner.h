// Runs a script of user actions against a driver and prints what it asks for.
#pragma once

#include "Driver.h"

#include <istream>
#include <ostream>

namespace rpc::drive {

// Exit status of a run: 0 when the script ran to its end, 2 on a malformed line.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err, Driver& driver);

} // namespace rpc::drive
