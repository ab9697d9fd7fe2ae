// Writing the report where it cannot be written: no crash, the estimate stays,
// and nothing half-written is left behind as a report.
#include "RPCDlg.h"
#include "Report.h"

#include "Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>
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
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", "bitrate_table.txt");
    PressWithReportCode();
    EXPECT_FALSE(fs::exists(fs::symlink_status("bitrate_table.txt")));
    EXPECT_TRUE(fs::exists("/dev/full"));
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
