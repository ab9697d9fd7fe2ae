// What every key, the wheel and typed text do, decided by the kit alone: each face
// only translates its events into these calls, so this table holds for all of them.
#include "EstimateTable.h"
#include "PlannerDlg.h"
#include "RPCDlg.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace rpc;
using dk::KeyOutcome;
using dk::TextRange;
namespace mod = dk::mod;

class Input : public ::testing::Test {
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

struct KeyCase {
    const char* name;
    int focus;     // where the real focus is when the key comes
    TextRange sel; // the edit's selection then (ignored elsewhere)
    std::uint32_t vk;
    unsigned mods;
    KeyOutcome outcome;
    int focusAfter;
    const char* clipboard; // "<estimate>" for the copied table
};

constexpr const char* kEstimate = "<estimate>";

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

const KeyCase kKeyCases[] = {
    {"TabMovesOnInCreationOrder",
     IDC_CALCULATE,
     {},
     dk::VK_TAB,
     0,
     KeyOutcome::Handled,
     IDC_TOTAL_HOUR,
     ""},
    {"ShiftTabFromTheTypedRadioReachesTheTypedSize",
     IDC_RADIO_HDD_TYPED,
     {},
     dk::VK_TAB,
     mod::kShift,
     KeyOutcome::Handled,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"CtrlCWithASelectionIsTheEditsOwn",
     IDC_HDD_SIZE_EDIT,
     {0, 2},
     'C',
     mod::kCtrl,
     KeyOutcome::Native,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"CtrlCInAnEditWithNothingSelectedCopiesTheEstimate",
     IDC_HDD_SIZE_EDIT,
     {3, 3},
     'C',
     mod::kCtrl,
     KeyOutcome::Handled,
     IDC_HDD_SIZE_EDIT,
     kEstimate},
    {"CtrlInsertIsCopyToo",
     IDC_HDD_SIZE_EDIT,
     {1, 1},
     dk::VK_INSERT,
     mod::kCtrl,
     KeyOutcome::Handled,
     IDC_HDD_SIZE_EDIT,
     kEstimate},
    {"CtrlCOnAListCopiesTheEstimate",
     IDC_CAMERA_TYPE_BASE,
     {},
     'C',
     mod::kCtrl,
     KeyOutcome::Handled,
     IDC_CAMERA_TYPE_BASE,
     kEstimate},
    {"CtrlCOnAnOutputWithNothingSelectedCopiesTheEstimate",
     IDC_TOTAL_HOUR,
     {0, 0},
     'C',
     mod::kCtrl,
     KeyOutcome::Handled,
     IDC_TOTAL_HOUR,
     kEstimate},
    {"CtrlVIsTheEditsOwn",
     IDC_HDD_SIZE_EDIT,
     {0, 0},
     'V',
     mod::kCtrl,
     KeyOutcome::Native,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"CtrlWithoutACommandIsLeftAlone",
     IDC_CALCULATE,
     {},
     'V',
     mod::kCtrl,
     KeyOutcome::Native,
     IDC_CALCULATE,
     ""},
    {"CtrlShiftCIsNoCopy",
     IDC_CALCULATE,
     {},
     'C',
     mod::kCtrl | mod::kShift,
     KeyOutcome::Native,
     IDC_CALCULATE,
     ""},
    {"ShiftF10OpensTheMenu",
     IDC_CALCULATE,
     {},
     dk::VK_F10,
     mod::kShift,
     KeyOutcome::ShowMenu,
     IDC_CALCULATE,
     ""},
    {"TheMenuKeyOpensTheMenu",
     IDC_HDD_SIZE_EDIT,
     {0, 0},
     dk::VK_APPS,
     0,
     KeyOutcome::ShowMenu,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"AltDownOpensTheListItself",
     IDC_CAMERA_TYPE_BASE,
     {},
     dk::VK_DOWN,
     mod::kAlt,
     KeyOutcome::Native,
     IDC_CAMERA_TYPE_BASE,
     ""},
    {"ShiftArrowSelectsInTheEdit",
     IDC_HDD_SIZE_EDIT,
     {0, 0},
     dk::VK_RIGHT,
     mod::kShift,
     KeyOutcome::Native,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"ArrowsMoveTheEditsCaret",
     IDC_HDD_SIZE_EDIT,
     {0, 0},
     dk::VK_LEFT,
     0,
     KeyOutcome::Native,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"LettersAreTheControlsOwn",
     IDC_CAMERA_TYPE_BASE,
     {},
     'O',
     0,
     KeyOutcome::Native,
     IDC_CAMERA_TYPE_BASE,
     ""},
    {"ReturnNeverClosesTheDialog",
     IDC_CALCULATE,
     {},
     dk::VK_RETURN,
     0,
     KeyOutcome::Handled,
     IDC_CALCULATE,
     ""},
    {"EscapeNeverClosesTheDialog",
     IDC_HDD_SIZE_EDIT,
     {0, 0},
     dk::VK_ESCAPE,
     0,
     KeyOutcome::Handled,
     IDC_HDD_SIZE_EDIT,
     ""},
    {"RightChecksTheNextRadio",
     IDC_RADIO_8CH,
     {},
     dk::VK_RIGHT,
     0,
     KeyOutcome::Handled,
     IDC_RADIO_16CH,
     ""},
};

class KeyRules : public Input, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRules, DecideWhatTheKeyDoes) {
    const KeyCase& c = GetParam();
    // The typed size's radio first, so that its field can take the focus.
    W().UserClick(IDC_RADIO_HDD_TYPED);
    W().SetFocus(c.focus);
    W().SetEditSelection(IDC_HDD_SIZE_EDIT, c.sel);
    EXPECT_EQ(dlg.KeyDown(c.vk, c.mods), c.outcome);
    EXPECT_TRUE(dlg.IsOpen());
    EXPECT_EQ(W().Focus(), c.focusAfter);
    const std::string expected =
        c.clipboard == kEstimate ? EstimateAsTable(dlg) : std::string(c.clipboard);
    EXPECT_EQ(shell.Clipboard(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyRules, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, KeyboardEntryIntoAnEditSelectsItsWholeTextAndTypingReplacesIt) {
    W().UserClick(IDC_RADIO_HDD_TYPED);
    EXPECT_EQ(dlg.KeyDown(dk::VK_TAB, mod::kShift), KeyOutcome::Handled);
    ASSERT_EQ(W().Focus(), IDC_HDD_SIZE_EDIT);
    EXPECT_EQ(W().EditSelection(IDC_HDD_SIZE_EDIT), (TextRange{0, 3})); // "500"
    EXPECT_EQ(W().UserChars("750"), dk::ActionResult::Done);
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "750");
    // The caret follows the typed text; more digits go after it.
    EXPECT_EQ(W().EditSelection(IDC_HDD_SIZE_EDIT), (TextRange{3, 3}));
    W().SetEditSelection(IDC_HDD_SIZE_EDIT, {1, 1});
    EXPECT_EQ(W().UserChars("0"), dk::ActionResult::Done);
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "7050");
    // Nowhere to type: a list, or an output.
    W().SetFocus(IDC_CAMERA_TYPE_BASE);
    EXPECT_EQ(W().UserChars("1"), dk::ActionResult::WrongKind);
    W().SetFocus(IDC_TOTAL_HOUR);
    EXPECT_EQ(W().UserChars("1"), dk::ActionResult::WrongKind);
}

