// Cameras as they record: the arithmetic from the estimate's own rows, the window that
// edits them, and what undo and the channel count do to them.
#include "CamerasDlg.h"
#include "DiskPlan.h"
#include "PlannerDlg.h"
#include "RPCDlg.h"
#include "RandomActions.h"
#include "Recording.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace rpc;

TEST(Recording, AChannelRecordsItsShareOfTheDayInTheEstimatesOrder) {
    struct Case {
        CameraRecording recording;
        double kbPerHour;
        double recorded;
    };
    const Case cases[] = {
        {{RecordMode::Continuous, 30, 12, {}}, 2754180.0, 2754180.0},
        {{RecordMode::Motion, 30, 12, {}}, 2754180.0, 2754180.0 * 30 / 100},
        {{RecordMode::Motion, 100, 12, {}}, 1234.5, 1234.5},
        {{RecordMode::Schedule, 30, 12, {}}, 2754180.0, 2754180.0 * 12 / 24},
        {{RecordMode::Schedule, 30, 1, {}}, 1000.0, 1000.0 * 1 / 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordedKbPerHour(c.kbPerHour, c.recording), c.recorded);
}

// With every channel recording all day for the target, the planner's figures are the
// estimate's to the digit, whatever the table holds.
TEST(Recording, AllDayForTheTargetIsTheEstimateExactly) {
    std::mt19937 random(39);
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const CameraRecordings plain{};
    for (int session = 0; session < 200; ++session) {
        rpc::testing::RandomActions(dlg.GetWindow(), random, 3, IDC_CALCULATE);
        PlanInput input;
        std::string list;
        std::string typed;
        dlg.ReadEstimateInput(input.estimate, list, typed, true);
        std::vector<std::string> entries{"500 GB", "1 TB", "2 TB", "4 TB", "8 TB"};
        input.listEntries = entries;
        input.targetDays = 1 + static_cast<int>(random() % 3650);
        input.bays = 1 + static_cast<int>(random() % 16);
        const DiskPlan today = PlanDisks(input);
        input.recordings = &plain;
        const DiskPlan recorded = PlanDisks(input);
        const RowSums sums = SumRows(input.estimate);
        EXPECT_EQ(recorded.mbPerHour, sums.MBPerHour());
        EXPECT_EQ(recorded.gbPerDay, sums.GBPerDay());
        EXPECT_EQ(recorded.targetTB,
                  static_cast<double>(input.targetDays) * 24 * sums.MBPerHour() / 1000000);
        EXPECT_TRUE(recorded.plain);
        ASSERT_EQ(recorded.disks.size(), today.disks.size());
        for (std::size_t i = 0; i < today.disks.size(); ++i) {
            EXPECT_EQ(recorded.disks[i].hours, today.disks[i].hours);
            EXPECT_EQ(recorded.disks[i].reaches, today.disks[i].reaches);
            EXPECT_EQ(recorded.disks[i].needed, today.disks[i].needed);
        }
        EXPECT_EQ(recorded.smallestReaching, today.smallestReaching);
        if (HasFailure()) return;
    }
}

// Days of their own: the capacity is the groups' sum, fewest days first, and a disk
// reaches when its whole megabytes hold it; an exact fit needs exactly that many disks.
TEST(Recording, ChannelsKeptLongerNeedTheirDaysOfDisk) {
    EstimateInput input;
    input.channelCount = 4;
    for (int i = 0; i < 4; ++i)
        input.rows[static_cast<std::size_t>(i)] = {true, 0, 0, 0, 0};
    const auto kb = RowKbPerHour(input);
    ASSERT_TRUE(kb[0]);
    CameraRecordings recordings{};
    recordings[0].keptDays = 90;
    recordings[1].keptDays = 7;
    const RecordedSums sums = SumRecorded(input, recordings, 30);
    EXPECT_FALSE(sums.sharedTarget);
    const double expected = 7.0 * 24 * (*kb[1] / 1000) + 30.0 * 24 * ((*kb[2] + *kb[3]) / 1000) +
                            90.0 * 24 * (*kb[0] / 1000);
    EXPECT_DOUBLE_EQ(sums.neededMB, expected);
    // Disks that hold exactly what is needed, and one megabyte less.
    const auto exact = static_cast<std::uint64_t>(std::ceil(sums.neededMB)) * 1000;
    EXPECT_EQ(DisksHolding(exact, sums.neededMB), 1);
    EXPECT_EQ(DisksHolding(exact - 1000, sums.neededMB), 2);
    EXPECT_EQ(DisksHolding(exact / 4 + 1000, sums.neededMB), 4);
    EXPECT_EQ(DisksHolding(exact, 0.0), 0);
}

// The window edits what the calculator keeps: a name stays with its channel whatever
// the channel count, the ALL row sets every row of the count, and each change is one
// step of undo.
TEST(CamerasWindow, EditsStayWithTheirChannelAndUndoStepByStep) {
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dk::Window& w = dlg.OpenCameras().GetWindow();
    w.UserType(IDC_CAM_NAME_BASE + 2, "Gate\t\u202eB");
    EXPECT_EQ(dlg.Cameras()[2].name, "GateB") << "a name keeps one line, as the site";
    EXPECT_EQ(w.Text(IDC_CAM_NAME_BASE + 2), "GateB");
    w.UserPick(IDC_CAM_MODE_BASE + kAllRow, 1);
    w.UserType(IDC_CAM_NUMBER_BASE + kAllRow, "45");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dlg.Cameras()[static_cast<std::size_t>(i)].recording.mode, RecordMode::Motion);
        EXPECT_EQ(dlg.Cameras()[static_cast<std::size_t>(i)].recording.percent, 45);
    }
    EXPECT_EQ(dlg.Cameras()[8].recording.mode, RecordMode::Continuous) << "beyond the count";
    w.UserType(IDC_CAM_KEPT_BASE + 2, "4000");
    EXPECT_FALSE(dlg.Cameras()[2].recording.keptDays) << "out of range: not applied";
    EXPECT_EQ(w.Text(IDC_CAM_RANGE), "CH# 3: from 1 to 3650");
    // Return settles the field on what is in force: the target (empty).
    dlg.OpenCameras().KeyDown(dk::VK_RETURN, 0);
    EXPECT_EQ(w.Text(IDC_CAM_KEPT_BASE + 2), "");
    EXPECT_EQ(w.Text(IDC_CAM_RANGE), "");
    EXPECT_TRUE(dlg.OpenCameras().IsOpen()) << "Return closes nothing";
    w.UserType(IDC_CAM_KEPT_BASE + 2, "90");
    EXPECT_EQ(dlg.Cameras()[2].recording.keptDays, 90);
    EXPECT_EQ(w.Text(IDC_CAM_RANGE), "");

    dlg.GetWindow().UserClick(IDC_RADIO_4CH);
    dlg.GetWindow().UserClick(IDC_RADIO_16CH);
    EXPECT_EQ(dlg.Cameras()[2].name, "GateB");
    EXPECT_EQ(dlg.Cameras()[2].recording.keptDays, 90);
    EXPECT_TRUE(w.IsVisible(IDC_CAM_NAME_BASE + 15));

    dlg.Undo(); // 16 channels
    dlg.Undo(); // 4 channels
    dlg.Undo(); // the days kept
    EXPECT_FALSE(dlg.Cameras()[2].recording.keptDays);
    EXPECT_EQ(w.Text(IDC_CAM_KEPT_BASE + 2), "");
    dlg.Undo(); // the typing out of range: no step of its own
    dlg.Undo(); // 45 %
    EXPECT_EQ(dlg.Cameras()[0].recording.percent, kDefaultMotionPercent);
    EXPECT_EQ(dlg.Cameras()[2].name, "GateB");
}

} // namespace
