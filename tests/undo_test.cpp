// Undo and redo: every user action that changes what the dialog shows is a step, on
// the dialog and on the windows beside it, taken back exactly and done again.
#include "PlanFile.h"
#include "PlannerDlg.h"
#include "RPCDlg.h"
#include "RandomActions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace rpc;

class Undo : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        dlg.SetShell(&shell);
    }
    void TearDown() override { dlg.SetShell(nullptr); }
    dk::Window& W() { return dlg.GetWindow(); }
    void Key(std::uint32_t key) { dlg.KeyDown(key, dk::mod::kCtrl); }
    // What the dialog shows and holds, to compare.
    struct State {
        dk::Shown shown;
        Plan plan;
    };
    State Now() { return {W().Snapshot(), dlg.CapturePlan()}; }
    static bool Same(const State& a, const State& b) {
        return dk::SameShown(a.shown, b.shown) && a.plan == b.plan;
    }
    CRPCDlg dlg;
    dk::MemoryShell shell;
};

// From a fresh dialog, N random actions and N undos give the start (an action that
// was no step leaves an undo with nothing to do); N redos give the end.
TEST(UndoSessions, RandomSessionsAreTakenBackToTheStartAndDoneAgainToTheEnd) {
    std::mt19937 random(20261218);
    for (int session = 0; session < 40; ++session) {
        CRPCDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dk::Window& w = dlg.GetWindow();
        const dk::Shown start = w.Snapshot();
        const Plan startPlan = dlg.CapturePlan();
        const int actions = 1 + static_cast<int>(random() % 40);
        rpc::testing::RandomActions(w, random, actions, dk::kNoId);
        const dk::Shown end = w.Snapshot();
        const Plan endPlan = dlg.CapturePlan();
        for (int i = 0; i < actions; ++i)
            dlg.KeyDown('Z', dk::mod::kCtrl);
        EXPECT_TRUE(dk::SameShown(w.Snapshot(), start)) << session;
        EXPECT_EQ(dlg.CapturePlan(), startPlan) << session;
        EXPECT_FALSE(dlg.CanUndo());
        // Ctrl+Y and Ctrl+Shift+Z alike.
        for (int i = 0; i < actions; ++i) {
            dlg.KeyDown(i % 2 == 0 ? 'Y' : 'Z',
                        i % 2 == 0 ? dk::mod::kCtrl : dk::mod::kCtrl | dk::mod::kShift);
        }
        EXPECT_TRUE(dk::SameShown(w.Snapshot(), end)) << session;
        EXPECT_EQ(dlg.CapturePlan(), endPlan) << session;
        EXPECT_FALSE(dlg.CanRedo());
    }
}

TEST_F(Undo, AnActionThatChangesNothingShownIsNoStepAndTypingIsOneStepARun) {
    W().UserClick(IDC_CALCULATE);
    ASSERT_TRUE(dlg.CanUndo());
    dlg.Undo();
    EXPECT_FALSE(dlg.CanUndo());
    W().UserClick(IDC_CALCULATE);
    W().UserClick(IDC_CALCULATE);     // the same figures again
    W().UserClick(IDC_HDD_SIZE_EDIT); // not a button
    dlg.KeyDown(dk::VK_RETURN, 0);
    dlg.Undo();
    EXPECT_FALSE(dlg.CanUndo());

    W().UserClick(IDC_RADIO_HDD_TYPED);
    const std::string before = W().Text(IDC_HDD_SIZE_EDIT);
    W().SetFocus(IDC_HDD_SIZE_EDIT);
    W().SetEditSelection(IDC_HDD_SIZE_EDIT, {0, dk::Utf16Length(before)});
    for (const char* key : {"7", "5", "0"})
        W().UserChars(key);
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "750");
    dlg.Undo();
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), before) << "one step for the run";
    EXPECT_EQ(W().GetCheck(IDC_RADIO_HDD_TYPED), dk::BST_CHECKED);
    dlg.Redo();
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "750");
    // A click between two runs parts them.
    W().UserClick(IDC_CALCULATE);
    W().UserType(IDC_HDD_SIZE_EDIT, "1000");
    dlg.Undo();
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "750");
    // A new step clears what was there to redo.
    EXPECT_TRUE(dlg.CanRedo());
    W().UserClick(IDC_SSC_ON);
    EXPECT_FALSE(dlg.CanRedo());
}

