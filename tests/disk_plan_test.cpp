// The disk planner's figures: the estimate's own arithmetic for every disk, on the
// dialog as it stands, and never a figure CALCULATE would not show.
#include "CheckText.h"
#include "DiskPlan.h"
#include "PlanFile.h"
#include "PlannerDlg.h"
#include "PlannerText.h"
#include "PrintPage.h"
#include "RPCDlg.h"
#include "RandomActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rpc;

class Planner : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dlg.Create()); }
    dk::Window& W() { return dlg.GetWindow(); }
    CRPCDlg dlg;
};

std::vector<std::string> Sizes(const DiskPlan& plan) {
    std::vector<std::string> sizes;
    for (const auto& d : plan.disks)
        sizes.push_back(d.size);
    return sizes;
}

TEST_F(Planner, EightRowsAtTheDefaults) {
    const DiskPlan plan = dlg.PlanNow();
    EXPECT_EQ(plan.rows, 8);
    EXPECT_EQ(FormatFixed(plan.mbPerHour, 2), "22033.44");
    EXPECT_EQ(FormatFixed(plan.gbPerDay, 2), "528.80");
    EXPECT_EQ(FormatFixed(plan.mbitPerSecond, 2), "48.96");
    EXPECT_EQ(FormatFixed(plan.targetTB, 2), "15.86");
    // Every list entry in list order; not the typed "500", whose radio is off.
    EXPECT_EQ(Sizes(plan), (std::vector<std::string>{"500 GB", "1 TB", "2 TB", "4 TB", "6 TB",
                                                     "8 TB", "10 TB"}));
    EXPECT_EQ(FormatFixed(plan.disks[2].hours, 2), "90.77");
    EXPECT_TRUE(plan.disks[2].used);
    EXPECT_EQ(FormatFixed(plan.disks[6].days, 2), "18.91");
    EXPECT_EQ(plan.smallestReaching, -1) << "10 TB holds 18.91 days, short of 30";
    for (const auto& d : plan.disks)
        EXPECT_FALSE(d.reaches) << d.size;
    // One bay: the counts are there, none fits, and the answer says what the target needs.
    EXPECT_EQ(plan.disks[6].needed, 2);
    EXPECT_FALSE(plan.disks[6].fits);
    EXPECT_EQ(PlannerAnswer(plan),
              "For 30 days: no disk of the list fits 1 bay; the target needs 15.86 TB");
    ASSERT_TRUE(dlg.SetBays(2));
    const DiskPlan two = dlg.PlanNow();
    std::vector<int> needed;
    for (const auto& d : two.disks)
        needed.push_back(d.needed);
    EXPECT_EQ(needed, (std::vector<int>{32, 16, 8, 4, 3, 2, 2}));
    EXPECT_EQ(two.smallestReaching, 5) << "8 TB: the smallest whose two disks fit";
    EXPECT_EQ(PlannerAnswer(two), "For 30 days: 2 \u00d7 8 TB");
    EXPECT_EQ(PlannerCount(two, 4), "3 \u00d7 6 TB, over 2 bays");
    EXPECT_EQ(ReadPlannerCount(PlannerCount(two, 4)), 3);
    EXPECT_EQ(ReadPlannerCount(PlannerCount(two, 5)), 2);
    EXPECT_FALSE(dlg.SetBays(0));
    EXPECT_FALSE(dlg.SetBays(17));
    EXPECT_EQ(dlg.Bays(), 2);
}

