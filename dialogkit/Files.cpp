#include "Files.h"

#include "Language.h"
#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#endif
#endif

namespace dk {

namespace {

// What the user is told of a file the program could not use, and why (translated).
std::string CannotBeRead(const std::string& path, std::string_view reason) {
    // TRANSLATORS: {1} is the file's path; {2} is why, such as "no such file".
    return Format(Tr("{1}: cannot be read ({2})"), {Printable(path), reason});
}

std::string CannotBeWritten(const std::string& path, std::string_view reason) {
    // TRANSLATORS: {1} is the file's path; {2} is why, such as "permission denied".
    return Format(Tr("{1}: cannot be written ({2})"), {Printable(path), reason});
}

// TRANSLATORS: why a file cannot be used, said in brackets after its path and what
// failed: "{1}: cannot be opened ({2})".
constexpr std::string_view kNotRegular = NC_("file error", "not a regular file");
constexpr std::string_view kReadOnly = NC_("file error", "the file is read-only");
constexpr std::string_view kInvalidName = NC_("file error", "not a valid file name");
constexpr std::string_view kFolder = NC_("file error", "a folder");

std::string SystemError(std::uint64_t code) {
    // TRANSLATORS: {1} is the system's number for the error.
    return Format(TrC("file error", "system error {1}"), {std::to_string(code)});
}

#ifdef _WIN32

// The path as the system takes it; nullopt when it is not UTF-8 or holds a NUL, either
// of which would name another file than the one given.
std::optional<std::wstring> Wide(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    if (utf8.find('\0') != std::string::npos) return std::nullopt;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
    return utf8;
}

std::string Reason(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return std::string(TrC("file error", "no such file"));
    case ERROR_ACCESS_DENIED:
        return std::string(TrC("file error", "permission denied"));
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::string(TrC("file error", "disk full"));
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return std::string(TrC("file error", "in use by another program"));
    case ERROR_WRITE_PROTECT:
        return std::string(TrC("file error", "the disk is write-protected"));
    case ERROR_NOT_READY:
        return std::string(TrC("file error", "the drive is not ready"));
    case ERROR_FILENAME_EXCED_RANGE:
        return std::string(TrC("file error", "name too long"));
    case ERROR_FILE_TOO_LARGE:
        return std::string(TrC("file error", "file too large"));
    case ERROR_INVALID_NAME:
        return std::string(TrC("file error", kInvalidName));
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::string(TrC("file error", "a file of that name appeared meanwhile"));
    case ERROR_PIPE_BUSY:
        return std::string(TrC("file error", kNotRegular));
    default:
        return SystemError(code);
    }
}

// The path of an open file with its links followed ("\\?\C:\...").
std::optional<std::wstring> FinalPath(HANDLE file) {
    constexpr DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    if (size == 0) return std::nullopt;
    std::wstring path(size, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(file, path.data(), size, flags);
    if (n == 0 || n >= size) return std::nullopt;
    path.resize(n);
    return path;
}

// The full path of a file that is not there yet, so that its folder is known even for
// a name relative to a drive ("D:plan.rpcplan").
std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD n = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= size) return path;
    full.resize(n);
    return full;
}

class Handle {
  public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (Valid()) CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    [[nodiscard]] bool Valid() const { return m_h != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE Get() const { return m_h; }
    bool Close() {
        const bool closed = CloseHandle(m_h) != 0;
        m_h = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE m_h;
};

bool WriteAll(HANDLE h, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1U << 20));
        DWORD written = 0;
        if (WriteFile(h, bytes.data() + done, chunk, &written, nullptr) == 0) return false;
        done += written;
    }
    return true;
}

#else

