// Plan files on the desktop: read whole, written whole (a new file renamed over the
// old one, so a failed save never leaves half a plan), and opened into the dialog.
#pragma once

#include "Commands.h"
#include "Plan.h"

#include <optional>
#include <string>

namespace rpc {

class CRPCDlg;

inline constexpr dk::FileKind kPlanFileKind{"Plan", kPlanExtension, kPlanMediaType};
// A plan is small; anything larger is no plan.
inline constexpr std::size_t kMaxPlanBytes = 1U << 20;

// The file's bytes, or nullopt with error set.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);
// Writes the bytes to a new file beside path and renames it over path; "" when done,
// else what went wrong (and path is as it was).
[[nodiscard]] std::string WriteWholeFile(const std::string& path, const std::string& bytes);

// Reads a plan document and applies it; "" when applied, else the message to show
// (and the dialog is as it was).
[[nodiscard]] std::string OpenPlanDocument(CRPCDlg& dlg, const std::string& bytes);
// The name a save suggests: the site's, where it makes a file name.
[[nodiscard]] std::string PlanFileName(std::string_view site);
// The same for a file (the command line, a file dropped on the window, the driver).
[[nodiscard]] std::string OpenPlanFile(CRPCDlg& dlg, const std::string& path);

} // namespace rpc