// n disks last what CALCULATE gives one disk of n times the size: a target that n disks
// reach exactly needs n, and one day more needs n + 1.
TEST(DisksNeeded, ExactMultiplesNeedExactlyThatManyDisks) {
    RowSums sums;
    sums.rows = 1;
    sums.kbPerHour = 1'000'000; // 1000 MB an hour: 24 GB a day
    constexpr std::uint64_t k1TB = 1'000'000'000;
    struct Case {
        int days;
        std::uint64_t capacityKB;
        int needed;
    };
    const Case cases[] = {
        {1, 24'000'000, 1},      // one disk lasts exactly a day
        {2, 24'000'000, 2},      // two disks, exactly two days
        {3, 24'000'000, 3},      //
        {1, 23'999'999, 2},      // a kilobyte short of a day: two
        {125, 3 * k1TB, 1},      // 3 TB last 125 days exactly
        {126, 3 * k1TB, 2},      //
        {3650, 24'000'000, 3650} // the longest target on the smallest of disks
    };
    for (const Case& c : cases) {
        const int n = DisksNeeded(c.capacityKB, sums, c.days);
        EXPECT_EQ(n, c.needed) << c.days << " days, " << c.capacityKB << " KB";
        // The count is the estimate's own: n disks last it, n - 1 do not.
        EXPECT_GE(HoursToFull(static_cast<std::uint64_t>(n) * c.capacityKB, sums) / 24, c.days);
        if (n > 1) {
            EXPECT_LT(HoursToFull(static_cast<std::uint64_t>(n - 1) * c.capacityKB, sums) / 24,
                      c.days);
        }
    }
    EXPECT_EQ(DisksNeeded(k1TB, RowSums{}, 30), 0) << "nothing recorded: no count";
    EXPECT_EQ(DisksNeeded(999, sums, 30), 0) << "a disk below a megabyte holds nothing";
}

// An array's disks for the disks' worth of data it must hold, and what an array of n
// disks holds; none where the layout cannot be made of them.
TEST(DiskLayouts, ArrayDisksAndUsableCapacity) {
    using L = DiskLayout;
    struct Case {
        L layout;
        int dataDisks;
        int arrayDisks;
    };
    const Case arrays[] = {
        {L::Single, 1, 1}, {L::Single, 7, 7}, {L::Mirror, 1, 2}, {L::Mirror, 2, 0},
        {L::Raid5, 1, 3},  {L::Raid5, 2, 3},  {L::Raid5, 3, 4},  {L::Raid6, 1, 4},
        {L::Raid6, 2, 4},  {L::Raid6, 3, 5},  {L::Raid10, 1, 4}, {L::Raid10, 2, 4},
        {L::Raid10, 3, 6}, {L::Raid5, 0, 0},
    };
    for (const Case& c : arrays) {
        const int n = ArrayDisks(c.layout, c.dataDisks);
        EXPECT_EQ(n, c.arrayDisks) << static_cast<int>(c.layout) << " " << c.dataDisks;
        // The array holds at least what it must.
        if (n > 0) {
            EXPECT_GE(UsableDisks(c.layout, n).value_or(-1), c.dataDisks);
        }
    }
    struct Usable {
        L layout;
        int disks;
        std::optional<int> usable;
    };
    const Usable usables[] = {
        {L::Single, 1, 1},
        {L::Single, 0, std::nullopt},
        {L::Mirror, 2, 1},
        {L::Mirror, 3, std::nullopt},
        {L::Raid5, 2, std::nullopt},
        {L::Raid5, 3, 2},
        {L::Raid6, 3, std::nullopt},
        {L::Raid6, 6, 4},
        {L::Raid10, 5, std::nullopt},
        {L::Raid10, 6, 3},
    };
    for (const Usable& u : usables)
        EXPECT_EQ(UsableDisks(u.layout, u.disks), u.usable)
            << static_cast<int>(u.layout) << " " << u.disks;
}

