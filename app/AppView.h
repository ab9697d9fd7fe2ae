// What the real window needs from the program: its icons and the spoken names of its controls.
#pragma once

#include "QtView.h"

namespace rpc {

[[nodiscard]] dk::qt::ViewResources CalculatorViewResources();

} // namespace rpc
