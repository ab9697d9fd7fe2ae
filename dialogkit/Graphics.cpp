#include "Graphics.h"

#include <atomic>

namespace dk::gfx {

namespace {
// The library keeps its own session count, as the platform library it stands for does.
std::atomic<int> g_sessions{0};
std::atomic<std::uintptr_t> g_nextToken{1};
} // namespace

Status Startup(std::uintptr_t* token, const StartupInput* input, void* output) {
    if (token == nullptr || input == nullptr || input->version != 1 || output != nullptr) {
        return Status::InvalidParameter;
    }
    *token = g_nextToken.fetch_add(1);
    g_sessions.fetch_add(1);
    return Status::Ok;
}

void Shutdown(std::uintptr_t token) {
    if (token != 0) g_sessions.fetch_sub(1);
}

int ActiveSessions() {
    return g_sessions.load();
}

} // namespace dk::gfx
