// Documents on disk, the same on every desktop: read whole up to a document's size,
// written whole (a new file beside the old one, renamed over it, so a failed save
// never leaves half a document). Paths are UTF-8. The views pick the path with the
// platform's file dialogs; these do the reading and writing.
#pragma once

#include "Commands.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dk {

// A document is small; anything larger is not one.
inline constexpr std::size_t kMaxDocumentBytes = 1U << 20;

// What the user is told about a file (named as path) larger than a document.
[[nodiscard]] std::string TooLargeMessage(std::string_view path, const FileKind& kind);

// The file's bytes, or nullopt with error set to what the user is told.
[[nodiscard]] std::optional<std::string> ReadDocument(const std::string& path, const FileKind& kind,
                                                      std::string& error);
// "" when written, else what the user is told (and the file at path is as it was).
[[nodiscard]] std::string WriteDocument(const std::string& path, const std::string& bytes);

} // namespace dk
