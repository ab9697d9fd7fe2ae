// Dialog template 104, the comparison beside the main window, as one data table in
// creation order.
#pragma once

#include "Template.h"
#include "res/Resource.h"

namespace rpc {

[[nodiscard]] const dk::DialogTemplate& Template104();

} // namespace rpc