TEST_F(Input, TypedTextStopsAtTheEditsLimitAndKeepsWholeCharacters) {
    W().UserClick(IDC_RADIO_HDD_TYPED);
    W().UserType(IDC_HDD_SIZE_EDIT, std::string(dk::kEditTextLimit - 1, '1'));
    // A character outside the basic plane takes two units: it no longer fits.
    EXPECT_EQ(W().UserChars("\xF0\x9F\x98\x80"), dk::ActionResult::Done);
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT).size(), dk::kEditTextLimit - 1);
    EXPECT_EQ(W().UserChars("23"), dk::ActionResult::Done);
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), std::string(dk::kEditTextLimit - 1, '1') + "2");
}

// A key that is no digit is refused by an edit of digits, and so is a paste holding
// one: its digits do not run together into another number.
TEST_F(Input, AnEditOfDigitsRefusesAPasteThatIsNotAWholeNumber) {
    dk::Window& planner = dlg.OpenPlanner().GetWindow();
    planner.UserType(IDC_PLAN_TARGET, "30");
    for (const char* pasted : {"45.0", "-5", "1e3", " 7", "\u0664"}) {
        EXPECT_EQ(planner.UserChars(pasted), dk::ActionResult::Done);
        EXPECT_EQ(planner.Text(IDC_PLAN_TARGET), "30") << pasted;
    }
    planner.SetEditSelection(IDC_PLAN_TARGET, {0, 2});
    EXPECT_EQ(planner.UserChars("45"), dk::ActionResult::Done);
    EXPECT_EQ(planner.Text(IDC_PLAN_TARGET), "45");
}