std::string Reason(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return std::string(TrC("file error", "no such file"));
    case EACCES:
    case EPERM:
        return std::string(TrC("file error", "permission denied"));
    case EISDIR:
        return std::string(TrC("file error", kFolder));
    case ENOSPC:
    case EDQUOT:
        return std::string(TrC("file error", "disk full"));
    case EROFS:
        return std::string(TrC("file error", "read-only file system"));
    case ENAMETOOLONG:
        return std::string(TrC("file error", "name too long"));
    case ELOOP:
        return std::string(TrC("file error", "too many symbolic links"));
    case EBUSY:
    case ETXTBSY:
        return std::string(TrC("file error", "in use"));
    case EFBIG:
        return std::string(TrC("file error", "file too large"));
    case EIO:
        return std::string(TrC("file error", "input/output error"));
    case ENXIO: // a device with nothing behind it, such as a terminal without one
    case ENODEV:
        return std::string(TrC("file error", kNotRegular));
    default:
        return SystemError(static_cast<std::uint64_t>(code));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names, its symbolic links followed (a link to nothing gives the path
// where the file would be); errno set on failure.
std::optional<std::string> FollowLinks(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT) return at;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return at;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) == link.size()) {
            errno = ENAMETOOLONG; // perhaps cut short
            return std::nullopt;
        }
        link.resize(static_cast<std::size_t>(n));
        if (link.front() != '/') link.insert(0, Folder(at) + "/");
        at = std::move(link);
    }
    errno = ELOOP;
    return std::nullopt;
}

// A new file beside target, named uniquely and created exclusively, so that nothing
// already there (a file, a planted link) is touched; -1 with errno on failure.
int CreateTemporary(const std::string& target, std::string& name) {
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder;
        name += '.';
        name += base;
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(random() % 1000000000U);
        name += ".tmp";
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Bytes at the start of an open file; false with errno on failure.
bool PutAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The old content of a file rewritten where it is, kept until the new one is on the disk.
constexpr off_t kMaxKeptBytes = off_t{64} << 20;

// Rewrites an existing file where it is: its other names, owner, group, mode and
// attributes stay. The old content is kept in memory and room for the new one reserved
// first; when the new bytes cannot all be written (a full disk), the old ones are put
// back, so the file is never left shortened or half new.
std::string WriteInPlace(const std::string& path, const std::string& target,
                         const std::string& bytes) {
    const auto failed = [&path](int code) { return CannotBeWritten(path, Reason(code)); };
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxKeptBytes) {
        const int code = errno;
        const bool regular = S_ISREG(st.st_mode);
        ::close(fd);
        if (!regular) return CannotBeWritten(path, TrC("file error", kNotRegular));
        return failed(st.st_size > kMaxKeptBytes ? EFBIG : code);
    }
    std::string old(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < old.size()) {
        const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    old.resize(got);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Room for the new bytes before any old one is touched, where the file system can.
    if (bytes.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
        const int code = errno;
        ::close(fd);
        return failed(code);
    }
#endif
    if (PutAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
        ::fsync(fd) == 0) {
        return ::close(fd) == 0 ? std::string() : failed(errno);
    }
    const int code = errno;
    // The old bytes go back into the blocks they had.
    (void)(PutAll(fd, old) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
           ::fsync(fd) == 0);
    ::close(fd);
    return failed(code);
}

// The new file takes what the old one holds beyond its bytes: its group (and owner, for
// the superuser), its extended attributes (an access control list among them) and its
// permissions. False where one of them cannot be given to the new file.
bool TakeAttributes(int fd, const std::string& from, const struct stat& st) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if (::geteuid() == 0) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
    } else if (made.st_gid != st.st_gid && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        return false;
    }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size < 0 && errno != ENOTSUP) return false;
    if (size > 0) {
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t listed = ::llistxattr(from.c_str(), names.data(), names.size());
        if (listed < 0) return false;
        names.resize(static_cast<std::size_t>(listed));
        const auto value = [](auto get) -> std::optional<std::string> {
            const ssize_t n = get(nullptr, 0);
            if (n < 0) return std::nullopt;
            std::string bytes(static_cast<std::size_t>(n), '\0');
            const ssize_t m = get(bytes.data(), bytes.size());
            if (m < 0) return std::nullopt;
            bytes.resize(static_cast<std::size_t>(m));
            return bytes;
        };
        for (std::size_t at = 0; at < names.size();) {
            const std::string name(names.c_str() + at);
            at += name.size() + 1;
            const std::optional<std::string> old = value([&](char* buffer, std::size_t n) {
                return ::lgetxattr(from.c_str(), name.c_str(), buffer, n);
            });
            if (!old) return false;
            // What the system gives every new file (a security label) is not set again.
            const std::optional<std::string> now = value([&](char* buffer, std::size_t n) {
                return ::fgetxattr(fd, name.c_str(), buffer, n);
            });
            if (now == old) continue;
            if (::fsetxattr(fd, name.c_str(), old->data(), old->size(), 0) != 0) return false;
        }
    }
