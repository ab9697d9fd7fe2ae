// The calculator's content as a report: the caption, the channel table (the rows in
// use whose box is checked, then the Total row), the disk lines and the dialog's
// notes. It reads the window's texts only and never recomputes, so the page, the copy
// and the export say exactly what the window shows.
#pragma once

#include "Reports.h"
#include "Template.h"

namespace rpc {

[[nodiscard]] dk::Report EstimateReport(const dk::Window& window);

// The width of control id in a template (dialog units); 0 when it has none.
[[nodiscard]] int TemplateWidth(const dk::DialogTemplate& tmpl, int id);

} // namespace rpc
