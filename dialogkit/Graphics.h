// The small graphics stand-in: a library session that the application starts
// and shuts down around the process.
#pragma once

#include <cstdint>

namespace dk::gfx {

enum class Status : std::uint8_t { Ok, InvalidParameter };

// The session's start-up record: only version 1 exists. Sessions never call back
// and never suppress a background thread or codecs, so the record has no such fields.
struct StartupInput {
    std::uint32_t version = 1;
};

// Starts a session and stores its token; the output record is not supported and must be null.
Status Startup(std::uintptr_t* token, const StartupInput* input, void* output);
void Shutdown(std::uintptr_t token);
// Number of sessions started and not yet shut down.
[[nodiscard]] int ActiveSessions();

} // namespace dk::gfx