// Spare disks take bays; the answer is the smallest disk of every row whose array fits,
// the typed size in use included, and the list's entry on equal size.
TEST_F(Planner, LayoutsSparesAndTheSmallestOfEveryRow) {
    ASSERT_TRUE(dlg.SetLayout(static_cast<int>(DiskLayout::Raid6)));
    ASSERT_TRUE(dlg.SetBays(6));
    ASSERT_TRUE(dlg.SetSpares(2));
    DiskPlan plan = dlg.PlanNow();
    // 15.86 TB: 8 TB holds it in two disks' worth, RAID 6 of 4 and 2 spares; 6 TB needs
    // three disks' worth, one disk too many.
    const PlannedDisk& ten = plan.disks[6];
    EXPECT_EQ(ten.dataDisks, 2);
    EXPECT_EQ(ten.arrayDisks, 4);
    EXPECT_EQ(ten.needed, 6);
    EXPECT_EQ(FormatFixed(ten.usableTB, 2), "20.00");
    EXPECT_EQ(plan.smallestReaching, 5);
    EXPECT_EQ(PlannerAnswer(plan),
              "For 30 days: 4 \u00d7 8 TB in RAID 6 (16 TB usable) + 2 spares");
    EXPECT_EQ(PlannerCount(plan, 4), "5 \u00d7 6 TB + 2 spares, over 6 bays");
    EXPECT_EQ(PlannerUseText(plan), "Use 4 \u00d7 8 TB");
    EXPECT_FALSE(dlg.SetSpares(3));
    EXPECT_FALSE(dlg.SetLayout(5));

    // The typed size of 8000 GB is as big as the list's 8 TB: the list's entry answers.
    ASSERT_TRUE(dlg.SetLayout(static_cast<int>(DiskLayout::Single)));
    ASSERT_TRUE(dlg.SetSpares(0));
    ASSERT_TRUE(dlg.SetBays(2));
    W().UserClick(IDC_RADIO_HDD_TYPED);
    W().UserType(IDC_HDD_SIZE_EDIT, "8000");
    plan = dlg.PlanNow();
    ASSERT_EQ(plan.disks.size(), 8U);
    EXPECT_TRUE(plan.disks[7].fits);
    EXPECT_EQ(plan.smallestReaching, 5);
    // 7950 GB is smaller and two of them still reach 30 days: it answers, and using
    // it keeps its radio and sets the disks installed.
    W().UserType(IDC_HDD_SIZE_EDIT, "7950");
    plan = dlg.PlanNow();
    EXPECT_EQ(plan.smallestReaching, 7);
    EXPECT_EQ(PlannerAnswer(plan), "For 30 days: 2 \u00d7 7950 GB");
    EXPECT_TRUE(dlg.UseAnswer());
    EXPECT_EQ(W().GetCheck(IDC_RADIO_HDD_TYPED), 1);
    EXPECT_EQ(dlg.Installed(), 2);
    // With no answer, nothing is used.
    ASSERT_TRUE(dlg.SetBays(1));
    EXPECT_FALSE(dlg.UseAnswer());
    EXPECT_EQ(dlg.Installed(), 2);
}

TEST_F(Planner, SixteenRowsAndTheTargetsAtBothEnds) {
    W().UserClick(IDC_RADIO_16CH);
    W().UserClick(IDC_CALCULATE);
    ASSERT_TRUE(dlg.SetTargetDays(1));
    DiskPlan plan = dlg.PlanNow();
    EXPECT_EQ(plan.rows, 16);
    EXPECT_EQ(FormatFixed2(plan.mbPerHour), W().Text(IDC_TOTAL_HOUR));
    EXPECT_EQ(FormatFixed2(plan.gbPerDay), W().Text(IDC_TOTAL_DAY));
    EXPECT_EQ(FormatFixed2(plan.disks[2].hours, " Hour"), W().Text(IDC_HDD_HOURS));
    // One day: the first disk that lasts a day is the smallest to reach it.
    ASSERT_GE(plan.smallestReaching, 0);
    const auto first = static_cast<std::size_t>(plan.smallestReaching);
    EXPECT_GE(plan.disks[first].days, 1.0);
    if (first > 0) {
        EXPECT_LT(plan.disks[first - 1].days, 1.0);
    }
    EXPECT_EQ(FormatFixed(plan.targetTB, 2), FormatFixed(24 * plan.mbPerHour / 1000000, 2));
    ASSERT_TRUE(dlg.SetTargetDays(3650));
    plan = dlg.PlanNow();
    EXPECT_EQ(plan.smallestReaching, -1);
    EXPECT_EQ(plan.targetDays, 3650);
    // Outside the range nothing changes.
    EXPECT_FALSE(dlg.SetTargetDays(0));
    EXPECT_FALSE(dlg.SetTargetDays(3651));
    EXPECT_EQ(dlg.TargetDays(), 3650);
}

