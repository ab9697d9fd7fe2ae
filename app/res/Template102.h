// Dialog template 102, the main window, as one data table in creation order.
#pragma once

#include "Template.h"
#include "res/Resource.h"

#include <span>

namespace rpc {

[[nodiscard]] const dk::DialogTemplate& Template102();

// Icon resources the program carries; the first is the program file's icon.
inline constexpr int kIconResources[] = {IDI_PROGRAM, IDR_MAINFRAME};

} // namespace rpc
