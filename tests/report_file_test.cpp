// Writing the report where it cannot be written: no crash, the estimate stays,
// and nothing half-written is left behind as a report.
#include "RPCDlg.h"
#include "Report.h"

#include "Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace rpc;

class ReportFile : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previous = fs::current_path();
        m_dir = fs::temp_directory_path() /
                ("rpc-report-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
        ASSERT_TRUE(dlg.Create());
    }
    void TearDown() override {
        fs::current_path(m_previous);
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    void PressWithReportCode(const char* totalPerHour = "22033.44") {
        dk::Window& w = dlg.GetWindow();
        w.UserClick(IDC_RADIO_HDD_TYPED);
        w.UserType(IDC_HDD_SIZE_EDIT, "-7391");
        w.UserClick(IDC_CALCULATE);
        EXPECT_EQ(w.Text(IDC_TOTAL_HOUR), totalPerHour) << "the estimate stays on screen";
        EXPECT_EQ(w.Text(IDC_HDD_USED), "-7391 GB");
    }

    // The messages the window showed, taken.
    std::vector<std::string> Messages() {
        auto& shell = static_cast<dk::MemoryShell&>(dlg.GetShell());
        std::vector<std::string> messages = shell.Messages();
        shell.ClearMessages();
        return messages;
    }
    [[nodiscard]] std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_previous;
    fs::path m_dir;
    CRPCDlg dlg;
};

TEST_F(ReportFile, IsWrittenAndOverwritten) {
    {
        std::ofstream old("bitrate_table.txt", std::ios::binary);
        old << std::string(5000, 'x');
    }
    PressWithReportCode();
    EXPECT_EQ(Read("bitrate_table.txt"), BitrateReportText(8));
    dlg.GetWindow().UserClick(IDC_RADIO_16CH);
    PressWithReportCode("44066.88");
    EXPECT_EQ(Read("bitrate_table.txt"), BitrateReportText(16));
}

TEST_F(ReportFile, DirectoryOfThatName) {
    fs::create_directory("bitrate_table.txt");
    PressWithReportCode();
    EXPECT_TRUE(fs::is_directory("bitrate_table.txt"));
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "bitrate_table.txt: cannot be written (not a regular file)"});
}

TEST_F(ReportFile, DirectoryWhereNothingCanBeCreated) {
    // Not even the superuser can create files here.
    fs::current_path("/proc");
    PressWithReportCode();
    EXPECT_FALSE(fs::exists("/proc/bitrate_table.txt"));
}

TEST_F(ReportFile, ReadOnlyDirectoryAndFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    {
        std::ofstream old("bitrate_table.txt");
        old << "kept";
    }
    fs::permissions("bitrate_table.txt", fs::perms::owner_read);
    PressWithReportCode();
    EXPECT_EQ(Read("bitrate_table.txt"), "kept");
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path(m_dir);
    PressWithReportCode();
}

TEST_F(ReportFile, WriteFailureLeavesNoHalfReport) {
    // A failed write leaves the old report whole: the new one is written beside it.
    { std::ofstream("bitrate_table.txt", std::ios::binary) << "old report"; }
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit small = previous;
    small.rlim_cur = 512; // the report is 1,500 bytes or so
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PressWithReportCode();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Read("bitrate_table.txt"), "old report");
    EXPECT_EQ(Names(), std::set<std::string>{"bitrate_table.txt"}) << "no temporary file stays";
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"bitrate_table.txt: cannot be written (file too large)"});
}

// A link of the report's name (an unpacked archive can carry one) is replaced by the
// report; the file it names, or would name, is never written.
TEST_F(ReportFile, NeverGoesThroughALink) {
    { std::ofstream("victim.txt", std::ios::binary) << "precious"; }
    fs::create_symlink(m_dir / "victim.txt", "bitrate_table.txt");
    PressWithReportCode();
    EXPECT_EQ(Read("victim.txt"), "precious");
    EXPECT_FALSE(fs::is_symlink("bitrate_table.txt"));
    EXPECT_EQ(Read("bitrate_table.txt"), BitrateReportText(8));

    fs::remove("bitrate_table.txt");
    fs::create_symlink(m_dir / "planted" / "made.txt", "bitrate_table.txt");
    fs::create_directory("planted");
    PressWithReportCode();
    EXPECT_FALSE(fs::exists(m_dir / "planted" / "made.txt"));
    EXPECT_EQ(Read("bitrate_table.txt"), BitrateReportText(8));
    EXPECT_TRUE(Messages().empty());
}

