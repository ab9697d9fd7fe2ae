// What the Windows window needs from the program: the spoken names of its controls,
// its further window, the disk planner, and the command a plan dropped on it runs.
#pragma once

#include "Win32View.h"

namespace rpc {

[[nodiscard]] dk::win32::ViewResources CalculatorWin32Resources();

} // namespace rpc