TEST_F(Input, TheWheelChangesAListOnlyWhileItHasTheFocus) {
    const int list = IDC_HDD_SIZE_LIST;
    const int start = W().GetCurSel(list);
    W().SetFocus(IDC_CALCULATE);
    EXPECT_FALSE(W().UserWheel(list, 1)) << "left to the window, which scrolls";
    EXPECT_EQ(W().GetCurSel(list), start);
    W().SetFocus(list);
    EXPECT_TRUE(W().UserWheel(list, 2));
    EXPECT_EQ(W().GetCurSel(list), start + 2);
    EXPECT_TRUE(W().UserWheel(list, -100)) << "stops at the first entry";
    EXPECT_EQ(W().GetCurSel(list), 0);
    // Each notch is a pick: a camera type's wheel refills the row's resolutions.
    W().SetFocus(IDC_CAMERA_TYPE_BASE);
    EXPECT_TRUE(W().UserWheel(IDC_CAMERA_TYPE_BASE, 1));
    EXPECT_EQ(W().Text(IDC_CAMERA_TYPE_BASE), "A2");
    EXPECT_EQ(W().Text(IDC_RESOLUTION_BASE), "1280x720");
}

// Fine-grained wheels report parts of a notch; the kit adds them up, for every view.
TEST_F(Input, PartsOfAWheelNotchAddUpToWholeNotches) {
    const int list = IDC_HDD_SIZE_LIST;
    const int start = W().GetCurSel(list);
    W().SetFocus(list);
    struct Turn {
        int delta;
        bool taken;
        int notches;
        int sel; // after the turn, from start
    };
    const Turn turns[] = {
        {40, true, 0, 0},    {40, true, 0, 0},  {40, true, 1, 1}, // a third each: one notch
        {250, true, 2, 3},   {-10, true, 0, 3},                   // 10 left over, then back 10
        {-120, true, -1, 2}, {-60, true, 0, 2},
    };
    for (const Turn& t : turns) {
        const dk::Window::WheelOutcome outcome = W().UserWheelDelta(list, t.delta);
        EXPECT_EQ(outcome.taken, t.taken) << t.delta;
        EXPECT_EQ(outcome.notches, t.notches) << t.delta;
        EXPECT_EQ(W().GetCurSel(list), start + t.sel) << t.delta;
    }
    // Over a control without the focus the notches are the window's, to scroll by.
    W().SetFocus(IDC_CALCULATE);
    const dk::Window::WheelOutcome left = W().UserWheelDelta(list, -180); // with the -60 kept
    EXPECT_FALSE(left.taken);
    EXPECT_EQ(left.notches, -2);
    EXPECT_EQ(W().GetCurSel(list), start + 2);
}

TEST_F(Input, CommandsRunFromTheTableAndAPickMovesTheFocus) {
    EXPECT_TRUE(dlg.RunCommand(IDM_COPY_ESTIMATE));
    EXPECT_EQ(shell.Clipboard(), EstimateAsTable(dlg));
    EXPECT_FALSE(dlg.RunCommand(IDM_COPY_ESTIMATE + 1)) << "no such command";
    const dk::Command* copy = dlg.Commands().Find(IDM_COPY_ESTIMATE);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "Copy estimate");
    EXPECT_EQ(dk::ShortcutText(copy->shortcuts.front()), "Ctrl+C");
    // A pick focuses its list (as a click does), so the arrows then step that list.
    W().UserPick(IDC_CAMERA_TYPE_BASE, 0);
    EXPECT_EQ(W().Focus(), IDC_CAMERA_TYPE_BASE);
    EXPECT_EQ(dlg.KeyDown(dk::VK_DOWN, 0), KeyOutcome::Handled);
    EXPECT_EQ(W().Text(IDC_CAMERA_TYPE_BASE), "A2");
}

} // namespace