// A pipe of the report's name would keep the window waiting for a reader for ever.
TEST_F(ReportFile, AnythingButAFileIsRefusedWithAMessage) {
    ASSERT_EQ(::mkfifo("bitrate_table.txt", 0600), 0);
    PressWithReportCode();
    EXPECT_TRUE(fs::is_fifo("bitrate_table.txt"));
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "bitrate_table.txt: cannot be written (not a regular file)"});
}

// Documents on disk, as every desktop face reads and writes them: whole, up to a
// document's size, and a failed save leaves the old file as it was.
TEST(Documents, AreReadAndWrittenWholeOrNotAtAll) {
    const fs::path dir =
        fs::temp_directory_path() / ("rpc-documents-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const dk::FileKind kind{"Plan", ".rpcplan", "application/x-rpc-plan+json"};
    const std::string path = (dir / "hall.rpcplan").string();
    std::string error;

    EXPECT_EQ(dk::WriteDocument(path, "first"), "");
    EXPECT_EQ(dk::WriteDocument(path, "second"), "") << "an existing file is replaced";
    EXPECT_EQ(dk::ReadDocument(path, kind, error), std::optional<std::string>("second"));
    EXPECT_FALSE(fs::exists(path + ".saving")) << "no temporary file stays behind";

    const std::string largest(dk::kMaxDocumentBytes, 'x');
    EXPECT_EQ(dk::WriteDocument(path, largest), "");
    EXPECT_EQ(dk::ReadDocument(path, kind, error), std::optional<std::string>(largest));
    EXPECT_EQ(dk::WriteDocument(path, largest + "x"), "");
    EXPECT_EQ(dk::ReadDocument(path, kind, error), std::nullopt);
    EXPECT_EQ(error, path + ": not a plan file (larger than 1 MiB)");

    const std::string missing = (dir / "none" / "hall.rpcplan").string();
    EXPECT_EQ(dk::ReadDocument(missing, kind, error), std::nullopt);
    EXPECT_EQ(error, missing + ": cannot be opened (no such file)");
    EXPECT_EQ(dk::WriteDocument(missing, "plan"), missing + ": cannot be written (no such file)");
    fs::remove_all(dir);
}

class Saving : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("rpc-saving-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    [[nodiscard]] std::string Path(const std::string& name) const {
        return (m_dir / name).string();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder: a save leaves no temporary file behind.
    [[nodiscard]] std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }
    static fs::perms Mode(const std::string& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

    fs::path m_dir;
};

// A plan saved over a file the user marked read-only is refused, and the file stays.
TEST_F(Saving, RefusesAReadOnlyFile) {
    const std::string path = Path("hall.rpcplan");
    Put(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(dk::WriteDocument(path, "new"), path + ": cannot be written (the file is read-only)");
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"hall.rpcplan"});
}

// A private plan stays private; a new file gets the usual permissions.
TEST_F(Saving, KeepsTheModeOfTheFileItReplaces) {
    const std::string path = Path("private.rpcplan");
    Put(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(dk::WriteDocument(path, "new"), "");
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), std::set<std::string>{"private.rpcplan"});

    const mode_t mask = ::umask(022);
    const std::string fresh = Path("fresh.rpcplan");
    ASSERT_EQ(dk::WriteDocument(fresh, "new"), "");
    ::umask(mask);
    EXPECT_EQ(Mode(fresh), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
}

