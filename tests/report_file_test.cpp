// Writing the report where it cannot be written: no crash, the estimate stays,
// and nothing half-written is left behind as a report.
#include "RPCDlg.h"
#include "Report.h"

#include "Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    EXPECT_EQ(error, path + ": not a Plan (larger than 1 MiB)");

    const std::string missing = (dir / "none" / "hall.rpcplan").string();
    EXPECT_EQ(dk::ReadDocument(missing, kind, error), std::nullopt);
    EXPECT_EQ(error, missing + ": cannot be opened");
    EXPECT_EQ(dk::WriteDocument(missing, "plan"), missing + ": cannot be written");
    fs::remove_all(dir);
}

} // namespace
