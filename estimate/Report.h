// The hidden bitrate report: two built-in tables written as 8-bit text with
// carriage return and line feed at every line end.
#pragma once

#include "ReportTables.h"

#include <string>

namespace rpc {

inline constexpr const char* kReportFileName = "bitrate_table.txt";

// The table printed for this many channel rows in use.
[[nodiscard]] const ReportTable& ReportTableFor(int channelCount);

// The report's bytes: 4 header lines and 30 value lines, "%.0lf  " per value.
// Throws std::length_error if a value could not be formatted.
[[nodiscard]] std::string BitrateReportText(int channelCount);

} // namespace rpc