TEST_F(Planner, NoRowsGiveZeroEverywhere) {
    W().UserClick(IDC_ALL_ENABLE); // clears every box
    ASSERT_TRUE(dlg.SetBays(16));
    const DiskPlan plan = dlg.PlanNow();
    EXPECT_EQ(plan.smallestReaching, -1);
    EXPECT_EQ(PlannerAnswer(plan), "For 30 days: nothing is recorded, so no disk is needed");
    EXPECT_EQ(plan.rows, 0);
    EXPECT_EQ(plan.mbPerHour, 0.0);
    EXPECT_EQ(plan.mbitPerSecond, 0.0);
    for (const auto& d : plan.disks) {
        EXPECT_EQ(d.hours, 0.0) << d.size;
        EXPECT_FALSE(d.reaches) << d.size;
        EXPECT_EQ(d.needed, 0) << d.size;
        EXPECT_FALSE(d.fits) << d.size;
        EXPECT_EQ(PlannerCount(plan, static_cast<std::size_t>(&d - plan.disks.data())),
                  "none needed");
    }
}

TEST_F(Planner, TheTypedSizeIsListedOnlyAsADiskAndUsedByItsRadio) {
    W().UserType(IDC_HDD_SIZE_EDIT, "750");
    EXPECT_EQ(dlg.PlanNow().disks.size(), 7U) << "the list is the source: no typed row";
    W().UserClick(IDC_RADIO_HDD_TYPED);
    W().UserType(IDC_HDD_SIZE_EDIT, " 750x");
    DiskPlan plan = dlg.PlanNow();
    EXPECT_EQ(plan.disks.back().size, "750 GB");
    EXPECT_TRUE(plan.disks.back().used);
    for (std::size_t i = 0; i + 1 < plan.disks.size(); ++i)
        EXPECT_FALSE(plan.disks[i].used) << plan.disks[i].size;
    for (const char* noDisk : {"-7391", "0", "abc", ""}) {
        W().UserType(IDC_HDD_SIZE_EDIT, noDisk);
        plan = dlg.PlanNow();
        EXPECT_EQ(plan.disks.size(), 7U) << noDisk;
        for (const auto& d : plan.disks)
            EXPECT_FALSE(d.used) << noDisk;
    }
}

// After any session of user actions, the disk the planner marks as used lasts exactly
// what CALCULATE then shows.
TEST_F(Planner, TheUsedDiskAgreesWithCalculateAfterRandomSessions) {
    std::mt19937 random(20261216);
    int compared = 0;
    for (int session = 0; session < 300; ++session) {
        rpc::testing::RandomActions(W(), random, 12, IDC_CALCULATE);
        const DiskPlan plan = dlg.PlanNow();
        W().UserClick(IDC_CALCULATE);
        EXPECT_EQ(FormatFixed2(plan.mbPerHour), W().Text(IDC_TOTAL_HOUR));
        for (const auto& d : plan.disks) {
            if (!d.used) continue;
            ++compared;
            EXPECT_EQ(FormatFixed2(d.hours, " Hour"), W().Text(IDC_HDD_HOURS)) << session;
            EXPECT_EQ(FormatFixed2(d.days, " Day"), W().Text(IDC_HDD_DAYS)) << session;
        }
    }
    EXPECT_GT(compared, 200) << "most sessions end with a disk in use";
}

// The planner as a dialog beside the calculator: it opens from its command, follows
// the table, and applies the target by one rule whatever the face.
class PlannerDialog : public Planner {
  protected:
    void SetUp() override {
        Planner::SetUp();
        dlg.SetShell(&shell);
        ASSERT_TRUE(dlg.KeyDown('D', dk::mod::kCtrl) == dk::KeyOutcome::Handled);
        ASSERT_EQ(shell.Shown().size(), 1U);
        planner = static_cast<CPlannerDlg*>(shell.Shown().front());
        ASSERT_TRUE(planner->IsOpen());
    }
    void TearDown() override { dlg.SetShell(nullptr); }
    dk::Window& P() { return planner->GetWindow(); }
    dk::MemoryShell shell;
    CPlannerDlg* planner = nullptr;
};