#else
    (void)from;
#endif
    return ::fchmod(fd, st.st_mode & 07777U) == 0;
}

#endif

} // namespace

bool IsDocumentName(std::string_view path, std::string_view extension) {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return !extension.empty() && name.size() > extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [&lower](char a, char b) { return lower(a) == lower(b); });
}

std::string TooLargeMessage(std::string_view path, const FileKind& kind) {
    // The kind's name as words go, "plan", translated under the context "file kind".
    std::string name(kind.name);
    if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z') name.front() += 'a' - 'A';
    // TRANSLATORS: {1} is the file's path; {2} is the kind of document, such as "plan"
    // (translated under the context "file kind").
    return Format(Tr("{1}: not a {2} file (larger than 1 MiB)"),
                  {Printable(path), TrC("file kind", name)});
}

std::string CannotBeOpenedMessage(std::string_view path, std::string_view reason) {
    // TRANSLATORS: {1} is the file's path; {2} is why, such as "no such file".
    return Format(Tr("{1}: cannot be opened ({2})"), {Printable(path), reason});
}

#ifdef _WIN32

// A regular file's bytes, up to one more than a document may have; nullopt with error
// set to what the user is told.
static std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error) {
    const std::optional<std::wstring> wide = Wide(path);
    if (!wide) {
        error = CannotBeOpenedMessage(path, TrC("file error", kInvalidName));
        return std::nullopt;
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = CannotBeOpenedMessage(path, TrC("file error", kFolder));
        return std::nullopt;
    }
    Handle file(CreateFileW(wide->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        error = CannotBeOpenedMessage(path, Reason(GetLastError()));
        return std::nullopt;
    }
    // A pipe or a device would keep the reader waiting: only files on a disk are read.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = CannotBeOpenedMessage(path, TrC("file error", kNotRegular));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= kMaxDocumentBytes) {
        DWORD n = 0;
        if (ReadFile(file.Get(), buffer, sizeof buffer, &n, nullptr) == 0) {
            error = CannotBeRead(path, Reason(GetLastError()));
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    return bytes;
}

// Rewrites an existing file where it is (its other names stay). The old content is kept
// in memory and the new bytes' room reserved first; when they cannot all be written (a
// full disk), the old ones are put back, so the file is never left shortened or half new.
static std::string WriteInPlace(const std::string& path, const std::wstring& target,
                                const std::string& bytes) {
    const auto failed = [&path](DWORD code) { return CannotBeWritten(path, Reason(code)); };
    Handle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return failed(GetLastError());
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) == 0) return failed(GetLastError());
    if (size.QuadPart > (LONGLONG{64} << 20)) return failed(ERROR_FILE_TOO_LARGE);
    std::string old(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t got = 0;
    while (got < old.size()) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(old.size() - got, 1U << 20));
        if (ReadFile(file.Get(), old.data() + got, chunk, &n, nullptr) == 0 || n == 0) break;
        got += n;
    }
    old.resize(got);
    const auto putAt = [&file](const std::string& content) {
        LARGE_INTEGER start{};
        return SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) != 0 &&
               WriteAll(file.Get(), content) && SetEndOfFile(file.Get()) != 0 &&
               FlushFileBuffers(file.Get()) != 0;
    };
    if (bytes.size() > old.size()) {
        // Room for the new bytes before any old one is touched.
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes.size());
        if (SetFileInformationByHandle(file.Get(), FileAllocationInfo, &room, sizeof room) == 0) {
            const DWORD code = GetLastError();
            if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return failed(code);
        }
    }
    if (putAt(bytes)) return {};
    const DWORD code = GetLastError();
    (void)putAt(old);
    return failed(code);
}

