// Dialog template 105, the cameras beside the main window, as one data table in
// creation order.
#pragma once

#include "Template.h"
#include "res/Resource.h"

namespace rpc {

[[nodiscard]] const dk::DialogTemplate& Template105();

} // namespace rpc