TEST_F(PlannerDialog, ShowsThePlanOfTheTableAndFollowsEveryChange) {
    EXPECT_EQ(P().Caption(), "Disk planner");
    EXPECT_EQ(P().Text(IDC_PLAN_ROWS), "8");
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET), "30");
    EXPECT_EQ(P().Rows(IDC_PLAN_DISKS), PlannerRows(dlg.PlanNow()));
    W().UserClick(IDC_RADIO_16CH);
    EXPECT_EQ(P().Text(IDC_PLAN_ROWS), "16");
    EXPECT_EQ(P().Text(IDC_PLAN_MB_PER_HOUR), "44066.88");
    EXPECT_EQ(P().Rows(IDC_PLAN_DISKS), PlannerRows(dlg.PlanNow()));
    // A plan opened brings its site and target into the fields.
    CRPCDlg source;
    ASSERT_TRUE(source.Create());
    source.SetSite("Hall B");
    source.SetPreparedBy("Ana Ruiz");
    source.SetCustomer("Logística Sur");
    source.SetTargetDays(45);
    ASSERT_EQ(OpenPlanDocument(dlg, WritePlan(source.CapturePlan())), "");
    EXPECT_EQ(P().Text(IDC_PLAN_SITE), "Hall B");
    EXPECT_EQ(P().Text(IDC_PLAN_PREPARED), "Ana Ruiz");
    EXPECT_EQ(P().Text(IDC_PLAN_CUSTOMER), "Logística Sur");
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET), "45");
}

TEST_F(PlannerDialog, ATargetAppliesAsTypedWithinTheRangeAndTheFieldSettlesOnTheOneInForce) {
    struct Step {
        const char* typed;
        int inForce;
    };
    // Each typed text in turn: what the plan then counts with.
    const Step steps[] = {{"45", 45}, {"0", 45}, {"3651", 45}, {"", 45}, {"3650", 3650}, {"1", 1}};
    for (const auto& step : steps) {
        P().UserType(IDC_PLAN_TARGET, step.typed);
        EXPECT_EQ(dlg.TargetDays(), step.inForce) << step.typed;
        EXPECT_EQ(P().Text(IDC_PLAN_TARGET), step.typed) << "the field keeps what is typed";
        EXPECT_EQ(P().Text(IDC_PLAN_TARGET_TB), PlannerFigure(dlg.PlanNow().targetTB));
    }
    P().UserType(IDC_PLAN_TARGET, "0");
    // Beside the field, its range while it holds a number outside it.
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET_RANGE), "Whole days from 1 to 3650");
    // A change of the table leaves a text being typed alone.
    W().UserClick(IDC_RADIO_16CH);
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET), "0");
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET_RANGE), "Whole days from 1 to 3650");
    // Return shows the one in force; so does leaving the field.
    planner->KeyDown(dk::VK_RETURN, 0);
    EXPECT_TRUE(planner->IsOpen()) << "Return does not close it";
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET), "1");
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET_RANGE), "");
    P().UserType(IDC_PLAN_TARGET, "9999");
    planner->KeyDown(dk::VK_TAB, 0);
    EXPECT_EQ(P().Focus(), IDC_PLAN_BAYS);
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET), "1");
    // Up and Down step the target within the range.
    P().SetFocus(IDC_PLAN_TARGET);
    planner->KeyDown(dk::VK_UP, 0);
    EXPECT_EQ(dlg.TargetDays(), 2);
}

