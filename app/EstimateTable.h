// The estimate as the window shows it, as rows of cells (the printed page) and as a
// table for the clipboard: lines separated by "\n", cells by a tab. Pastes into a
// spreadsheet as rows and columns and reads as a table in an e-mail. It reads the
// window's texts only and never recomputes.
#pragma once

#include "Comparison.h"
#include "DiskPlan.h"
#include "Window.h"

#include <string>
#include <string_view>
#include <vector>

namespace rpc {

// The caption, the headings, a row per channel in use whose box is checked, the
// totals and the disk lines. Each cell is one line: a tab or line break that a field
// holds reads as a space, so no text can add a row or a column.
[[nodiscard]] std::vector<std::vector<std::string>> EstimateRows(const dk::Window& window);

// A cell that a spreadsheet would take for a formula (it starts with "=", "+", "-",
// "@", a tab or a carriage return) is pasted as text: it gets a leading apostrophe.
[[nodiscard]] std::string SpreadsheetCell(std::string_view cell);

// The disk planner as rows of cells: its title, the target, the bays, the answer in
// one line, then each disk with its hours, days and the disks the target needs.
[[nodiscard]] std::vector<std::vector<std::string>> PlannerTableRows(const DiskPlan& plan);
// The comparison as rows of cells: its title, what A is, the target, then its
// totals, channels and disks, each under its title and headings.
[[nodiscard]] std::vector<std::vector<std::string>> ComparisonTableRows(const Comparison& c,
                                                                        std::string_view siteOfA);
// The estimate, followed after an empty line by the planner and the comparison where
// they are given (their windows are open).
[[nodiscard]] std::string EstimateAsTable(const dk::Window& window,
                                          const DiskPlan* planner = nullptr,
                                          const Comparison* comparison = nullptr,
                                          std::string_view siteOfA = {});

} // namespace rpc
