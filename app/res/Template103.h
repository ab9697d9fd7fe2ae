// Dialog template 103, the disk planner beside the main window, as one data table in
// creation order.
#pragma once

#include "Template.h"
#include "res/Resource.h"

namespace rpc {

[[nodiscard]] const dk::DialogTemplate& Template103();

} // namespace rpc