// The bays take the target's rule, and the answer and the counts follow them.
TEST_F(PlannerDialog, BaysApplyAsTypedWithinTheirRangeAndTheAnswerFollows) {
    EXPECT_EQ(P().Text(IDC_PLAN_BAYS), "1");
    EXPECT_EQ(P().Text(IDC_PLAN_ANSWER),
              "For 30 days: no disk of the list fits 1 bay; the target needs 15.86 TB");
    struct Step {
        const char* typed;
        int inForce;
        const char* answer;
    };
    const Step steps[] = {
        {"2", 2, "For 30 days: 2 \u00d7 8 TB"},    {"17", 2, "For 30 days: 2 \u00d7 8 TB"},
        {"0", 2, "For 30 days: 2 \u00d7 8 TB"},    {"", 2, "For 30 days: 2 \u00d7 8 TB"},
        {"16", 16, "For 30 days: 16 \u00d7 1 TB"}, {"4", 4, "For 30 days: 4 \u00d7 4 TB"}};
    for (const auto& step : steps) {
        P().UserType(IDC_PLAN_BAYS, step.typed);
        EXPECT_EQ(dlg.Bays(), step.inForce) << step.typed;
        EXPECT_EQ(P().Text(IDC_PLAN_BAYS), step.typed) << "the field keeps what is typed";
        EXPECT_EQ(P().Text(IDC_PLAN_ANSWER), step.answer) << step.typed;
    }
    const auto& rows = P().At(IDC_PLAN_DISKS).rows;
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[3].cells[kPlannerCountColumn], "4 \u00d7 4 TB");
    EXPECT_EQ(rows[2].cells[kPlannerCountColumn], "8 \u00d7 2 TB, over 4 bays");
    EXPECT_EQ(rows[3].cells.back(),
              "lasts 7.56 days, 4 \u00d7 4 TB reach 30 days, smallest to reach 30 days in 4 bays");
    P().UserType(IDC_PLAN_BAYS, "99");
    EXPECT_EQ(P().Text(IDC_PLAN_BAYS_RANGE), "From 1 to 16 bays");
    EXPECT_EQ(P().Text(IDC_PLAN_TARGET_RANGE), "") << "the target is in range";
    planner->KeyDown(dk::VK_RETURN, 0);
    EXPECT_EQ(P().Text(IDC_PLAN_BAYS), "4") << "Return shows the bays in force";
    EXPECT_EQ(P().Text(IDC_PLAN_BAYS_RANGE), "");
    planner->KeyDown(dk::VK_UP, 0);
    EXPECT_EQ(dlg.Bays(), 5);
    // A plan keeps them.
    const Plan kept = dlg.CapturePlan();
    EXPECT_EQ(kept.bays, 5);
    ASSERT_TRUE(dlg.SetBays(1));
    EXPECT_EQ(dlg.ApplyPlan(kept), "");
    EXPECT_EQ(dlg.Bays(), 5);
    EXPECT_EQ(P().Text(IDC_PLAN_BAYS), "5");
}