TEST_F(Undo, TheRulesOfTheDialogStayAndUndoGetsBackWhatTheyReplaced) {
    W().UserClick(IDC_RADIO_16CH);
    W().UserPick(IDC_QUALITY_BASE + 9, 3);
    W().UserPick(IDC_FRAME_RATE_BASE + 2, 4);
    const State chosen = Now();
    // The channel count puts the rows back to their defaults...
    W().UserClick(IDC_RADIO_4CH);
    W().UserClick(IDC_RADIO_16CH);
    EXPECT_EQ(W().GetCurSel(IDC_QUALITY_BASE + 9), 0);
    // ... and two undos give back the rows as they were.
    dlg.Undo();
    dlg.Undo();
    EXPECT_TRUE(Same(Now(), chosen));
}

TEST_F(Undo, APlanOpenedAndThePlannersFieldsAreSteps) {
    Plan plan = dlg.CapturePlan();
    plan.site = "Hall B";
    W().UserClick(IDC_RADIO_16CH);
    W().UserClick(IDC_CALCULATE);
    const State work = Now();
    shell.AnswerOpen(WritePlan(plan));
    ASSERT_TRUE(dlg.RunCommand(IDM_OPEN_PLAN));
    ASSERT_EQ(dlg.Site(), "Hall B") << (shell.Messages().empty() ? "" : shell.Messages().back());
    Key('Z');
    EXPECT_TRUE(Same(Now(), work)) << "the plan opened over the work is taken back";

    ASSERT_TRUE(dlg.RunCommand(IDM_DISK_PLANNER));
    dk::CDialog& planner = *shell.Shown().back();
    planner.GetWindow().UserType(IDC_PLAN_TARGET, "4");
    planner.GetWindow().UserType(IDC_PLAN_TARGET, "45");
    EXPECT_EQ(dlg.TargetDays(), 45);
    planner.KeyDown('Z', dk::mod::kCtrl); // in the planner, the calculator's undo
    EXPECT_EQ(dlg.TargetDays(), kDefaultTargetDays);
    EXPECT_EQ(planner.GetWindow().Text(IDC_PLAN_TARGET), "30");
    planner.KeyDown('Y', dk::mod::kCtrl);
    EXPECT_EQ(dlg.TargetDays(), 45);
}

TEST_F(Undo, KeepsAtLeastAHundredSteps) {
    for (int i = 0; i < 150; ++i)
        W().UserClick(IDC_SSC_ON);
    int steps = 0;
    while (dlg.Undo())
        ++steps;
    EXPECT_GE(steps, 100);
    EXPECT_EQ(steps, static_cast<int>(dk::CDialog::kUndoSteps));
    // The menu offers each only while there is a step.
    EXPECT_FALSE(dlg.IsCommandEnabled(dk::kUndoCommand));
    EXPECT_TRUE(dlg.IsCommandEnabled(dk::kRedoCommand));
}

} // namespace

namespace {

// All a user can see of the calculator with its planner beside it: every control of
// both windows, and the copy. Read from the windows, never from the dialog's members,
// so a value that undo or a plan misses shows here.
struct Seen {
    dk::Shown calculator;
    dk::Shown planner;
    std::string copy;
};
Seen SeenOf(CRPCDlg& dlg, dk::MemoryShell& shell) {
    const dk::Shown planner = dlg.OpenPlanner().GetWindow().Snapshot();
    dlg.RunCommand(IDM_COPY_ESTIMATE);
    return {dlg.GetWindow().Snapshot(), planner, shell.Clipboard()};
}
bool Same(const Seen& a, const Seen& b) {
    return dk::SameShown(a.calculator, b.calculator) && dk::SameShown(a.planner, b.planner) &&
           a.copy == b.copy;
}

// Actions on both windows: the calculator's controls, and the planner's target, bays
// and site typed as a user types them.
void ActOnBoth(CRPCDlg& dlg, std::mt19937& random, int steps) {
    for (int i = 0; i < steps; ++i) {
        dk::Window& planner = dlg.OpenPlanner().GetWindow();
        switch (random() % 4) {
        case 0:
            planner.UserType(IDC_PLAN_TARGET, std::to_string(1 + random() % kMaxTargetDays));
            break;
        case 1:
            planner.UserType(IDC_PLAN_BAYS, std::to_string(1 + random() % kMaxBays));
            break;
        case 2:
            planner.UserType(IDC_PLAN_SITE, "Site " + std::to_string(random() % 1000));
            break;
        default:
            rpc::testing::RandomActions(dlg.GetWindow(), random, 1, dk::kNoId);
        }
    }
}

} // namespace

