// What the Windows window needs from the program: the spoken names of its controls
// (and of its modeless dialogs') and the command a plan dropped on it runs.
#pragma once

#include "Win32View.h"

namespace rpc {

[[nodiscard]] dk::win32::ViewResources CalculatorWin32Resources();

} // namespace rpc