TEST_F(PlannerDialog, TheSiteAndTheNamesKeepOneLineOfAtMostTheirLimitAndTheKeysAreTheDialogs) {
    struct Field {
        int id;
        const std::string& (CRPCDlg::*kept)() const;
        std::size_t max;
    };
    const Field fields[] = {{IDC_PLAN_SITE, &CRPCDlg::Site, kMaxSiteCharacters},
                            {IDC_PLAN_PREPARED, &CRPCDlg::PreparedBy, kMaxPersonCharacters},
                            {IDC_PLAN_CUSTOMER, &CRPCDlg::Customer, kMaxPersonCharacters}};
    for (const Field& f : fields) {
        P().UserType(f.id, "Hall\tB\u202e\n");
        EXPECT_EQ((dlg.*f.kept)(), "HallB") << f.id;
        EXPECT_EQ(P().Text(f.id), "HallB") << "the field shows what the plan keeps";
        P().UserType(f.id, std::string(f.max + 5, 'x'));
        EXPECT_EQ((dlg.*f.kept)(), std::string(f.max, 'x')) << f.id;
    }
    // The calculator's shortcuts work in the planner: Ctrl+C copies the estimate.
    P().SetFocus(IDC_PLAN_DISKS);
    EXPECT_EQ(planner->KeyDown('C', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_NE(shell.Clipboard().find("CH#"), std::string::npos);
    // Escape closes it; the command opens it again, with the figures of now.
    EXPECT_EQ(planner->KeyDown(dk::VK_ESCAPE, 0), dk::KeyOutcome::Handled);
    EXPECT_FALSE(planner->IsOpen());
    EXPECT_EQ(dlg.Planner(), nullptr);
    W().UserClick(IDC_RADIO_4CH);
    ASSERT_TRUE(dlg.RunCommand(IDM_DISK_PLANNER));
    ASSERT_TRUE(planner->IsOpen());
    EXPECT_EQ(P().Text(IDC_PLAN_ROWS), "4");
    EXPECT_EQ(P().Text(IDC_PLAN_SITE), std::string(kMaxSiteCharacters, 'x'));
}

// Who prepared the plan and the customer: rows of their own after the site in the copy,
// lines under the page's heading (not again in its table), one undo step each.
TEST_F(PlannerDialog, WhoPreparedThePlanAndTheCustomerGoToTheCopyAndThePage) {
    P().UserType(IDC_PLAN_SITE, "Hall B");
    P().UserType(IDC_PLAN_PREPARED, "Ana Ruiz");
    P().UserType(IDC_PLAN_CUSTOMER, "Logística Sur");
    ASSERT_EQ(dlg.KeyDown('C', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_NE(shell.Clipboard().find("\nSite\tHall B\nPrepared by\tAna Ruiz\n"
                                     "Customer\tLogística Sur\nSSC ON\tON\n"),
              std::string::npos)
        << shell.Clipboard();
    const dk::Document document = LayoutEstimateDocument(dlg, "2026-12-18 10:00");
    std::vector<std::string> texts;
    for (const dk::PageText& t : document.pages.front().texts)
        texts.push_back(t.text);
    // Where the one text that starts so stands on the page (-1: none or more than one).
    const auto at = [&texts](std::string_view start) {
        const auto starts = [start](const std::string& t) { return t.starts_with(start); };
        return std::count_if(texts.begin(), texts.end(), starts) == 1
                   ? std::find_if(texts.begin(), texts.end(), starts) - texts.begin()
                   : -1;
    };
    EXPECT_GT(at("Hall B"), at("Recording estimate"));
    EXPECT_GT(at("Prepared by: Ana Ruiz"), at("Hall B"));
    EXPECT_GT(at("Customer: Logística Sur"), at("Prepared by: Ana Ruiz"));
    EXPECT_GT(at("Channel: 8CH"), at("Customer: Logística Sur"));
    EXPECT_GE(at("Recording estimate"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ana Ruiz"), 0) << "not in the table";
    // The check after installation's page names the customer under the site.
    ASSERT_TRUE(dlg.SetUsed(41250));
    ASSERT_TRUE(dlg.SetAfter(300));
    std::vector<std::string> labels;
    for (const dk::ReportPart& part : CheckReport(dlg).parts) {
        if (const auto* line = std::get_if<dk::ReportLine>(&part)) {
            labels.push_back(line->label + "=" + line->value.value_or(""));
        }
    }
    const auto site = std::find(labels.begin(), labels.end(), "Site=Hall B");
    ASSERT_NE(site, labels.end());
    EXPECT_EQ(*(site + 1), "Customer=Logística Sur");
    // Each field typed is a step of its own.
    ASSERT_TRUE(dlg.Undo());
    EXPECT_EQ(dlg.Customer(), "");
    EXPECT_EQ(dlg.PreparedBy(), "Ana Ruiz");
    EXPECT_EQ(P().Text(IDC_PLAN_CUSTOMER), "");
}

} // namespace

namespace {

// What the fields of the measurement take: hundredths, a point or a comma, two decimals
// at most, nothing else.
TEST(CheckAfterInstallation, FieldsTakeHundredths) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"412.5", 41250},
        {"412,5", 41250},
        {"3", 300},
        {"0.01", 1},
        {"10000000", 1'000'000'000},
        {"1.234", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1 000", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, hundredths] : cases)
        EXPECT_EQ(ParseHundredths(text), hundredths) << text;
}

// The worked case: the starting dialog in 2 bays, 2 × 2 TB installed, 412.5 GB used in
// 3 days; then what keeps the target, layouts that cannot be made of the disks, and
// kept days of their own.
TEST_F(Planner, CheckAfterInstallationAgainstTheEstimate) {
    ASSERT_TRUE(dlg.SetBays(2));
    ASSERT_TRUE(dlg.SetInstalled(2));
    EXPECT_FALSE(CheckNow(dlg)) << "no measurement yet";
    ASSERT_TRUE(dlg.SetUsed(41250));
    EXPECT_FALSE(CheckNow(dlg)) << "the days are missing";
    ASSERT_TRUE(dlg.SetAfter(300));
    EXPECT_EQ(dlg.MeasuredOn().size(), 10U) << "dated when entered";
    std::optional<InstallationCheck> check = CheckNow(dlg);
    ASSERT_TRUE(check);
    EXPECT_EQ(FormatFixed(check->measuredGBPerDay, 2), "137.50");
    EXPECT_EQ(FormatFixed(check->estimatedGBPerDay, 2), "528.80");
    EXPECT_EQ(FormatFixed(*check->differencePercent, 1), "-74.0");
    EXPECT_EQ(FormatFixed(check->usableTB, 2), "4.00");
    EXPECT_EQ(FormatFixed(*check->forecastDays, 2), "29.09");
    EXPECT_FALSE(check->keeps);
    EXPECT_EQ(FormatFixed(check->shortDays, 2), "0.91");
    // 30 days at 137.5 GB are 4125 GB: the smallest of the list in 2 bays is 2 × 4 TB.
    EXPECT_EQ(check->keepingDisk, 3);
    EXPECT_EQ(check->keepingCount, 2);
    // Three disks keep it; RAID 10 cannot be made of three.
    ASSERT_TRUE(dlg.SetInstalled(3));
    EXPECT_TRUE(CheckNow(dlg)->keeps);
    ASSERT_TRUE(dlg.SetLayout(static_cast<int>(DiskLayout::Raid10)));
    check = CheckNow(dlg);
    EXPECT_FALSE(check->usableDisks);
    EXPECT_FALSE(check->forecastDays);
    EXPECT_FALSE(check->keeps);
    // Kept days of their own: the megabytes they need, scaled as measured.
    ASSERT_TRUE(dlg.SetLayout(static_cast<int>(DiskLayout::Single)));
    CameraSetup entrance = dlg.Cameras()[0];
    entrance.recording.keptDays = 90;
    ASSERT_TRUE(dlg.SetCamera(0, entrance));
    const DiskPlan plan = dlg.PlanNow();
    check = CheckNow(dlg);
    const double needed = plan.neededMB * check->measuredGBPerDay / plan.gbPerDay;
    EXPECT_EQ(check->keeps, 6e6 >= needed);
    EXPECT_NEAR(check->shortTB, check->keeps ? 0.0 : (needed - 6e6) / 1e6, 1e-9);
    // A typed size that is no disk: no check.
    W().UserClick(IDC_RADIO_HDD_TYPED);
    W().UserType(IDC_HDD_SIZE_EDIT, "x");
    EXPECT_FALSE(CheckNow(dlg));
    // A plan keeps the measurement and its date.
    ASSERT_TRUE(dlg.SetMeasuredOn("2026-12-18"));
    const Plan kept = dlg.CapturePlan();
    EXPECT_EQ(kept.usedCentiGB, 41250);
    EXPECT_EQ(kept.afterCentiDays, 300);
    EXPECT_EQ(kept.measuredOn, "2026-12-18");
    EXPECT_FALSE(dlg.SetUsed(1'000'000'001));
    EXPECT_FALSE(dlg.SetAfter(365'001));
    EXPECT_FALSE(dlg.SetMeasuredOn("18.12.2026"));
}

} // namespace
