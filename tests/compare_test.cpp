// The comparison: A kept, B the table as it stands, every change taken from the two
// figures as shown; and plans that give back exactly the state they were saved from.
#include "CompareDlg.h"
#include "Comparison.h"
#include "EstimateTable.h"
#include "Plan.h"
#include "PrintPage.h"
#include "RPCDlg.h"
#include "RandomActions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

namespace {

using namespace rpc;

TEST(FigureChange, IsTheDifferenceOfTheTwoTextsAsShown) {
    struct Case {
        const char* a;
        const char* b;
        const char* change;
    };
    for (const Case& c :
         {Case{"528.80", "1057.61", "+528.81"}, Case{"66.10", "66.10", "+0.00"},
          Case{"0.95", "0.47", "-0.48"}, Case{"10.00", "9.99", "-0.01"},
          Case{"0.00", "0.00", "+0.00"}, Case{"0.05", "12345678.90", "+12345678.85"},
          Case{"-1.50", "1.50", "+3.00"}, Case{"", "1.00", ""}, Case{"1.0", "1.00", ""},
          Case{"1.00 Day", "1.00", ""}}) {
        EXPECT_EQ(FigureChange(c.a, c.b), c.change) << c.a << " " << c.b;
    }
}

// A "%.2f" or "%+.2f" text in hundredths.
long long Hundredths(const std::string& text) {
    std::string digits;
    for (const char ch : text) {
        if (ch != '.' && ch != '+') digits += ch;
    }
    long long n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

class Comparing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        dlg.SetShell(&shell);
    }
    void TearDown() override { dlg.SetShell(nullptr); }
    dk::Window& W() { return dlg.GetWindow(); }
    CRPCDlg dlg;
    dk::MemoryShell shell;
};

