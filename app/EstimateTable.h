// The estimate as the window shows it, as a table for the clipboard: lines
// separated by "\n", cells by a tab. Pastes into a spreadsheet as rows and
// columns and reads as a table in an e-mail. It reads the window's texts only
// and never recomputes.
#pragma once

#include "Window.h"

#include <string>

namespace rpc {

[[nodiscard]] std::string EstimateAsTable(const dk::Window& window);

} // namespace rpc
