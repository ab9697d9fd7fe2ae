// Plan files: their kind, and a plan document or file opened into the dialog.
#pragma once

#include "Commands.h"
#include "Language.h"
#include "Plan.h"

#include <optional>
#include <string>

namespace rpc {

class CRPCDlg;

inline constexpr dk::FileKind kPlanFileKind{"Plan", kPlanExtension, kPlanMediaType};
// The kind's name as a message says it ("not a plan file"), marked for translation: the
// kit looks it up under this context.
// TRANSLATORS: the kind of document in "{1}: not a {2} file (larger than 1 MiB)".
inline constexpr std::string_view kPlanKindWords = dk::NC_("file kind", "plan");
// Reads a plan document and applies it; "" when applied, else the message to show
// (and the dialog is as it was).
[[nodiscard]] std::string OpenPlanDocument(CRPCDlg& dlg, const std::string& bytes);
// The same plan document kept as the comparison's A: "" when kept, else the message.
[[nodiscard]] std::string KeepPlanDocument(CRPCDlg& dlg, const std::string& bytes);
// The name a save suggests: the site's, where it makes a file name, shortened to this
// many characters and never a name Windows keeps for a device ("CON", "COM1", ...).
inline constexpr std::size_t kMaxFileNameCharacters = 100;
[[nodiscard]] std::string PlanFileName(std::string_view site);
// A text as a file name without its extension, on every system: characters a file
// system refuses become "_", no leading or trailing dots and blanks, never a device's
// name; `otherwise` where nothing is left.
[[nodiscard]] std::string FileNameStem(std::string_view text, std::string_view otherwise);
// The same for a file (the command line, a file dropped on the window, the driver).
[[nodiscard]] std::string OpenPlanFile(CRPCDlg& dlg, const std::string& path);

} // namespace rpc