// Over random sessions: A stays what was kept, B is what CALCULATE shows now, and
// A + change = B for every figure.
TEST_F(Comparing, AStaysAsKeptBFollowsTheTableAndTheChangesAddUp) {
    std::mt19937 random(20261217);
    ASSERT_EQ(dlg.KeyDown('K', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    ASSERT_EQ(shell.Shown().size(), 1U);
    const auto* window = static_cast<CCompareDlg*>(shell.Shown().front());
    for (int session = 0; session < 200; ++session) {
        rpc::testing::RandomActions(W(), random, 8, IDC_CALCULATE);
        if (session % 5 == 0) {
            W().UserClick(IDC_CALCULATE);
            dlg.KeepForComparison();
        }
        const Comparison kept = *dlg.CompareNow();
        rpc::testing::RandomActions(W(), random, 8, IDC_CALCULATE);
        const Comparison c = *dlg.CompareNow();
        EXPECT_EQ(c.a.gbPerDay, kept.a.gbPerDay);
        EXPECT_EQ(c.a.used, kept.a.used);
        W().UserClick(IDC_CALCULATE);
        const auto shown = [this](int id) {
            std::string text = W().Text(id);
            return text.substr(text.find_first_not_of(' '));
        };
        EXPECT_EQ(c.b.mbPerHour, shown(IDC_TOTAL_HOUR)) << session;
        EXPECT_EQ(c.b.gbPerDay, shown(IDC_TOTAL_DAY)) << session;
        if (c.b.used) {
            EXPECT_EQ(c.b.used->days + " Day", shown(IDC_HDD_DAYS)) << session;
        }
        for (const auto& [a, b, change] :
             {std::tuple{c.a.mbPerHour, c.b.mbPerHour, c.change.mbPerHour},
              std::tuple{c.a.gbPerDay, c.b.gbPerDay, c.change.gbPerDay},
              std::tuple{c.a.mbitPerSecond, c.b.mbitPerSecond, c.change.mbitPerSecond},
              std::tuple{c.a.targetTB, c.b.targetTB, c.change.targetTB}}) {
            EXPECT_EQ(Hundredths(a) + Hundredths(change), Hundredths(b)) << a << " " << b;
        }
        EXPECT_EQ(c.a.rows + c.change.rows, c.b.rows);
        for (const ComparedChannel& ch : c.channels) {
            ASSERT_TRUE(ch.a || ch.b);
            EXPECT_EQ(ch.change.has_value(), ch.a && ch.b);
            if (ch.change) {
                EXPECT_EQ(Hundredths(*ch.a) + Hundredths(*ch.change), Hundredths(*ch.b));
            }
        }
        ASSERT_EQ(c.disks.size(), static_cast<std::size_t>(W().GetCount(IDC_HDD_SIZE_LIST)));
        for (const ComparedDiskDays& d : c.disks)
            EXPECT_EQ(Hundredths(d.aDays) + Hundredths(d.change), Hundredths(d.bDays));
        // The window shows the same figures.
        EXPECT_EQ(window->GetWindow().Rows(IDC_CMP_TOTALS)[2].cells[3], c.change.gbPerDay);
    }
}

// The comparison's page gives each side's answer, on A4 and on US Letter alike (that no
// word stands over another the print check reads from the PDFs).
TEST_F(Comparing, ThePageGivesEachSidesAnswerOnEitherPaper) {
    dlg.SetSite("Hall B");
    dlg.KeepForComparison();
    (void)dlg.OpenComparison();
    W().UserClick(IDC_RADIO_16CH);
    ASSERT_TRUE(dlg.SetBays(2));
    W().UserClick(IDC_CALCULATE);
    for (const bool letter : {false, true}) {
        const dk::Document document = LayoutEstimateDocument(dlg, "2026-12-18 10:00", letter);
        ASSERT_GE(document.pages.size(), 2U);
        std::string text;
        for (const dk::Page& page : document.pages) {
            EXPECT_EQ(page.IsLetter(), letter);
            for (const dk::PageText& t : page.texts)
                text += t.text + "\n";
        }
        EXPECT_NE(text.find("A: For 30 days: 2 \u00d7 8 TB\n"), std::string::npos) << text;
        EXPECT_NE(text.find("B: For 30 days: no disk of the list fits 2 bays"), std::string::npos);
    }
}

TEST_F(Comparing, ARefusedPlanKeepsNothingAndClosingTheWindowForgetsA) {
    W().UserClick(IDC_RADIO_16CH);
    dlg.KeepForComparison();
    const Comparison before = *dlg.CompareNow();
    Plan plan = dlg.CapturePlan();
    plan.rows[2].fps = "24";
    EXPECT_EQ(dlg.KeepPlanForComparison(plan), "CH# 3: the frame rate 24 is not offered");
    EXPECT_EQ(dlg.CompareNow()->a.gbPerDay, before.a.gbPerDay);
    plan.rows.resize(4);
    plan.channels = 4;
    plan.rows[2].fps = "15";
    plan.site = "Hall B";
    EXPECT_EQ(dlg.KeepPlanForComparison(plan), "");
    EXPECT_EQ(dlg.CompareNow()->a.rows, 4);
    EXPECT_EQ(dlg.KeptSite(), "Hall B");
    ASSERT_NE(dlg.ComparisonWindow(), nullptr);
    EXPECT_EQ(dlg.ComparisonWindow()->GetWindow().Caption(), "Comparison: A is Hall B");
    dlg.ComparisonWindow()->GetWindow().UserClick(dk::IDCANCEL);
    EXPECT_EQ(dlg.ComparisonWindow(), nullptr);
    EXPECT_FALSE(dlg.CompareNow());
    // The copy holds the comparison only while it is open.
    dlg.KeepForComparison();
    ASSERT_EQ(dlg.KeyDown('C', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_NE(shell.Clipboard().find("\nComparison\n"), std::string::npos);
    dlg.ComparisonWindow()->GetWindow().UserClick(dk::IDCANCEL);
    ASSERT_EQ(dlg.KeyDown('C', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_EQ(shell.Clipboard().find("Comparison"), std::string::npos);
}

TEST(SpreadsheetCell, ASignedNumberIsANumberAndAnythingElseThatLooksLikeAFormulaIsText) {
    EXPECT_EQ(SpreadsheetCell("+528.81"), "+528.81");
    EXPECT_EQ(SpreadsheetCell("-12"), "-12");
    EXPECT_EQ(SpreadsheetCell("+1+2"), "'+1+2");
    EXPECT_EQ(SpreadsheetCell("-5 GB"), "'-5 GB");
    EXPECT_EQ(SpreadsheetCell("+.5"), "'+.5");
    EXPECT_EQ(SpreadsheetCell("-1."), "'-1.");
    EXPECT_EQ(SpreadsheetCell("=1"), "'=1");
    // Blanks before a formula do not hide it: a spreadsheet skips them.
    EXPECT_EQ(SpreadsheetCell(" =1+2 GB"), "' =1+2 GB");
    EXPECT_EQ(SpreadsheetCell("\v@SUM(A1)"), "'\v@SUM(A1)");
    EXPECT_EQ(SpreadsheetCell("\u00A0\u3000-1+2"), "'\u00A0\u3000-1+2");
    EXPECT_EQ(SpreadsheetCell(" 12 GB"), " 12 GB");
}

// Saved and opened on a fresh dialog, a plan gives back every control in view as it
// was saved, lists left without a selection included.
TEST(PlanRoundTrip, OpenGivesBackExactlyTheSavedState) {
    std::mt19937 random(17);
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    int withoutSelection = 0;
    for (int session = 0; session < 150; ++session) {
        rpc::testing::RandomActions(dlg.GetWindow(), random, 10, IDC_CALCULATE);
        dlg.GetWindow().UserClick(IDC_CALCULATE);
        const PlanReading reading = ReadPlan(WritePlan(dlg.CapturePlan()));
        ASSERT_TRUE(reading.plan);
        CRPCDlg opened;
        ASSERT_TRUE(opened.Create());
        ASSERT_EQ(opened.ApplyPlan(*reading.plan), "");
        for (const dk::ControlState& c : dlg.GetWindow().Controls()) {
            // Rows the channel count hides keep no choices in a plan.
            if (c.Id() == dk::kNoId || !c.visible) continue;
            const dk::ControlState& o = opened.GetWindow().At(c.Id());
            // A row not counted keeps the figures it showed; a plan holds no figures.
            const bool figure =
                (c.Id() >= IDC_DATA_HOUR_BASE && c.Id() < IDC_DATA_HOUR_BASE + 16) ||
                (c.Id() >= IDC_DATA_DAY_BASE && c.Id() < IDC_DATA_DAY_BASE + 16);
            if (c.Kind() == dk::ControlKind::ComboBox && c.sel < 0) ++withoutSelection;
            EXPECT_EQ(o.sel, c.sel) << session << " " << c.Id();
            EXPECT_EQ(o.items, c.items) << session << " " << c.Id();
            EXPECT_EQ(o.check, c.check) << session << " " << c.Id();
            EXPECT_EQ(o.enabled, c.enabled) << session << " " << c.Id();
            EXPECT_EQ(o.visible, c.visible) << session << " " << c.Id();
            if (!figure) {
                EXPECT_EQ(o.text, c.text) << session << " " << c.Id();
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(withoutSelection, 0) << "the sessions reach lists without a selection";
}

} // namespace