std::string WriteDocument(const std::string& path, const std::string& bytes, AtLink atLink) {
    const auto failed = [&path](DWORD code) { return CannotBeWritten(path, Reason(code)); };
    const std::optional<std::wstring> wide = Wide(path);
    if (!wide) return CannotBeWritten(path, TrC("file error", kInvalidName));
    std::wstring target = *wide;
    bool exists = false;
    bool inPlace = false;
    {
        // The file the path names, links followed: a save writes the linked file. A file
        // of a fixed name replaces a link of that name instead.
        const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS |
                            (atLink == AtLink::Replace ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
        Handle existing(CreateFileW(target.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, flags, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (existing.Valid()) {
            // A pipe or a device has no file information: its kind is asked first.
            if (GetFileType(existing.Get()) != FILE_TYPE_DISK) {
                return CannotBeWritten(path, TrC("file error", kNotRegular));
            }
            if (GetFileInformationByHandle(existing.Get(), &info) == 0) {
                return failed(GetLastError());
            }
        }
        if (existing.Valid() && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            atLink == AtLink::Replace) {
            target = FullPath(target); // the link is replaced like a file not yet there
        } else if (existing.Valid()) {
            exists = true;
            if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                return CannotBeWritten(path, TrC("file error", kNotRegular));
            }
            if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
                return CannotBeWritten(path, TrC("file error", kReadOnly));
            }
            // A file with further names keeps them: it is rewritten where it is.
            inPlace = info.nNumberOfLinks > 1;
            if (const std::optional<std::wstring> followed = FinalPath(existing.Get())) {
                target = *followed;
            }
        } else {
            const DWORD code = GetLastError();
            if (code != ERROR_FILE_NOT_FOUND) return failed(code);
            target = FullPath(target);
        }
    }
    if (inPlace) return WriteInPlace(path, target, bytes);
    if (exists) {
        // Replacing moves the old file away, which a program that holds it open without
        // sharing its deletion prevents: the save is refused before anything is written.
        Handle removable(CreateFileW(target.c_str(), DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!removable.Valid()) return failed(GetLastError());
    }
    // A new file beside the target, named uniquely and created exclusively.
    const auto slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + L"." + base + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(GetTickCount() + static_cast<DWORD>(attempt)) + L".tmp";
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    Handle file(created);
    if (!file.Valid()) return failed(GetLastError());
    bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get()) != 0;
    DWORD code = written ? ERROR_SUCCESS : GetLastError();
    if (!file.Close() && written) {
        written = false;
        code = GetLastError();
    }
    if (!written) {
        DeleteFileW(temporary.c_str());
        return failed(code);
    }
    if (!exists) {
        // A link of a fixed name's file is replaced (the file it names stays as it is).
        const DWORD how =
            MOVEFILE_WRITE_THROUGH | (atLink == AtLink::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
        if (MoveFileExW(temporary.c_str(), target.c_str(), how) != 0) return {};
        code = GetLastError();
        DeleteFileW(temporary.c_str());
        return failed(code);
    }
    // Replacing keeps the old file's attributes and permissions.
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr) != 0) {
        return {};
    }
    code = GetLastError();
    // This failure can leave the old file removed and the new one under its temporary
    // name: the new one is then put in place, or else kept rather than lost.
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0) return {};
        const std::string_view kept =
            // TRANSLATORS: {1} is the path of the new file, under its temporary name.
            TrC("file error", "the old file is gone; the new one is kept as {1}");
        return CannotBeWritten(path, Format(kept, {Printable(Narrow(temporary))}));
    }
    DeleteFileW(temporary.c_str());
    return failed(code);
}

#else