// A save through a symbolic link writes the file it links to, and the link stays.
TEST_F(Saving, WritesThroughASymbolicLink) {
    fs::create_directories(m_dir / "plans");
    const std::string target = Path("plans/hall.rpcplan");
    Put(target, "old");
    fs::create_symlink("plans/hall.rpcplan", m_dir / "link.rpcplan");
    ASSERT_EQ(dk::WriteDocument(Path("link.rpcplan"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.rpcplan"));
    EXPECT_EQ(Bytes(target), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"link.rpcplan", "plans"}));
    // A link to a file not yet there makes the file.
    fs::create_symlink("plans/new.rpcplan", m_dir / "ahead.rpcplan");
    ASSERT_EQ(dk::WriteDocument(Path("ahead.rpcplan"), "made"), "");
    EXPECT_TRUE(fs::is_symlink(m_dir / "ahead.rpcplan"));
    EXPECT_EQ(Bytes(Path("plans/new.rpcplan")), "made");
}

// Every name of a file with hard links sees the new content.
TEST_F(Saving, KeepsHardLinks) {
    const std::string path = Path("hall.rpcplan");
    Put(path, "old content");
    fs::create_hard_link(path, m_dir / "copy.rpcplan");
    ASSERT_EQ(dk::WriteDocument(path, "new"), "");
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_EQ(Bytes(Path("copy.rpcplan")), "new");
    EXPECT_EQ(fs::hard_link_count(path), 2U);
}

// A file rewritten where it is (a second name, or another owner's file) keeps its old
// content when the new one cannot all be written: here the size limit stops the write
// as a full disk would, after 4096 bytes.
TEST_F(Saving, AFailedRewriteInPlaceLeavesTheOldContent) {
    const std::string path = Path("hall.rpcplan");
    Put(path, "old content");
    fs::create_hard_link(path, m_dir / "copy.rpcplan");
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = dk::WriteDocument(path, std::string(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, path + ": cannot be written (file too large)");
    EXPECT_EQ(Bytes(path), "old content");
    EXPECT_EQ(Bytes(Path("copy.rpcplan")), "old content");
    EXPECT_EQ(Names(), (std::set<std::string>{"copy.rpcplan", "hall.rpcplan"}));
}

// A replaced file keeps its group, its access control list and its extended attributes,
// so that those who shared it still may write it.
TEST_F(Saving, KeepsGroupAccessListAndAttributes) {
    const std::string path = Path("shared.rpcplan");
    Put(path, "old");
    if (::setxattr(path.c_str(), "user.origin", "survey", 6, 0) != 0) {
        GTEST_SKIP() << "no extended attributes on this file system";
    }
    // An access list in the kernel's form: the owner, user 4242, the group, the mask
    // and the others, each with its permissions.
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const Entry entries[] = {
        {0x01, 6, ~0U}, {0x02, 6, 4242}, {0x04, 4, ~0U}, {0x10, 6, ~0U}, {0x20, 4, ~0U}};
    std::string acl("\x02\x00\x00\x00", 4);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    const bool withAcl =
        ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    // A group the user belongs to, other than the file's own where there is one.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    gid_t group = before.st_gid;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (::getgroups(static_cast<int>(groups.size()), groups.data()) > 0) {
        for (const gid_t g : groups)
            if (g != before.st_gid) group = g;
    }
    if (::geteuid() == 0) group = 4343;
    ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    struct stat kept {};
    ASSERT_EQ(::stat(path.c_str(), &kept), 0);

    ASSERT_EQ(dk::WriteDocument(path, "new"), "");
    EXPECT_EQ(Bytes(path), "new");
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_gid, group);
    EXPECT_EQ(now.st_mode, kept.st_mode);
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", value, sizeof value), 6);
    EXPECT_EQ(std::string(value), "survey");
    if (withAcl) {
        std::string read(64, '\0');
        const ssize_t n =
            ::getxattr(path.c_str(), "system.posix_acl_access", read.data(), read.size());
        ASSERT_GT(n, 0);
        read.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(read, acl) << "the access list is the old file's";
    }
    EXPECT_EQ(Names(), std::set<std::string>{"shared.rpcplan"});
}

// Nothing that already lies beside the file is used or touched: a link planted where a
// fixed temporary name would be, and the user's own file of that name.
TEST_F(Saving, TouchesNothingBesideTheFile) {
    const std::string victim = Path("victim.txt");
    Put(victim, "precious");
    fs::create_symlink(victim, m_dir / "hall.rpcplan.saving");
    Put(Path("notes.rpcplan.saving"), "my notes");
    ASSERT_EQ(dk::WriteDocument(Path("hall.rpcplan"), "plan"), "");
    ASSERT_EQ(dk::WriteDocument(Path("notes.rpcplan"), "plan"), "");
    EXPECT_EQ(Bytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(m_dir / "hall.rpcplan.saving"));
    EXPECT_EQ(Bytes(Path("notes.rpcplan.saving")), "my notes");
    EXPECT_EQ(Bytes(Path("hall.rpcplan")), "plan");
    EXPECT_EQ(Names(),
              (std::set<std::string>{"hall.rpcplan", "hall.rpcplan.saving", "notes.rpcplan",
                                     "notes.rpcplan.saving", "victim.txt"}));
}

