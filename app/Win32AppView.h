// What the Windows window needs from the program: the spoken names of its controls
// and its further window, the disk planner.
#pragma once

#include "Win32View.h"

namespace rpc {

[[nodiscard]] dk::win32::ViewResources CalculatorWin32Resources();

} // namespace rpc