// A regular file's bytes, up to one more than a document may have; nullopt with error
// set to what the user is told.
static std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error) {
    // A NUL would end the name early and name another file.
    if (path.find('\0') != std::string::npos) {
        error = CannotBeOpenedMessage(path, TrC("file error", kInvalidName));
        return std::nullopt;
    }
    // Without waiting: a FIFO opens at once here and is then refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = CannotBeOpenedMessage(path, Reason(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = CannotBeOpenedMessage(
            path, TrC("file error", S_ISDIR(st.st_mode) ? kFolder : kNotRegular));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= kMaxDocumentBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = CannotBeRead(path, Reason(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::string WriteDocument(const std::string& path, const std::string& bytes, AtLink atLink) {
    const auto failed = [&path](int code) { return CannotBeWritten(path, Reason(code)); };
    if (path.find('\0') != std::string::npos) {
        return CannotBeWritten(path, TrC("file error", kInvalidName));
    }
    // A document saved through a symbolic link writes the file it links to; a file the
    // program writes of itself replaces a link of its name instead.
    std::string target = path;
    if (atLink == AtLink::WriteThrough) {
        const std::optional<std::string> resolved = FollowLinks(path);
        if (!resolved) return failed(errno);
        target = *resolved;
    }
    struct stat st {};
    const bool found = ::lstat(target.c_str(), &st) == 0;
    if (!found && errno != ENOENT) return failed(errno);
    const bool exists = found && !S_ISLNK(st.st_mode);
    if (exists) {
        if (!S_ISREG(st.st_mode)) return CannotBeWritten(path, TrC("file error", kNotRegular));
        // A file its owner marked read-only stays as it is, for every user.
        if ((st.st_mode & 0222U) == 0) return CannotBeWritten(path, TrC("file error", kReadOnly));
        if (::access(target.c_str(), W_OK) != 0) return failed(errno);
    }
    // A file with further names keeps them, and a file of another owner keeps its owner:
    // such a file is rewritten where it is.
    const bool otherOwner = exists && st.st_uid != ::geteuid() && ::geteuid() != 0;
    if (exists && (st.st_nlink > 1 || otherOwner)) return WriteInPlace(path, target, bytes);

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        // A folder this user may not add to, holding a file the user may write.
        if (exists && errno == EACCES) return WriteInPlace(path, target, bytes);
        // A folder of the system's own (/proc, /sys) takes no new file beside one there.
        if (exists && errno == ENOENT) return CannotBeWritten(path, TrC("file error", kNotRegular));
        return failed(errno);
    }
    if (exists && !TakeAttributes(fd, target, st)) {
        // What the old file holds beyond its bytes stays where it is.
        ::close(fd);
        ::unlink(temporary.c_str());
        return WriteInPlace(path, target, bytes);
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int code = errno;
    const bool closed = ::close(fd) == 0;
    if (ok && !closed) code = errno;
    // On the disk before it takes the old file's place.
    if (!ok || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (ok && closed) code = errno;
        ::unlink(temporary.c_str());
        return failed(code);
    }
    const int folder = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return {};
}

#endif

std::optional<std::string> ReadDocument(const std::string& path, const FileKind& kind,
                                        std::string& error) {
    std::optional<std::string> bytes = ReadRegularFile(path, error);
    if (bytes && bytes->size() > kMaxDocumentBytes) {
        error = TooLargeMessage(path, kind);
        return std::nullopt;
    }
    return bytes;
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
    m_openedFile = *path;
    then(*bytes);
    m_openedFile.clear();
}

void DesktopShell::Write(const std::string& path, const std::string& bytes,
                         const std::function<void(const std::string& file)>& saved) {
    const std::string error = WriteDocument(path, bytes);
    if (!error.empty()) {
        ShowMessage(error);
    } else if (saved) {
        saved(path);
    }
}

void DesktopShell::SaveFile(const FileKind& kind, const std::string& suggestedName,
                            const std::string& bytes,
                            const std::function<void(const std::string& file)>& saved) {
    const std::optional<std::string> path = PickFile(true, kind, suggestedName);
    if (path) Write(*path, bytes, saved);
}

void DesktopShell::SaveFileAgain(const FileKind& kind, const std::string& file,
                                 const std::string& bytes,
                                 const std::function<void(const std::string& file)>& saved) {
    if (file.empty()) {
        SaveFile(kind, file, bytes, saved);
    } else {
        Write(file, bytes, saved);
    }
}

void DesktopShell::AskBeforeClose(std::string_view question,
                                  std::function<void(CloseAnswer)> answered) {
    if (!m_deferQuestions) {
        answered(AskUserBeforeClose(question));
        return;
    }
    m_waitingQuestion = question;
    m_waitingAnswer = std::move(answered);
}

bool DesktopShell::AnswerCloseQuestion(CloseAnswer answer) {
    if (!m_waitingAnswer) return false;
    auto answered = std::exchange(m_waitingAnswer, {});
    m_waitingQuestion.clear();
    answered(answer);
    AfterCloseAnswer();
    return true;
}

} // namespace dk