// Only regular files are opened or replaced: a FIFO would keep the reader waiting for
// ever, and a folder or a device is no document.
TEST_F(Saving, OnlyRegularFilesAreOpenedOrReplaced) {
    const dk::FileKind kind{"Plan", ".rpcplan", "application/x-rpc-plan+json"};
    const std::string fifo = Path("pipe.rpcplan");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(dk::ReadDocument(fifo, kind, error), std::nullopt);
    EXPECT_EQ(error, fifo + ": cannot be opened (not a regular file)");
    EXPECT_EQ(dk::WriteDocument(fifo, "plan"), fifo + ": cannot be written (not a regular file)");
    EXPECT_EQ(dk::ReadDocument(m_dir.string(), kind, error), std::nullopt);
    EXPECT_EQ(error, m_dir.string() + ": cannot be opened (a folder)");
    EXPECT_EQ(dk::ReadDocument("/dev/zero", kind, error), std::nullopt);
    EXPECT_EQ(error, "/dev/zero: cannot be opened (not a regular file)");
    // A process's memory is no file, nor a terminal where there is none.
    EXPECT_EQ(dk::WriteDocument("/proc/self/mem", "plan"),
              "/proc/self/mem: cannot be written (not a regular file)");
    if (::open("/dev/tty", O_RDONLY | O_NOCTTY) < 0 && errno == ENXIO) {
        EXPECT_EQ(dk::ReadDocument("/dev/tty", kind, error), std::nullopt);
        EXPECT_EQ(error, "/dev/tty: cannot be opened (not a regular file)");
    }
    // A name with a line break and a direction control is shown escaped.
    const std::string odd = Path("a\n\u202eb.rpcplan");
    EXPECT_EQ(dk::ReadDocument(odd, kind, error), std::nullopt);
    EXPECT_EQ(error, Path("a\\n\\u202Eb.rpcplan") + ": cannot be opened (no such file)");
    // A NUL would end the name early: the file before it is not the one named.
    Put(Path("hall"), "other");
    const std::string cut = Path("hall") + std::string(1, '\0') + ".rpcplan";
    EXPECT_EQ(dk::ReadDocument(cut, kind, error), std::nullopt);
    EXPECT_EQ(error, Path("hall") + "\\u0000.rpcplan: cannot be opened (not a valid file name)");
    EXPECT_EQ(dk::WriteDocument(cut, "plan"),
              Path("hall") + "\\u0000.rpcplan: cannot be written (not a valid file name)");
    EXPECT_EQ(Bytes(Path("hall")), "other");
}

// One rule for every view decides which dropped file is a plan.
TEST(Documents, ADroppedFileIsADocumentByItsNamesExtension) {
    struct Case {
        std::string_view path;
        bool document;
    };
    const Case cases[] = {
        {"/home/a/hall.rpcplan", true},
        {"C:\\Plans\\Hall.RPCPLAN", true},
        {"hall.rpcplan", true},
        {"/home/a/.rpcplan", false},
        {".rpcplan", false},
        {"C:\\x\\.RpcPlan", false},
        {"hall.rpcplan.txt", false},
        {"hall.rpcpla", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dk::IsDocumentName(c.path, ".rpcplan"), c.document) << c.path;
    EXPECT_FALSE(dk::IsDocumentName("hall.rpcplan", ""));
}

// What binds an ordinary user: a file of another user, or one whose permission says no.
TEST_F(Saving, ReadOnlyForThisUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const std::string path = Path("hall.rpcplan");
    Put(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_write | fs::perms::others_write);
    EXPECT_EQ(dk::WriteDocument(path, "new"), path + ": cannot be written (permission denied)");
    EXPECT_EQ(Bytes(path), "old");
    std::string error;
    const dk::FileKind kind{"Plan", ".rpcplan", "application/x-rpc-plan+json"};
    EXPECT_EQ(dk::ReadDocument(path, kind, error), std::optional<std::string>("old"));
    fs::permissions(path, fs::perms::owner_write);
    EXPECT_EQ(dk::ReadDocument(path, kind, error), std::nullopt);
    EXPECT_EQ(error, path + ": cannot be opened (permission denied)");
}

} // namespace
