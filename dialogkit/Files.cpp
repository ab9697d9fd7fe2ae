#include "Files.h"

#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>.
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dk {

namespace {

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}
#endif

std::FILE* OpenFile(const std::string& path, bool write) {
#ifdef _WIN32
    return _wfopen(Wide(path).c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

bool Rename(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void Remove(const std::string& path) {
#ifdef _WIN32
    DeleteFileW(Wide(path).c_str());
#else
    std::remove(path.c_str());
#endif
}

bool Sync(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

} // namespace

std::string TooLargeMessage(std::string_view path, const FileKind& kind) {
    return std::string(path) + ": not a " + std::string(kind.name) + " (larger than 1 MiB)";
}

std::optional<std::string> ReadDocument(const std::string& path, const FileKind& kind,
                                        std::string& error) {
    std::FILE* file = OpenFile(path, false);
    if (file == nullptr) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > kMaxDocumentBytes) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    if (bytes.size() > kMaxDocumentBytes) {
        error = TooLargeMessage(path, kind);
        return std::nullopt;
    }
    return bytes;
}

std::string WriteDocument(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".saving";
    std::FILE* file = OpenFile(temporary, true);
    if (file == nullptr) return path + ": cannot be written";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // On the disk before it takes the old file's place.
    const bool flushed = std::fflush(file) == 0 && Sync(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || !Rename(temporary, path)) {
        Remove(temporary);
        return path + ": cannot be written";
    }
    return {};
}

std::optional<std::string> DesktopShell::PickFile(bool save, const FileKind& kind,
                                                  const std::string& suggestedName) {
    if (m_pickedFile) {
        std::optional<std::string> picked = std::move(m_pickedFile);
        m_pickedFile.reset();
        return picked;
    }
    return AskForPath(save, kind, suggestedName);
}

void DesktopShell::OpenFile(const FileKind& kind,
                            std::function<void(const std::string& bytes)> then) {
    const std::optional<std::string> path = PickFile(false, kind, {});
    if (!path) return;
    std::string error;
    const std::optional<std::string> bytes = ReadDocument(*path, kind, error);
    if (!bytes) {
        ShowMessage(error);
        return;
    }
    then(*bytes);
}

void DesktopShell::SaveFile(const FileKind& kind, const std::string& suggestedName,
                            const std::string& bytes) {
    const std::optional<std::string> path = PickFile(true, kind, suggestedName);
    if (!path) return;
    const std::string error = WriteDocument(*path, bytes);
    if (!error.empty()) ShowMessage(error);
}

} // namespace dk
