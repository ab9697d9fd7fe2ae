/*
 * Moves plans between files and the dialog. Opening reads the whole file, parses it and only then
 * applies it, and a step that fails ends the chain with its message. Saving writes a second file
 * and renames it over the target. The small helpers at the top wrap the platform's file calls, so
 * that UTF-8 paths also work on Windows.
 */
#include "PlanFile.h"

#include "RPCDlg.h"

#include <cstdio>
#include <fstream>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace rpc {

namespace {

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // The length was passed in, so n counts no terminating null; the wstring adds its own.
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}
#endif

// Binary mode keeps Windows from translating line ends, so the bytes pass unchanged.
std::FILE* OpenFile(const std::string& path, bool write) {
#ifdef _WIN32
    return _wfopen(Wide(path).c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

bool Rename(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // Without the replace flag the move fails when the target exists; on POSIX systems std::rename
    // replaces it anyway.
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

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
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
        // A file of exactly 1048576 bytes passes; a larger one is given up at most one buffer past
        // the limit.
        if (bytes.size() > kMaxPlanBytes) break;
    }
    // fread gives 0 at the end and on an error alike. ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    if (bytes.size() > kMaxPlanBytes) {
        error = path + ": not a plan (larger than 1 MiB)";
        return std::nullopt;
    }
    return bytes;
}

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".saving";
    std::FILE* file = OpenFile(temporary, true);
    if (file == nullptr) return path + ": cannot be written";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    // Closed even after a failed write, and before the rename or removal below. Buffered bytes may
    // fail only at the flush or here, so both results count.
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || !Rename(temporary, path)) {
        Remove(temporary);
        return path + ": cannot be written";
    }
    return {};
}

// A document that cannot be read ends here with its error, before the dialog is touched.
std::string OpenPlanDocument(CRPCDlg& dlg, const std::string& bytes) {
    const PlanReading reading = ReadPlan(bytes);
    if (!reading.plan) return reading.error;
    return dlg.ApplyPlan(*reading.plan);
}

std::string OpenPlanFile(CRPCDlg& dlg, const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(path, error);
    if (!bytes) return error;
    return OpenPlanDocument(dlg, *bytes);
}

} // namespace rpc
