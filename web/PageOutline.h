// The page's outline of template 102: the parts a screen reader reads in order (the
// channel count, the channel table with its headings, the disk size, the options,
// CALCULATE, the total report) and that a narrow screen lays out as cards.
#pragma once

#include "Markup.h"

#include <vector>

namespace rpc {

[[nodiscard]] std::vector<dk::web::PagePart> PageOutline();

} // namespace rpc