TEST(WholeState, UndoAndPlansGiveBackAllAUserSees) {
    std::mt19937 random(38);
    for (int session = 0; session < 30; ++session) {
        dk::MemoryShell shell;
        CRPCDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.SetShell(&shell);
        const Seen start = SeenOf(dlg, shell);
        const int steps = 1 + static_cast<int>(random() % 30);
        ActOnBoth(dlg, random, steps);
        dlg.GetWindow().UserClick(IDC_CALCULATE);
        const Seen end = SeenOf(dlg, shell);

        // A plan of it, opened on a fresh calculator, shows the same planner and copy
        // (rows the channel count hides keep no choices, so the calculator's controls
        // may differ there).
        CRPCDlg opened;
        ASSERT_TRUE(opened.Create());
        opened.SetShell(&shell);
        ASSERT_EQ(opened.ApplyPlan(*ReadPlan(WritePlan(dlg.CapturePlan())).plan), "");
        const Seen reopened = SeenOf(opened, shell);
        EXPECT_TRUE(dk::SameShown(reopened.planner, end.planner)) << session;
        EXPECT_EQ(reopened.copy, end.copy) << session;
        opened.SetShell(nullptr);

        for (int i = 0; i < steps + 1; ++i)
            dlg.Undo();
        EXPECT_TRUE(Same(SeenOf(dlg, shell), start)) << session;
        dlg.SetShell(nullptr);
        if (HasFailure()) return;
    }
}

// Every plan the program saves opens again to what was saved, whatever was typed into
// its fields: control and direction characters, other scripts, NULs, texts of any
// length, numbers in every form.
TEST(WholeState, EveryPlanSavedOpensAgainWhateverWasTyped) {
    const std::string hostile[] = {"=1\r+2",
                                   "\u202e057",
                                   "\v=1+2",
                                   "\t8z",
                                   "\u0663\u0660",
                                   "\U0001F600 x",
                                   std::string(1, '\0'),
                                   "a\nb",
                                   "45.0",
                                   "-5",
                                   "",
                                   " 3000 ",
                                   "\u200f1",
                                   std::string(40000, '7'),
                                   "\\\"{}[]",
                                   "CON"};
    const int edits[][2] = {
        {0, IDC_HDD_SIZE_EDIT}, {1, IDC_PLAN_TARGET}, {1, IDC_PLAN_BAYS}, {1, IDC_PLAN_SITE}};
    std::mt19937 random(42);
    for (int session = 0; session < 40; ++session) {
        dk::MemoryShell shell;
        CRPCDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.SetShell(&shell);
        for (int step = 0; step < 8; ++step) {
            const auto& [window, id] = edits[random() % std::size(edits)];
            dk::Window& w = window == 0 ? dlg.GetWindow() : dlg.OpenPlanner().GetWindow();
            const std::string& text = hostile[random() % std::size(hostile)];
            if (id == IDC_HDD_SIZE_EDIT) w.UserClick(IDC_RADIO_HDD_TYPED);
            if (random() % 2 == 0) {
                w.UserType(id, text);
            } else { // typed (or pasted) after what the field holds
                w.UserType(id, w.Text(id));
                w.UserChars(text);
            }
            rpc::testing::RandomActions(dlg.GetWindow(), random, 2, dk::kNoId);
        }
        dlg.GetWindow().UserClick(IDC_CALCULATE);
        const Seen saved = SeenOf(dlg, shell);
        dlg.RunCommand(IDM_SAVE_PLAN);
        const std::string bytes = shell.Saved();
        ASSERT_FALSE(bytes.empty());

        CRPCDlg opened;
        ASSERT_TRUE(opened.Create());
        opened.SetShell(&shell);
        ASSERT_EQ(OpenPlanDocument(opened, bytes), "") << session;
        const Seen reopened = SeenOf(opened, shell);
        // The planner's number fields may still show a text not in force (it settles when
        // they lose the focus): the plan holds what is in force.
        EXPECT_EQ(WritePlan(opened.CapturePlan()), WritePlan(dlg.CapturePlan())) << session;
        EXPECT_EQ(reopened.copy, saved.copy) << session;
        EXPECT_EQ(opened.OpenPlanner().GetWindow().Text(IDC_PLAN_SITE),
                  dlg.OpenPlanner().GetWindow().Text(IDC_PLAN_SITE))
            << session;
        EXPECT_EQ(opened.GetWindow().Text(IDC_HDD_SIZE_EDIT),
                  dlg.GetWindow().Text(IDC_HDD_SIZE_EDIT))
            << session;
        opened.SetShell(nullptr);
        dlg.SetShell(nullptr);
        if (HasFailure()) return;
    }
}
