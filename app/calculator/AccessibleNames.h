// Names a screen reader speaks for the controls of template 102, built from
// the row label and the column heading of each control.
#pragma once

#include <string>

namespace rpc {

[[nodiscard]] std::string AccessibleNameOf(int id);

} // namespace rpc
