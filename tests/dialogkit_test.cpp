// The kit's control semantics on a small template of its own.
#include "Dialog.h"
#include "Menu.h"
#include "Placement.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using dk::ControlKind;
using dk::ControlTemplate;
namespace st = dk::style;

// Identifiers name the controls, but the numbers carry no order: groups, tab order and batch
// indexes follow a control's position in kControls.
enum : int {
    kRadioA1 = 10,
    kRadioA2 = 11,
    kGroupBox = 12,
    kRadioA3 = 13,
    kLabel = 20,
    kRadioB1 = 30,
    kRadioB2 = 31,
    kCheck = 40,
    kList = 50,
    kEdit = 60,
    kOutput = 61,
    kButton = 70,
    kHiddenButton = 71,
    kOtherList = 80,
};

// Row order is part of the tests. A group runs from a row with kGroup up to the next such row, so
// A1, A2 and A3 belong together, and the label's kGroup closes their group before B1 opens its
// own. The radio rows carry no kTabStop, yet Tab still visits their groups. The array size has to
// be changed along with the rows.
constexpr std::array<ControlTemplate, 14> kControls = {{
    {kRadioA1, ControlKind::RadioButton, "A1", 0, 0, 10, 10, st::kGroup},
    {kRadioA2, ControlKind::RadioButton, "A2", 0, 0, 10, 10, 0},
    {kGroupBox, ControlKind::GroupBox, "box", 0, 0, 10, 10, 0}, // does not end the group
    {kRadioA3, ControlKind::RadioButton, "A3", 0, 0, 10, 10, 0},
    {kLabel, ControlKind::Static, "label", 0, 0, 10, 10, st::kGroup},
    {kRadioB1, ControlKind::RadioButton, "B1", 0, 0, 10, 10, st::kGroup},
    {kRadioB2, ControlKind::RadioButton, "B2", 0, 0, 10, 10, 0},
    {kCheck, ControlKind::CheckBox, "check", 0, 0, 10, 10, st::kTabStop},
    {kList, ControlKind::ComboBox, "", 0, 0, 10, 10, st::kTabStop},
    {kEdit, ControlKind::Edit, "", 0, 0, 10, 10, st::kTabStop},
    {kOutput, ControlKind::Edit, "", 0, 0, 10, 10, st::kReadOnly},
    {kButton, ControlKind::PushButton, "Go", 0, 0, 10, 10, st::kTabStop},
    {kHiddenButton, ControlKind::PushButton, "Hidden", 0, 0, 10, 10, st::kHidden},
    {dk::kNoId, ControlKind::Static, "unnamed", 0, 0, 10, 10, st::kGroup},
}};

constexpr dk::DialogTemplate kTemplate{1,      "Test", 0,   0,     100, 100,
                                       "Sans", 8,      400, false, 0,   kControls};

// The defaulted comparison lets a test compare a whole vector of these, so a surplus, lacking or
// misordered notification fails as plainly as a wrong code.
struct Received {
    int id;
    dk::Notify code;
    bool operator==(const Received&) const = default;
};

// Appends notifications in the order they arrive. Tests that check one step at a time clear the
// vector before it, so what remains belongs to that step.
class RecordingSink : public dk::NotificationSink {
  public:
    void OnNotify(int id, dk::Notify code) override { received.push_back({id, code}); }
    std::vector<Received> received;
};

class WindowTest : public ::testing::Test {
  protected:
    // The body runs after the member initialisers, so sink is already constructed here although it
    // is declared after window.
    WindowTest() { window.SetSink(&sink); }
    dk::Window window{kTemplate};
    RecordingSink sink;

    // Appends to whatever kList already holds, so the positions in the braces equal the list
    // indexes only when the list starts empty. It works through code and not a user action, so it
    // leaves nothing in sink.
    void Fill(std::initializer_list<const char*> entries) {
        for (const char* e : entries)
            window.AddString(kList, e);
    }
};

// AddString returns the index of the new entry. The entries go in as 30, 25, 15 and get 0, 1, 2,
// so the list keeps insertion order and does not sort. Text of the list is the text of its
// selected entry, hence empty while nothing is selected.
TEST_F(WindowTest, ListOperationsFollowTheWindowsList) {
    EXPECT_EQ(window.GetCurSel(kList), dk::CB_ERR);
    EXPECT_EQ(window.Text(kList), "");
    EXPECT_EQ(window.AddString(kList, "30"), 0);
    EXPECT_EQ(window.AddString(kList, "25"), 1);
    EXPECT_EQ(window.AddString(kList, "15"), 2);
    EXPECT_EQ(window.GetCount(kList), 3);

    EXPECT_EQ(window.SetCurSel(kList, 2), 2);
    EXPECT_EQ(window.Text(kList), "15");
    EXPECT_EQ(window.GetLBText(kList, 1), "25");
    // With three entries the last index is 2; asking for 3 gives an empty string.
    EXPECT_EQ(window.GetLBText(kList, 3), "");

    // An index outside the list leaves no selection.
    for (const int outside : {3, -1, -7, 1000}) {
        // Selecting a real entry first makes each round prove the clearing; otherwise the state
        // left by the round before would satisfy the checks.
        window.SetCurSel(kList, 1);
        EXPECT_EQ(window.SetCurSel(kList, outside), dk::CB_ERR) << outside;
        EXPECT_EQ(window.GetCurSel(kList), dk::CB_ERR) << outside;
        EXPECT_EQ(window.Text(kList), "") << outside;
    }

    window.ResetContent(kList);
    EXPECT_EQ(window.GetCount(kList), 0);
    EXPECT_EQ(window.GetCurSel(kList), dk::CB_ERR);
}

TEST_F(WindowTest, FindStringExactIgnoresCaseAndMatchesWholeEntries) {
    // The list holds one word twice in different case, at 1 and 3, and a longer entry at 0 that
    // begins with it. Prefix matches, case-sensitive matches and a wrong starting point would each
    // give another index.
    Fill({"Highest", "High", "Standard", "high"});
    struct Case {
        const char* text;
        int expected;
    };
    // The search begins after the given index, so -1 starts at entry 0. "high" passes "Highest"
    // and stops at 1, before the exact spelling at 3. "Hig" is a mere prefix and "High " has a
    // blank too many, so both fail.
    for (const Case c : {Case{"high", 1}, Case{"HIGH", 1}, Case{"Highest", 0}, Case{"Hig", -1},
                         Case{"High ", -1}, Case{"", -1}, Case{"standard", 2}}) {
        EXPECT_EQ(window.FindStringExact(kList, -1, c.text), c.expected) << c.text;
    }
    // Searching after an index wraps round to the start of the list.
    EXPECT_EQ(window.FindStringExact(kList, 1, "high"), 3);
    // Index 3 is the last entry, so the search has to wrap at once to reach 0. The call before it
    // starts at 2 and meets 3 before it could wrap back to 1.
    EXPECT_EQ(window.FindStringExact(kList, 3, "highest"), 0);
    window.ResetContent(kList);
    EXPECT_EQ(window.FindStringExact(kList, -1, "high"), dk::CB_ERR);
}

TEST_F(WindowTest, RadioGroupsAreExclusiveWithinTheirGroupOnly) {
    // Asked from the middle, the lookup goes back to A1, where the group starts, and forward past
    // the group box to A3. It returns radio buttons only, in template order.
    EXPECT_EQ(window.RadioGroupOf(kRadioA2), (std::vector<int>{kRadioA1, kRadioA2, kRadioA3}));
    EXPECT_EQ(window.RadioGroupOf(kRadioB1), (std::vector<int>{kRadioB1, kRadioB2}));

    // B1 is checked by code, which raises no notification. The count of three at the end is
    // therefore made up of the clicks on A3, A1 and A1 again, and B1 still being checked shows
    // that group A left it alone.
    window.SetCheck(kRadioB1, dk::BST_CHECKED);
    ASSERT_EQ(window.UserClick(kRadioA3), dk::ActionResult::Done);
    ASSERT_EQ(window.UserClick(kRadioA1), dk::ActionResult::Done);
    EXPECT_EQ(window.GetCheck(kRadioA1), 1);
    EXPECT_EQ(window.GetCheck(kRadioA2), 0);
    EXPECT_EQ(window.GetCheck(kRadioA3), 0);
    EXPECT_EQ(window.GetCheck(kRadioB1), 1);
    // A click on the checked radio is still a click.
    ASSERT_EQ(window.UserClick(kRadioA1), dk::ActionResult::Done);
    EXPECT_EQ(sink.received.size(), 3U);
}

TEST_F(WindowTest, TabVisitsTabStopsAndEachRadioGroupOnceAtItsCheckedRadio) {
    window.SetCheck(kRadioA2, dk::BST_CHECKED); // group B has no checked radio: its first
    struct Case {
        const char* name;
        int from;
        dk::Key key;
        int to;
    };
    // Each row sets its own starting focus, so the rows do not depend on one another. From A2, Tab
    // goes to B1 and not to A3, because a group counts as one stop. From the button it passes the
    // hidden button and the unnamed static, wraps to the top and enters group A at its checked
    // radio.
    const Case cases[] = {
        {"from nowhere", dk::kNoId, dk::Key::Tab, kRadioA2},
        {"into group B at its first", kRadioA2, dk::Key::Tab, kRadioB1},
        {"out of a group", kRadioB2, dk::Key::Tab, kCheck},
        {"check to list", kCheck, dk::Key::Tab, kList},
        {"list to edit", kList, dk::Key::Tab, kEdit},
        {"skips the output", kEdit, dk::Key::Tab, kButton},
        {"hidden button skipped, wraps", kButton, dk::Key::Tab, kRadioA2},
        {"backwards wraps", kRadioA1, dk::Key::BackTab, kButton},
        {"backwards into a group at its checked", kRadioB1, dk::Key::BackTab, kRadioA2},
        {"backwards from nowhere", dk::kNoId, dk::Key::BackTab, kButton},
    };
    for (const auto& c : cases) {
        window.SetFocus(c.from);
        EXPECT_TRUE(window.UserKey(c.key)) << c.name;
        EXPECT_EQ(window.Focus(), c.to) << c.name;
    }
    // The starting point for a dialog follows the same rule as Tab: the checked A2, not the
    // earlier A1.
    EXPECT_EQ(window.FirstTabStop(), kRadioA2);
    // A group whose checked radio cannot take the focus is entered at its first that can.
    window.Enable(kRadioA2, false);
    // Tab from the button wraps into group A, whose checked radio is now disabled, so the first
    // usable radio gets the focus although it is not checked.
    window.SetFocus(kButton);
    window.UserKey(dk::Key::Tab);
    EXPECT_EQ(window.Focus(), kRadioA1);
    // A2 is still disabled here, so with A1 hidden as well A3 is the one radio left to enter.
    window.Show(kRadioA1, false);
    window.SetFocus(kButton);
    window.UserKey(dk::Key::Tab);
    EXPECT_EQ(window.Focus(), kRadioA3);
    // Tab moves the focus only; an edit it leaves is told so (EN_KILLFOCUS).
    EXPECT_EQ(sink.received, (std::vector<Received>{{kEdit, dk::Notify::KillFocus}}));
}

TEST_F(WindowTest, ArrowsMoveWithinTheRadioGroupAndClickAsTheyGo) {
    window.SetCheck(kRadioA1, dk::BST_CHECKED);
    window.SetCheck(kRadioB1, dk::BST_CHECKED);
    // SetFocus places the focus without a click; the notifications checked below come from the
    // keys alone.
    window.SetFocus(kRadioA1);
    struct Step {
        dk::Key key;
        int focus;
    };
    // The group box between A2 and A3 neither ends the group nor takes the focus.
    const Step steps[] = {{dk::Key::Right, kRadioA2},
                          {dk::Key::Down, kRadioA3},
                          {dk::Key::Right, kRadioA1},
                          {dk::Key::Left, kRadioA3},
                          {dk::Key::Up, kRadioA2}};
    // The steps build on one another: Right and Down go forward, Left and Up go back, and both
    // directions wrap, as in A3 to A1 and A1 to A3. The last step leaves the focus on A2, which
    // the checks after the loop start from.
    for (const auto& step : steps) {
        sink.received.clear();
        EXPECT_TRUE(window.UserKey(step.key));
        EXPECT_EQ(window.Focus(), step.focus);
        EXPECT_EQ(sink.received, (std::vector<Received>{{step.focus, dk::Notify::Clicked}}));
        // The arrow moves the check mark along with the focus, so exactly the focused radio of the
        // group reads 1.
        for (const int id : {kRadioA1, kRadioA2, kRadioA3}) {
            EXPECT_EQ(window.GetCheck(id), id == step.focus ? 1 : 0) << id;
        }
        EXPECT_EQ(window.GetCheck(kRadioB1), 1) << "other groups keep their radio";
    }
    // Disabled radios are stepped over; a radio alone in reach stays put without a click.
    window.Enable(kRadioA3, false);
    // From A2 the next radio would be A3; it is disabled, so the move wraps on to A1.
    window.UserKey(dk::Key::Right);
    EXPECT_EQ(window.Focus(), kRadioA1);
    // Now A1 is the one usable radio in its group. Clearing the sink afterwards removes the click
    // of the previous move, so an empty sink shows that this key clicked nothing.
    window.Enable(kRadioA2, false);
    sink.received.clear();
    window.UserKey(dk::Key::Right);
    EXPECT_EQ(window.Focus(), kRadioA1);
    EXPECT_TRUE(sink.received.empty());
}

TEST_F(WindowTest, FocusedControlsTakeSpaceAndArrowsAsTheirOwn) {
    Fill({"a", "b", "c"});
    window.SetCurSel(kList, 0);
    struct Case {
        const char* name;
        int focus;
        dk::Key key;
        bool taken;
        std::vector<Received> notified;
    };
    // The list rows share one selection and must stay in this order: from 0, Down gives 1, Right
    // gives 2, Down at the end stays on 2 and Up returns to 1. The taken flag is true even where a
    // key has no effect. It is false for the edit, whose own typing and caret handling is to get
    // the key.
    const std::vector<Case> cases = {
        {"list: down picks the next", kList, dk::Key::Down, true, {{kList, dk::Notify::SelChange}}},
        {"list: right too", kList, dk::Key::Right, true, {{kList, dk::Notify::SelChange}}},
        {"list: at the end nothing", kList, dk::Key::Down, true, {}},
        {"list: up picks the previous", kList, dk::Key::Up, true, {{kList, dk::Notify::SelChange}}},
        {"list: space does nothing", kList, dk::Key::Space, true, {}},
        {"check: space toggles", kCheck, dk::Key::Space, true, {{kCheck, dk::Notify::Clicked}}},
        {"check: arrows do nothing", kCheck, dk::Key::Right, true, {}},
        {"button: space presses", kButton, dk::Key::Space, true, {{kButton, dk::Notify::Clicked}}},
        {"radio: space clicks", kRadioB2, dk::Key::Space, true, {{kRadioB2, dk::Notify::Clicked}}},
        {"edit: space is typing", kEdit, dk::Key::Space, false, {}},
        {"edit: arrows move the caret", kEdit, dk::Key::Left, false, {}},
        {"hidden button: nothing", kHiddenButton, dk::Key::Space, true, {}},
    };
    for (const auto& c : cases) {
        sink.received.clear();
        // Focus can be set by code on the hidden button too. Space is then taken, but it presses
        // nothing and the focus stays there.
        window.SetFocus(c.focus);
        EXPECT_EQ(window.UserKey(c.key), c.taken) << c.name;
        EXPECT_EQ(sink.received, c.notified) << c.name;
        EXPECT_EQ(window.Focus(), c.focus) << c.name;
    }
    // The end state confirms that the notified steps changed the model: the list stands on 1, and
    // the check box and B2 were set by Space.
    EXPECT_EQ(window.GetCurSel(kList), 1);
    EXPECT_EQ(window.GetCheck(kCheck), 1);
    EXPECT_EQ(window.GetCheck(kRadioB2), 1);
}

TEST_F(WindowTest, CheckBoxClickToggles) {
    struct Case {
        int before;
        int after;
    };
    // A click leads to 1 from both 0 and 2 and to 0 only from 1. The third state therefore goes to
    // checked, which a plain step through the values or a negation would get wrong.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        window.SetCheck(kCheck, c.before);
        ASSERT_EQ(window.UserClick(kCheck), dk::ActionResult::Done);
        EXPECT_EQ(window.GetCheck(kCheck), c.after) << "from " << c.before;
    }
}

TEST_F(WindowTest, UserActionsRaiseExactlyOneNotification) {
    Fill({"a", "b"});
    // Entry 1 is selected beforehand so that the pick below changes nothing. It must still be
    // reported, because the notification stands for the user's action and not for a difference in
    // the model.
    window.SetCurSel(kList, 1);
    EXPECT_EQ(window.UserClick(kButton), dk::ActionResult::Done);
    EXPECT_EQ(window.UserPick(kList, 1), dk::ActionResult::Done); // the current entry too
    // Two characters typed in one call make one EditChange, not one per character.
    EXPECT_EQ(window.UserType(kEdit, "12"), dk::ActionResult::Done);
    EXPECT_EQ(window.Text(kEdit), "12");
    EXPECT_EQ(sink.received, (std::vector<Received>{{kButton, dk::Notify::Clicked},
                                                    {kList, dk::Notify::SelChange},
                                                    {kEdit, dk::Notify::EditChange}}));
}

// Notifications belong to user actions. A handler may therefore set other controls, or the very
// control that called it, without being called again for its own changes.
TEST_F(WindowTest, ChangesByCodeRaiseNoNotification) {
    window.SetCheck(kCheck, 1);
    window.SetCheck(kRadioA2, 1);
    window.AddString(kList, "x");
    window.SetCurSel(kList, 0);
    window.SetText(kEdit, "t");
    window.Show(kButton, false);
    window.Enable(kList, false);
    EXPECT_TRUE(sink.received.empty());
}

TEST_F(WindowTest, HiddenOrDisabledControlsRefuseUserActions) {
    Fill({"a", "b"});
    window.Enable(kCheck, false);
    window.Show(kList, false);
    window.Enable(kEdit, false);
    struct Case {
        dk::ActionResult result;
        dk::ActionResult expected;
    };
    // The calls run in order while the array is being filled, before the first comparison. They
    // also fix which refusal wins. The list is hidden, yet picking index 2 of two entries gives
    // BadIndex and clicking the list gives WrongKind, so index and kind are tested before
    // visibility.
    const Case cases[] = {
        {window.UserClick(kHiddenButton), dk::ActionResult::Hidden},
        {window.UserClick(kCheck), dk::ActionResult::Disabled},
        {window.UserPick(kList, 1), dk::ActionResult::Hidden},
        {window.UserPick(kList, 2), dk::ActionResult::BadIndex},
        {window.UserType(kEdit, "x"), dk::ActionResult::Disabled},
        {window.UserType(kOutput, "x"), dk::ActionResult::WrongKind},
        {window.UserClick(kList), dk::ActionResult::WrongKind},
        {window.UserClick(999), dk::ActionResult::UnknownControl},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
    EXPECT_TRUE(sink.received.empty());
    // A refusal must leave the model as it was, besides staying silent: no check mark, no
    // selection, no text.
    EXPECT_EQ(window.GetCheck(kCheck), 0);
    EXPECT_EQ(window.GetCurSel(kList), dk::CB_ERR);
    EXPECT_EQ(window.Text(kEdit), "");
}

// Records every batch a view would receive, with the model's state at that moment.
class RecordingObserver : public dk::WindowObserver {
  public:
    // Keeps a reference to the window, which therefore has to outlive the observer.
    explicit RecordingObserver(const dk::Window& window) : m_window(window) {}
    void Apply(const dk::ChangeBatch& batch) override {
        // Stores a copy, so a test can read the batch after the call has returned. The list
        // entries are copied in the same call, which keeps both vectors parallel: listItemsSeen[n]
        // belongs to batches[n].
        batches.push_back(batch);
        listItemsSeen.push_back(m_window.At(kList).items);
    }
    std::vector<dk::ChangeBatch> batches;
    std::vector<std::vector<std::string>> listItemsSeen;

  private:
    const dk::Window& m_window;
};

// The base class is constructed first, so window exists when observer binds to it, and observer is
// destroyed before window.
class BatchTest : public WindowTest {
  protected:
    BatchTest() { window.SetObserver(&observer); }
    RecordingObserver observer{window};
};

TEST_F(BatchTest, AUserActionReachesTheViewAsOneBatchOfUnions) {
    // A handler that refills a list entry by entry and touches other controls.
    struct RefillingSink : dk::NotificationSink {
        dk::Window* window = nullptr;
        // Runs in the middle of UserClick, inside the block that the user action opens. That is
        // why the many changes below reach the observer together and not one by one.
        void OnNotify(int /*id*/, dk::Notify /*code*/) override {
            window->ResetContent(kList);
            for (const char* e : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
                window->AddString(kList, e);
            window->SetCurSel(kList, 4);
            // Two writes to one control have to end up as a single entry with kText, not as two.
            window->SetText(kOutput, "first");
            window->SetText(kOutput, "second");
            window->Enable(kEdit, false);
            window->SetCaption("New caption");
        }
    } refill;
    refill.window = &window;
    // Replaces the sink installed by the fixture, so RecordingSink hears nothing in this test. The
    // window pointer has to be set before the click, because the handler uses it without a check.
    window.SetSink(&refill);

    ASSERT_EQ(window.UserClick(kButton), dk::ActionResult::Done);

    ASSERT_EQ(observer.batches.size(), 1U);
    const dk::ChangeBatch& batch = observer.batches[0];
    EXPECT_TRUE(batch.caption);
    EXPECT_FALSE(batch.icon);
    // Ascending by index, each control once, with the union of what changed.
    std::vector<std::pair<int, unsigned>> got;
    // An entry names its control by position in Controls(), not by identifier, so it is translated
    // here to keep the expectation readable.
    for (const auto& e : batch.controls)
        got.emplace_back(window.Controls()[static_cast<std::size_t>(e.index)].Id(), e.what);
    namespace ch = dk::change;
    // The handler touched the output before the edit, but the edit comes first because its row
    // stands earlier in the template. Clearing, adding nine entries and selecting merge into
    // kItems and kSel for the list. The clicked button has no entry, and the caption is reported
    // by the batch's own flag.
    const std::vector<std::pair<int, unsigned>> want = {
        {kList, ch::kItems | ch::kSel}, {kEdit, ch::kEnabled}, {kOutput, ch::kText}};
    EXPECT_EQ(got, want);
    // The view sees the final entries, never a half-filled list.
    EXPECT_EQ(observer.listItemsSeen[0].size(), 9U);
    EXPECT_EQ(window.GetCurSel(kList), 4);
}

TEST_F(BatchTest, NestedBlocksFlushOnceAndChangesOutsideBlocksFlushAtOnce) {
    {
        // The block works by scope: its destructor ends it, so the braces decide when the changes
        // are sent.
        const dk::Window::Batch outer(window);
        Fill({"a", "b"});
        {
            const dk::Window::Batch inner(window);
            window.SetCheck(kCheck, dk::BST_CHECKED);
        }
        // The inner block has ended here, but the outer one is still open and holds everything
        // back.
        EXPECT_TRUE(observer.batches.empty());
    }
    ASSERT_EQ(observer.batches.size(), 1U);
    // Three changes make two entries, because both added strings belong to the list and the check
    // box is the other control.
    EXPECT_EQ(observer.batches[0].controls.size(), 2U);

    // With no block open, one change makes a batch by itself, holding just the flag for
    // visibility.
    window.Show(kHiddenButton, true);
    ASSERT_EQ(observer.batches.size(), 2U);
    ASSERT_EQ(observer.batches[1].controls.size(), 1U);
    EXPECT_EQ(observer.batches[1].controls[0].what, dk::change::kVisible);

    // A block without a change sends nothing; a refused user action neither.
    { const dk::Window::Batch empty(window); }
    // This change accounts for the third batch. The empty block before it and the refused click
    // after it add none.
    window.Enable(kButton, false);
    window.UserClick(kButton);
    EXPECT_EQ(observer.batches.size(), 3U);
}

// A message box breaks lines at blanks only: every run longer than its width is broken,
// after a path separator where there is one, and no character is lost.
TEST(BreakLongRuns, BreaksEveryLongRunAndKeepsEveryCharacter) {
    struct Case {
        std::string text;
        std::size_t longest;
        std::string broken;
    };
    // With a limit of 20, the run up to the separator after "installer" has 19 characters, and
    // "Documents\plans\" has 16. The rest up to the blank, "hall.rpcplan:", has 13 and fits on a
    // line of its own. Breaks fall after the last separator that still fits, so lines may be
    // shorter than the limit.
    const std::string path = "C:\\Users\\installer\\Documents\\plans\\hall.rpcplan";
    // "short" and "words" have exactly 5 characters and stay whole, so a run as long as the limit
    // is not broken. Without a separator the cut falls at the limit: ten letters at 4 give 4, 4
    // and 2. The letters in the last row take two bytes each in UTF-8, and two of them fill a line
    // of 2, so the limit counts characters and not bytes.
    for (const Case& c : {
             Case{"short words stay", 5, "short words stay"},
             Case{"abcdefghij", 4, "abcd\nefgh\nij"},
             Case{path + ": cannot be opened", 20,
                  "C:\\Users\\installer\\\nDocuments\\plans\\\nhall.rpcplan: cannot be opened"},
             Case{"/a/b/ccccccccccccc", 6, "/a/b/\ncccccc\ncccccc\nc"},
             Case{"\u05d0\u05d1\u05d2\u05d3\u05d4", 2, "\u05d0\u05d1\n\u05d2\u05d3\n\u05d4"},
         }) {
        EXPECT_EQ(dk::BreakLongRuns(c.text, c.longest), c.broken) << c.text;
        std::string kept = dk::BreakLongRuns(c.text, c.longest);
        // With the line breaks taken out of both strings, a lost or doubled character is the
        // difference that remains. Blanks are compared too.
        std::erase(kept, '\n');
        std::string original = c.text;
        std::erase(original, '\n');
        EXPECT_EQ(kept, original);
    }
}

// The size includes the terminator, so 4 leaves room for three units. An accented letter is two
// bytes in UTF-8 but one UTF-16 unit, so size 2 holds one. The emoji is two units: at size 3 there
// is room for two, "a" takes one, and the emoji is dropped whole; at size 4 both fit.
TEST(TruncateToBuffer, CountsUtf16UnitsAndCutsOnCharacters) {
    EXPECT_EQ(dk::TruncateToBuffer("abcdef", 4), "abc");
    EXPECT_EQ(dk::TruncateToBuffer("abc", 4), "abc");
    EXPECT_EQ(dk::TruncateToBuffer("abc", 0), "");
    EXPECT_EQ(dk::TruncateToBuffer("\xC3\xA9\xC3\xA9", 2), "\xC3\xA9"); // two-byte characters
    EXPECT_EQ(dk::TruncateToBuffer("a\xF0\x9F\x98\x80", 3), "a");       // no half surrogate pair
    EXPECT_EQ(dk::TruncateToBuffer("a\xF0\x9F\x98\x80", 4), "a\xF0\x9F\x98\x80");
}

// --- dialog, data exchange and routing ---

class TestDialog : public dk::CDialog {
  public:
    TestDialog() : dk::CDialog(kTemplate, nullptr) {}
    // The window has to be destroyed here, while the object is still a TestDialog. In the base
    // destructor a virtual call would no longer reach this class's Dispatch, and OnDestroy would
    // not be recorded.
    ~TestDialog() override { DestroyWindow(); }
    TestDialog(const TestDialog&) = delete;
    TestDialog& operator=(const TestDialog&) = delete;

    // Position of the checked radio within its group, counted from 0, or -1 when none is checked.
    // It is not an identifier.
    int m_radio = 0;
    int m_check = 0;
    // Reaches no control until the first data exchange binds it, which Create triggers.
    dk::CComboBox m_list;
    // Log of the handlers in call order, with the argument each one received.
    std::vector<std::string> calls;
    bool filterKeys = false;

    void OnButton() { calls.push_back("OnButton"); }
    void OnRange(int id) { calls.push_back("OnRange " + std::to_string(id)); }
    void OnRow(int row) { calls.push_back("OnRow " + std::to_string(row)); }
    void OnLate(int id) { calls.push_back("OnLate " + std::to_string(id)); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    using dk::CDialog::UpdateData;

  protected:
    // One function serves both directions: UpdateData(TRUE) reads the controls into the members
    // and UpdateData(FALSE) writes the members to the controls. DDX_Radio is given the first radio
    // of the group and finds the others from there.
    void DoDataExchange(dk::CDataExchange* pDX) override {
        dk::DDX_Control(pDX, kList, m_list);
        dk::DDX_Radio(pDX, kRadioA1, m_radio);
        dk::DDX_Check(pDX, kCheck, m_check);
    }
    dk::BOOL PreTranslateMessage(const dk::MSG& msg) override {
        // Returning before the base call keeps Return and Escape from the handling that would
        // close the dialog. Other keys go on to the base as usual.
        if (filterKeys && (msg.wParam == dk::VK_RETURN || msg.wParam == dk::VK_ESCAPE)) {
            return dk::FALSE;
        }
        return dk::CDialog::PreTranslateMessage(msg);
    }
    bool Dispatch(dk::Event event, int id) override {
        using R = dk::Route<TestDialog>;
        // Rows are tried from the top, so their order is meaningful. The Nothing row for B1 must
        // stand before the range B1 to B2: it swallows B1, and B2 alone gets to OnLate. A Row
        // entry passes the identifier less its base: the base is 50 - 2 = 48, so the list arrives
        // as 2.
        static constexpr R kRoutes[] = {
            R::To(dk::Event::Destroy, dk::kNoId, &TestDialog::OnDestroy),
            R::To(dk::Event::Clicked, kButton, &TestDialog::OnButton),
            R::Range(dk::Event::Clicked, kRadioA1, kRadioA3, &TestDialog::OnRange),
            R::Nothing(dk::Event::Clicked, kRadioB1, kRadioB1),
            R::Range(dk::Event::Clicked, kRadioB1, kRadioB2, &TestDialog::OnLate),
            R::Row(dk::Event::SelChange, kList, kList - 2, &TestDialog::OnRow),
            R::Range(dk::Event::SelChange, kList, kList, &TestDialog::OnLate),
        };
        return dk::RouteEvent<TestDialog>(*this, kRoutes, event, id);
    }
};

TEST(Routing, FirstMatchingRowWinsAndRangesPassTheIdentifier) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dk::Window& w = dlg.GetWindow();
    // Without an entry the later pick of index 0 would be refused and no SelChange would be
    // routed.
    dlg.m_list.AddString("a");
    w.UserClick(kButton);
    w.UserClick(kRadioA2);
    w.UserClick(kRadioA3);
    w.UserClick(kRadioB1); // taken by the row with no handler
    w.UserClick(kRadioB2);
    w.UserPick(kList, 0);
    w.UserClick(kCheck); // no row at all
    // The log also shows what was not called: B1 and the check box left no trace, and the list's
    // event went to OnRow and did not go on to the OnLate row below it.
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"OnButton", "OnRange 11", "OnRange 13",
                                                   "OnLate 31", "OnRow 2"}));
    // Destruction is routed through the same table, under kNoId because the event belongs to no
    // control. The destructor calls DestroyWindow again at the end of the test, so a second call
    // has to be accepted.
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.calls.back(), "OnDestroy");
    EXPECT_FALSE(dlg.HasWindow());
}

// Input the views report beyond keys: the real focus leaving a control, a drop-down
// list's entries opening and closing.
class FocusDialog : public dk::CDialog {
  public:
    FocusDialog() : dk::CDialog(kTemplate, nullptr) {}
    std::vector<int> left;

  protected:
    // Notes the control that lost the focus and then passes the event on, so the base class still
    // handles it as it would without the note.
    bool Dispatch(dk::Event event, int id) override {
        if (event == dk::Event::KillFocus) left.push_back(id);
        return dk::CDialog::Dispatch(event, id);
    }
};

TEST(ViewInput, AnEditTheFocusLeavesIsToldOnceAndTheModelFollows) {
    FocusDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dk::Window& w = dlg.GetWindow();
    w.SetFocus(kEdit);
    // The view reports a change that has already happened on screen. The model follows it to the
    // button and tells the edit that was left.
    EXPECT_TRUE(dlg.UserFocusLeft(kEdit, kButton)); // a click on the button
    EXPECT_EQ(w.Focus(), kButton);
    EXPECT_EQ(dlg.left, std::vector<int>{kEdit});
    // The model's focus is already on the button, so a report that the edit lost it is out of
    // date: it is answered with false and raises no second event.
    EXPECT_FALSE(dlg.UserFocusLeft(kEdit, kList)) << "the kit had moved the focus already";
    w.SetFocus(kEdit);
    // kNoId as the target means that no control of this dialog received the focus. The edit is
    // told, but the model keeps it as the focused control.
    EXPECT_TRUE(dlg.UserFocusLeft(kEdit, dk::kNoId)); // another window
    EXPECT_EQ(w.Focus(), kEdit) << "the focus comes back to the edit";
    EXPECT_EQ(dlg.left, (std::vector<int>{kEdit, kEdit}));
    // Moving the focus off the edit by code adds no event; the count below is still 2.
    w.SetFocus(kCheck);
    EXPECT_TRUE(dlg.UserFocusLeft(kCheck, kButton));
    EXPECT_EQ(dlg.left.size(), 2U) << "only an edit hears of it";
}

TEST(ViewInput, AnOpenDropDownListHasTheKeysAndTheWheelToItself) {
    FocusDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dk::Window& w = dlg.GetWindow();
    // A wrapper built from a window and an identifier works at once, with no data exchange, and
    // reaches the same control as other wrappers for it.
    dk::CComboBox list(&w, kList);
    list.AddString("a");
    list.AddString("b");
    list.SetCurSel(0);
    w.SetFocus(kList);
    w.UserListDropped(kList, true);
    // Native tells the view to leave the key to its own list. With the list closed, these keys
    // would close the dialog, move the selection or move the focus.
    for (const std::uint32_t key : {dk::VK_ESCAPE, dk::VK_RETURN, dk::VK_DOWN, dk::VK_TAB}) {
        EXPECT_EQ(dlg.KeyDown(key, 0), dk::KeyOutcome::Native) << key;
    }
    // Shift+F10 would otherwise open the command menu, so the open list has to be considered
    // before the menu shortcut.
    EXPECT_EQ(dlg.KeyDown(dk::VK_F10, dk::mod::kShift), dk::KeyOutcome::Native);
    EXPECT_FALSE(dlg.Menu().IsOpen());
    EXPECT_TRUE(dlg.IsOpen()) << "Escape closes the list, not the dialog";
    // The wheel is left to the open list in the same way, and the model's selection stays at 0.
    EXPECT_TRUE(w.UserWheelDelta(kList, dk::Window::kWheelNotch).listOwn);
    EXPECT_EQ(list.GetCurSel(), 0);
    w.UserListDropped(kOutput, false); // not the open one: it stays open
    EXPECT_EQ(w.DroppedList(), kList);
    w.UserListDropped(kList, false);
    // Once the list is reported closed, Down is handled by the kit again and moves the selection
    // from 0 to 1.
    EXPECT_EQ(dlg.KeyDown(dk::VK_DOWN, 0), dk::KeyOutcome::Handled);
    EXPECT_EQ(list.GetCurSel(), 1);
    w.UserListDropped(kEdit, true); // an edit has no entries to open
    EXPECT_EQ(w.DroppedList(), dk::kNoId);
}

TEST(DataExchange, RadioCountsRadioButtonsOnlyAndGivesMinusOneForNone) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create()); // initial exchange towards the controls: value 0
    dk::Window& w = dlg.GetWindow();
    // m_radio starts at 0, so the exchange made by Create has checked the first radio of the
    // group.
    EXPECT_EQ(w.GetCheck(kRadioA1), 1);

    struct Case {
        int checked; // identifier, or 0 for none
        int expected;
    };
    // A3 yields 2 although it is the fourth row of the group, because the group box between A2 and
    // A3 is not counted.
    for (const Case c : {Case{kRadioA3, 2}, Case{kRadioA2, 1}, Case{0, -1}}) {
        // SetCheck is given a state for all three radios, so nothing from the previous round stays
        // checked.
        for (const int id : {kRadioA1, kRadioA2, kRadioA3})
            w.SetCheck(id, id == c.checked ? 1 : 0);
        // A value that none of the cases expects; if the exchange did not write the member, the
        // comparison would fail.
        dlg.m_radio = 42;
        dlg.UpdateData(dk::TRUE);
        EXPECT_EQ(dlg.m_radio, c.expected);
    }

    // Valid positions are 0 to 2. The value 3 lies past the last radio and -1 means none, and both
    // leave the group without a checked radio.
    for (const int value : {0, 2, 3, -1}) {
        dlg.m_radio = value;
        dlg.UpdateData(dk::FALSE);
        EXPECT_EQ(w.GetCheck(kRadioA1), value == 0 ? 1 : 0) << value;
        EXPECT_EQ(w.GetCheck(kRadioA3), value == 2 ? 1 : 0) << value;
        EXPECT_EQ(w.GetCheck(kRadioB1), 0) << "other group untouched";
    }
}

TEST(DataExchange, CheckValueOutsideRangeBecomesZero) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dk::Window& w = dlg.GetWindow();
    struct Case {
        int value;
        int member;
        int state;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 0, 0}, Case{-1, 0, 0},
                         Case{1000, 0, 0}}) {
        // Starting from 1 makes a written 0 visible; otherwise a control that was not touched
        // would look the same.
        w.SetCheck(kCheck, 1);
        dlg.m_check = c.value;
        dlg.UpdateData(dk::FALSE);
        // The exchange towards the control corrects the member as well: 3, -1 and 1000 turn into 0
        // on both sides, so the two agree afterwards.
        EXPECT_EQ(dlg.m_check, c.member) << c.value;
        EXPECT_EQ(w.GetCheck(kCheck), c.state) << c.value;
    }
    // In the other direction the third state is a valid value and arrives as 2, not reduced to 1.
    w.SetCheck(kCheck, 2);
    dlg.UpdateData(dk::TRUE);
    EXPECT_EQ(dlg.m_check, 2);
}

TEST(DataExchange, BindsOnceAndWrappersReachTheirControl) {
    TestDialog dlg;
    EXPECT_FALSE(dlg.m_list.IsBound());
    // An unbound wrapper answers with the error value. The string is not kept for later either:
    // the first entry added after Create gets index 0.
    EXPECT_EQ(dlg.m_list.AddString("unbound"), dk::CB_ERR);
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.m_list.IsBound());
    EXPECT_EQ(dlg.m_list.GetDlgCtrlID(), kList);
    // Runs DDX_Control a second time on a wrapper that is already bound. The exchange may be
    // repeated as often as needed, and the binding has to survive it.
    dlg.UpdateData(dk::TRUE);
    EXPECT_EQ(dlg.m_list.AddString("x"), 0);
    EXPECT_EQ(dlg.GetWindow().GetCount(kList), 1);
}

TEST(KeyFilter, BaseDialogManagerClosesOnReturnAndEscapeUnlessFiltered) {
    // Both dialogs are built anew for each key, because a closed one could not show the effect of
    // the next key.
    for (const auto key : {dk::VK_RETURN, dk::VK_ESCAPE}) {
        TestDialog plain;
        ASSERT_TRUE(plain.Create());
        plain.UserKey(key);
        EXPECT_FALSE(plain.IsOpen()) << key;

        TestDialog filtered;
        filtered.filterKeys = true;
        ASSERT_TRUE(filtered.Create());
        filtered.UserKey(key);
        EXPECT_TRUE(filtered.IsOpen()) << key;
    }
    // Closing the dialog outright does not depend on a key, so it is checked apart from the two
    // above.
    TestDialog closing;
    ASSERT_TRUE(closing.Create());
    closing.UserClose();
    EXPECT_FALSE(closing.IsOpen());
}

TEST(Application, LoadsOnlyItsOwnIconsAndCountsThem) {
    dk::CWinApp app;
    constexpr int kIcons[] = {7};
    app.SetIconResources(kIcons);
    // Constructing the application object is enough to make it the one AfxGetApp returns; no
    // registration call is needed.
    EXPECT_EQ(dk::AfxGetApp(), &app);
    // An identifier outside the list gives null and is not counted, so the count after the next,
    // successful load is 1.
    EXPECT_EQ(app.LoadIcon(8), nullptr);
    dk::HICON icon = app.LoadIcon(7);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(app.LiveIcons(), 1);
    // DestroyIcon takes the handle alone, yet the count of the application that loaded it goes
    // down. An icon that is not destroyed would keep the count above 0.
    dk::DestroyIcon(icon);
    EXPECT_EQ(app.LiveIcons(), 0);
}

} // namespace

namespace {
TEST(DialogDeathTest, GetWindowWithoutAWindowStopsTheProgram) {
    dk::CDialog dialog(kTemplate, nullptr);
    // The statement runs in a child process, so its end does not end this one and the same dialog
    // can go on to be created below. The text must appear in what the child writes to stderr. The
    // cast discards the result on purpose.
    EXPECT_DEATH((void)dialog.GetWindow(), "has no window");
    ASSERT_TRUE(dialog.Create());
    dialog.DestroyWindow();
    // A destroyed window counts as none: the accessor stops the program again and does not hand
    // out a reference to something that is gone.
    EXPECT_DEATH((void)dialog.GetWindow(), "has no window");
}
} // namespace

namespace {
TEST(Placement, ScrollsOnlyWhereTheWorkAreaIsTooSmallAndMakesRoomForTheBars) {
    // The frame adds 4 + 4 to the width and 30 + 4 to the height, so the dialog needs 726 by 882
    // in the work area.
    const dk::PlaceFrame frame{4, 30, 4, 4};
    const dk::PlaceSize dialog{718, 848};
    const dk::PlaceSize bars{16, 16};
    struct Case {
        const char* name;
        dk::PlaceRect area;
        dk::PlaceRect client;
        bool scrollX;
        bool scrollY;
    };
    // Client rectangles are centred with their frame: (1920 - 726) / 2 + 4 = 601. A height of 728
    // is too low for 882, so the client gets 728 - 34 = 694 and a vertical bar, which widens it to
    // 734. That needs 742 with the frame: it fits in 1366 but not in 740, so the third case
    // scrolls both ways although 726 alone would have fitted. In the last case the horizontal bar
    // adds 16 to the height instead.
    const Case cases[] = {
        {"fits", {0, 0, 1920, 1050}, {601, 114, 718, 848}, false, false},
        {"too low: the vertical bar widens the window",
         {0, 0, 1366, 728},
         {316, 30, 734, 694},
         false,
         true},
        {"too low, and the bar makes it too narrow",
         {0, 0, 740, 728},
         {4, 30, 732, 694},
         true,
         true},
        {"too narrow only", {0, 0, 700, 1050}, {4, 106, 692, 864}, true, false},
    };
    for (const Case& c : cases) {
        const dk::Placement p = dk::PlaceInWorkArea(dialog, c.area, frame, bars);
        EXPECT_EQ(p.client, c.client) << c.name;
        EXPECT_EQ(p.scrollX, c.scrollX) << c.name;
        EXPECT_EQ(p.scrollY, c.scrollY) << c.name;
    }
}
} // namespace

namespace {
TEST(Placement, AFurtherWindowGoesBesideItsOwnerWhereTheWorkAreaHasRoom) {
    const dk::PlaceSize planner{590, 500};
    struct Case {
        const char* name;
        dk::PlaceRect owner;
        dk::PlaceRect area;
        dk::PlaceRect placed;
    };
    // The right side is tried first: 597 + 726 = 1323, and 590 more still ends within 1920. From
    // 800 it would end at 2116, so the left side is used, at 800 - 590 = 210. In the third case
    // 304 are free on the right and 250 on the left, so the window goes to the right edge, at 1280
    // - 590 = 690, and overlaps its owner. The last one would reach 1200 and is moved up to 540.
    const Case cases[] = {
        {"right of it", {597, 100, 726, 810}, {0, 0, 1920, 1040}, {1323, 100, 590, 500}},
        {"left of it", {800, 100, 726, 810}, {0, 0, 1920, 1040}, {210, 100, 590, 500}},
        {"no room either side: the roomier edge",
         {250, 40, 726, 810},
         {0, 0, 1280, 1024},
         {690, 40, 590, 500}},
        {"kept inside the work area from below",
         {597, 700, 726, 300},
         {0, 0, 1920, 1040},
         {1323, 540, 590, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dk::PlaceBeside(c.owner, planner, c.area), c.placed) << c.name;
}

// At 144 DPI the dialog fills a 1920x1040 work area: the planner goes where it covers
// none of the dialog's results (the figures' columns on the right, the totals at the
// foot on the left), here the top left corner, over the channels' choices.
TEST(Placement, WithNoRoomBesideItAFurtherWindowLeavesTheResultsInView) {
    // The owner spans 421 to 1499, which leaves 421 free on either side, far less than the 864
    // needed. Some overlap cannot be avoided.
    const dk::PlaceRect owner{421, 0, 1078, 1040};
    const dk::PlaceRect area{0, 0, 1920, 1040};
    const std::vector<dk::PlaceRect> results = {{1310, 300, 190, 420}, // per channel
                                                {437, 830, 440, 210}}; // the totals
    // From the top left corner the window ends at x 864 and y 650, short of the figures at x 1310
    // and the totals at y 830. At the right edge it would start at 1056 and cover the figures,
    // which is what the call without results accepts; the free widths are equal there, and the
    // right side wins.
    const dk::PlaceRect placed = dk::PlaceBeside(owner, {864, 650}, area, results);
    EXPECT_EQ(placed, (dk::PlaceRect{0, 0, 864, 650}));
    // Without results to keep in view: the roomier edge, top-aligned, as before.
    EXPECT_EQ(dk::PlaceBeside(owner, {864, 650}, area), (dk::PlaceRect{1056, 0, 864, 650}));
}

// A second window beside the dialog never opens over the first: below it where the
// screen has room, else beside it, else where it covers least of the results and of
// the first window.
TEST(Placement, ASecondWindowStandsBelowOrBesideTheFirstNeverOverIt) {
    // The owner ends at x 826, where the first window stands, down to y 520 and across to x 1416.
    // A second window 480 high ends at 1000 and fits below. One 600 high would end at 1120, so it
    // goes to the right, where 1416 + 480 = 1896 still fits.
    const dk::PlaceRect owner{100, 20, 726, 880};
    const dk::PlaceRect area{0, 0, 1920, 1040};
    const dk::PlaceRect planner{826, 20, 590, 500};
    const std::vector<dk::PlaceRect> first = {planner};
    // 1920x1040: below the planner.
    EXPECT_EQ(dk::PlaceBeside(owner, {590, 480}, area, {}, first),
              (dk::PlaceRect{826, 520, 590, 480}));
    // Too tall to go below: right of the planner.
    EXPECT_EQ(dk::PlaceBeside(owner, {480, 600}, area, {}, first),
              (dk::PlaceRect{1416, 20, 480, 600}));
    // 1366x728 with the dialog at the left: no room below or beside the planner, so the
    // corner where it covers least of the first window and the results: the top left,
    // over the dialog's choices, by a sliver of its results and none of the planner.
    const dk::PlaceRect small{0, 0, 1366, 728};
    // The first window ends at x 1316 and y 600 here, so 590 by 500 fits neither beside nor below
    // it.
    const dk::PlaceRect left{0, 0, 726, 728};
    const std::vector<dk::PlaceRect> beside = {{726, 0, 590, 600}};
    const std::vector<dk::PlaceRect> results = {{500, 300, 190, 420}};
    // At the top left the window covers 90 by 200 of the results; at the bottom left it would
    // cover 90 by 420. Either corner on the right would overlap the first window, which starts at
    // x 726.
    const dk::PlaceRect placed = dk::PlaceBeside(left, {590, 500}, small, results, beside);
    EXPECT_EQ(placed, (dk::PlaceRect{0, 0, 590, 500}));
    // The first window alone stands where it always did.
    EXPECT_EQ(dk::PlaceBeside(owner, {590, 500}, area), planner);
}
} // namespace

// Report list views, edits of digits and limited edits, on a template of their own.
namespace lists {

enum : int { kName = 100, kDays = 101, kRows = 102 };

// This kControls and the kTemplate below hide the outer ones of the same name, so the tests in
// this namespace that say kTemplate mean these. The days edit differs from the name edit by
// kNumber alone, which gives it digits and stepping.
constexpr std::array<ControlTemplate, 3> kControls = {{
    {kName, ControlKind::Edit, "", 0, 0, 10, 10, st::kTabStop},
    {kDays, ControlKind::Edit, "", 0, 0, 10, 10, st::kTabStop | st::kNumber},
    {kRows, ControlKind::ListView, "", 0, 0, 10, 10, st::kTabStop},
}};
constexpr dk::DialogTemplate kTemplate{2,      "Lists", 0,   0,     100, 100,
                                       "Sans", 8,       400, false, 0,   kControls};

// The fixture is its own observer, so it passes itself to the window and needs no separate
// recorder.
class ListsTest : public ::testing::Test, public dk::WindowObserver {
  protected:
    ListsTest() {
        window.SetSink(&sink);
        window.SetObserver(this);
    }
    // Keeps just the change flags, in one flat vector across batches. Tests can see what changed,
    // but not which control or how many batches there were.
    void Apply(const dk::ChangeBatch& batch) override {
        for (const auto& entry : batch.controls)
            changed.push_back(entry.what);
    }
    static std::vector<dk::ListRow> Rows(int count) {
        std::vector<dk::ListRow> rows(static_cast<std::size_t>(count));
        // Rows get a single cell however many columns the list has, which lets a test see how
        // shorter rows are completed.
        for (int i = 0; i < count; ++i)
            rows[static_cast<std::size_t>(i)].cells = {"row " + std::to_string(i)};
        return rows;
    }
    dk::Window window{kTemplate};
    RecordingSink sink;
    std::vector<unsigned> changed;
};

TEST_F(ListsTest, AListViewSelectsOneRowWhichTheArrowsStepAndNewRowsKeepWhileItExists) {
    window.InsertColumn(kRows, {.heading = "Size", .width = 40});
    window.InsertColumn(kRows, {.heading = "Days", .width = 30, .align = dk::Align::Right});
    // Inserting the columns was reported as well. Clearing here leaves the report of SetRows as
    // the one to be compared.
    changed.clear();
    window.SetRows(kRows, Rows(3));
    EXPECT_EQ(changed, std::vector<unsigned>{dk::change::kRows});
    EXPECT_EQ(window.Rows(kRows)[0].cells, (std::vector<std::string>{"row 0", ""}))
        << "a row has a cell per column";
    EXPECT_EQ(window.GetCount(kRows), 3);
    EXPECT_EQ(window.GetCurSel(kRows), dk::CB_ERR);
    window.SetFocus(kRows);
    struct Step {
        dk::Key key;
        int sel;
        bool notified;
    };
    // From no selection, Down picks row 0. At either end a further step is still taken as a key,
    // but it changes nothing and raises nothing, and so does Space. Home and End jump to rows 0
    // and 2. The steps share one selection and have to stay in order.
    const Step steps[] = {{dk::Key::Down, 0, true}, {dk::Key::Down, 1, true},
                          {dk::Key::Down, 2, true}, {dk::Key::Down, 2, false},
                          {dk::Key::Up, 1, true},   {dk::Key::Space, 1, false},
                          {dk::Key::Home, 0, true}, {dk::Key::Home, 0, false},
                          {dk::Key::End, 2, true},  {dk::Key::Up, 1, true}};
    for (const auto& step : steps) {
        sink.received.clear();
        EXPECT_TRUE(window.UserKey(step.key));
        EXPECT_EQ(window.GetCurSel(kRows), step.sel);
        EXPECT_EQ(sink.received.size(), step.notified ? 1U : 0U);
    }
    EXPECT_EQ(window.UserPick(kRows, 3), dk::ActionResult::BadIndex);
    EXPECT_EQ(window.UserPick(kRows, 2), dk::ActionResult::Done);
    EXPECT_EQ(sink.received.back(), (Received{kRows, dk::Notify::SelChange}));
    // Row 2 is selected by the pick above. Three new rows still include a row 2; two do not, and
    // then the selection is dropped and not moved to a neighbour.
    window.SetRows(kRows, Rows(3));
    EXPECT_EQ(window.GetCurSel(kRows), 2) << "the same rows again keep the selection";
    window.SetRows(kRows, Rows(2));
    EXPECT_EQ(window.GetCurSel(kRows), dk::CB_ERR) << "its row is gone";
}

TEST_F(ListsTest, AnEditOfDigitsTakesDigitsOnlyAndStepsWithinItsRange) {
    window.SetRange(kDays, 1, 3650);
    // The letter and the blank are filtered out, and the action still counts as done because the
    // digits were taken.
    EXPECT_EQ(window.UserType(kDays, "3a0 "), dk::ActionResult::Done);
    EXPECT_EQ(window.Text(kDays), "30");
    window.SetFocus(kDays);
    struct Step {
        const char* before;
        dk::Key key;
        const char* after;
    };
    // A step is limited to 1 through 3650. From 3650, Up stays put. From 99999, one less would
    // still be too high, so Down lands on 3650 and not on 99998.
    const Step steps[] = {
        {"30", dk::Key::Up, "31"},        {"31", dk::Key::Down, "30"},
        {"3650", dk::Key::Up, "3650"},    {"1", dk::Key::Down, "1"},
        {"", dk::Key::Up, "1"},           {"0", dk::Key::Up, "1"},
        {"99999", dk::Key::Down, "3650"},
    };
    for (const auto& step : steps) {
        // SetText accepts values outside the range, as "0" and "99999" show; they are brought into
        // it by the next step.
        window.SetText(kDays, step.before);
        sink.received.clear();
        EXPECT_TRUE(window.UserKey(step.key)) << step.before;
        EXPECT_EQ(window.Text(kDays), step.after) << step.before;
        // A step that changes the number tells the dialog as typing does.
        const bool moved = std::string(step.before) != step.after;
        EXPECT_EQ(sink.received.size(), moved ? 1U : 0U) << step.before;
    }
    EXPECT_FALSE(window.UserKey(dk::Key::Left)) << "the caret keys stay the edit's own";
    window.SetFocus(kName);
    EXPECT_FALSE(window.UserKey(dk::Key::Up)) << "a plain edit has no up-down";
}

TEST_F(ListsTest, ALimitCountsCharactersNotUtf16Units) {
    window.SetLimitText(kName, 3);
    // The literal is split because a hexadecimal escape runs on as long as hex digits follow:
    // written together, "\x80bc" would swallow the b and the c. With a limit of 3, "a", the emoji
    // and "b" fit although they take four UTF-16 units, and "c" is cut off.
    window.UserType(kName, "a\xF0\x9F\x98\x80"
                           "bc"); // a, an emoji (two UTF-16 units), b, c
    EXPECT_EQ(window.Text(kName), "a\xF0\x9F\x98\x80"
                                  "b");
    window.SetFocus(kName);
    // Start and end are equal, so this is a caret and typing replaces nothing. With the limit
    // reached there is no room for the new character, yet the action still reports Done.
    window.SetEditSelection(kName, {3, 3});
    EXPECT_EQ(window.UserChars("z"), dk::ActionResult::Done);
    EXPECT_EQ(window.Text(kName), "a\xF0\x9F\x98\x80"
                                  "b")
        << "a full edit takes no more";
    // The selected "a" is replaced, which frees one place: "x" takes it and "y" is dropped.
    window.SetEditSelection(kName, {0, 1});
    window.UserChars("xy");
    EXPECT_EQ(window.Text(kName), "x\xF0\x9F\x98\x80"
                                  "b")
        << "what fits of the typed text";
}

TEST_F(ListsTest, TheEditTheKitMovesTheFocusFromIsToldSo) {
    window.SetFocus(kName);
    window.UserKey(dk::Key::Tab);
    EXPECT_EQ(sink.received, (std::vector<Received>{{kName, dk::Notify::KillFocus}}));
    sink.received.clear();
    // The refused pick must not move the focus. If it did, the days edit would be told here, and
    // the comparison below would lack its first entry or find it for the wrong reason.
    window.UserPick(kRows, 0); // an empty list: nothing to pick, the focus stays
    window.SetRows(kRows, Rows(1));
    window.UserPick(kRows, 0);
    // The order matters too: the edit hears that it was left before the list reports its
    // selection, so a handler can finish with the edit's text first.
    EXPECT_EQ(sink.received, (std::vector<Received>{{kDays, dk::Notify::KillFocus},
                                                    {kRows, dk::Notify::SelChange}}));
}

// A modeless dialog beside another: the owner's commands are its own, Escape ends it
// alone.
class OwnedTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow;
    // hence SetUp.
    void SetUp() override {
        owner.Commands().Add({.id = 0x10,
                              .label = "Count",
                              .shortcuts = {{'K', dk::mod::kCtrl}},
                              .run = [this](dk::CDialog& dialog, dk::Shell& /*shell*/) {
                                  ranOn.push_back(&dialog);
                              }});
        ASSERT_TRUE(owner.Create());
        owned.SetOwner(&owner);
        ASSERT_TRUE(owned.Create());
    }
    // Declared before owned and so destroyed after it: the owned dialog refers to its owner for as
    // long as it lives.
    dk::CDialog owner{kTemplate, nullptr};
    dk::CDialog owned{kTemplate, nullptr};
    // Records the dialog a command was run on, which need not be the one that received the key.
    std::vector<dk::CDialog*> ranOn;
    // Read by a command's enabled callback when it is asked, so a test can switch the command off
    // after it was added.
    bool openEnabled = true;
};

TEST_F(OwnedTest, TakesItsOwnersShortcutsAndMenuAndEscapeClosesItAlone) {
    // A dialog with an owner passes command lookups on to it, while a dialog without one is its
    // own host, as the last check shows.
    EXPECT_EQ(&owned.CommandHost(), &owner);
    EXPECT_EQ(owned.KeyDown('K', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_EQ(ranOn, std::vector<dk::CDialog*>{&owner}) << "run on the owner, as from its menu";
    EXPECT_EQ(owned.KeyDown(dk::VK_ESCAPE, 0), dk::KeyOutcome::Handled);
    EXPECT_FALSE(owned.IsOpen());
    EXPECT_TRUE(owner.IsOpen());
    EXPECT_EQ(&owner.CommandHost(), &owner);
}

TEST_F(OwnedTest, TheMenuListsWhatIsOfferedAndItsKeysMoveChooseAndClose) {
    // The two conditions differ in effect: a command that is not enabled stays in the menu but
    // cannot be chosen, while one that is not offered gets no line at all, so it does not count in
    // the indexes below either.
    owner.Commands().Add(
        {.id = 0x20, .label = "Print", .enabled = [](const dk::CDialog&) { return false; }});
    owner.Commands().Add(
        {.id = 0x30, .label = "Hidden", .offered = [](const dk::CDialog&) { return false; }});
    owner.Commands().Add({.id = 0x40, .label = "Plan"});
    dk::CommandMenu menu;
    menu.Open(owned); // the owner's commands, from the dialog beside it
    using Item = dk::CommandMenu::Item;
    EXPECT_EQ(menu.Items(), (std::vector<Item>{{0x10, "Count", "Ctrl+K", true},
                                               {0x20, "Print", "", false},
                                               {0x40, "Plan", "", true}}));
    using O = dk::CommandMenu::Outcome;
    struct Step {
        std::uint32_t vk;
        unsigned mods;
        O outcome;
        int highlighted;
    };
    constexpr std::uint32_t kHome = 0x24;
    constexpr std::uint32_t kEnd = 0x23;
    // The menu opens with item 0 highlighted. Down and Up wrap, so Down from 2 gives 0 and Up from
    // 0 gives 2. A letter goes to the next item whose label begins with it: from 2, P wraps to
    // Print and a second P goes on to Plan. X matches nothing and leaves the highlight, but the
    // open menu still takes the key. Disabled items can be highlighted, though not chosen.
    const Step steps[] = {
        {dk::VK_DOWN, 0, O::Moved, 1},   {dk::VK_DOWN, 0, O::Moved, 2},
        {dk::VK_DOWN, 0, O::Moved, 0},   {dk::VK_UP, 0, O::Moved, 2},
        {kHome, 0, O::Moved, 0},         {kEnd, 0, O::Moved, 2},
        {'P', 0, O::Moved, 1},           {'P', 0, O::Moved, 2},
        {'X', 0, O::Moved, 2},           {dk::VK_UP, 0, O::Moved, 1},
        {dk::VK_RETURN, 0, O::Moved, 1}, // a disabled item is not chosen
    };
    for (const auto& step : steps) {
        const auto result = menu.Key(step.vk, step.mods);
        EXPECT_EQ(result.outcome, step.outcome) << step.vk;
        EXPECT_EQ(menu.Highlighted(), step.highlighted) << step.vk;
    }
    // Moves from the disabled Print to Plan, which Space then chooses. Choosing closes the menu
    // and returns the command's identifier.
    menu.Key(dk::VK_DOWN, 0);
    const auto chosen = menu.Key(dk::VK_SPACE, 0);
    EXPECT_EQ(chosen.outcome, O::Chosen);
    EXPECT_EQ(chosen.command, 0x40);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.Key(dk::VK_DOWN, 0).outcome, O::Ignored) << "a closed menu takes no key";
    for (const auto& [vk, mods] : std::vector<std::pair<std::uint32_t, unsigned>>{
             {dk::VK_ESCAPE, 0}, {dk::VK_TAB, dk::mod::kShift}, {'K', dk::mod::kCtrl}}) {
        // Opened anew for each key because each of them closes it. Ctrl+K belongs to a command,
        // but in an open menu it just closes the menu.
        menu.Open(owner, dk::CommandMenu::Start::Last);
        EXPECT_EQ(menu.Highlighted(), 2);
        EXPECT_EQ(menu.Key(vk, mods).outcome, O::Closed) << vk;
        EXPECT_FALSE(menu.IsOpen());
    }
    menu.Open(owner);
    EXPECT_EQ(menu.Click(1).outcome, O::Moved) << "a click on a disabled item leaves it open";
    // The result carries the identifier and nothing has run; running the command is up to the
    // caller.
    EXPECT_EQ(menu.Click(0).command, 0x10);
    EXPECT_TRUE(ranOn.empty()) << "the menu only says what to run";
    // Opened with the mouse: nothing highlighted; Up goes to the last item, Down to the first.
    menu.Open(owner, dk::CommandMenu::Start::None);
    EXPECT_EQ(menu.Highlighted(), -1);
    EXPECT_EQ(menu.Key(dk::VK_RETURN, 0).outcome, O::Moved) << "nothing to choose";
    menu.Key(dk::VK_UP, 0);
    EXPECT_EQ(menu.Highlighted(), 2);
    menu.Open(owner, dk::CommandMenu::Start::None);
    menu.Key(dk::VK_DOWN, 0);
    EXPECT_EQ(menu.Highlighted(), 0);
}

// The keys reach the one open menu, its owner's, from either dialog; what is chosen
// there runs, and once the menu is closed the keys are the dialog's again.
TEST_F(OwnedTest, ShiftF10OpensTheOwnersMenuWhichTakesTheKeysUntilItCloses) {
    // ShowMenu, unlike Handled, tells the view that it has a menu to display. The key went to the
    // owned dialog, but the menu that opens is the owner's, and both dialogs return the same
    // object.
    EXPECT_EQ(owned.KeyDown(dk::VK_F10, dk::mod::kShift), dk::KeyOutcome::ShowMenu);
    EXPECT_TRUE(owner.Menu().IsOpen());
    EXPECT_EQ(&owned.Menu(), &owner.Menu());
    EXPECT_EQ(owner.Menu().Highlighted(), 0);
    EXPECT_EQ(owned.KeyDown(dk::VK_ESCAPE, 0), dk::KeyOutcome::Handled);
    EXPECT_FALSE(owner.Menu().IsOpen());
    EXPECT_TRUE(owned.IsOpen()) << "Escape closed the menu, not the dialog";
    EXPECT_EQ(owner.KeyDown(dk::VK_APPS, 0), dk::KeyOutcome::ShowMenu);
    // The menu was opened from the owner and the key arrives at the owned dialog; it reaches the
    // open menu before the shortcut is looked up, so Count does not run.
    EXPECT_EQ(owned.KeyDown('K', dk::mod::kCtrl), dk::KeyOutcome::Handled);
    EXPECT_TRUE(ranOn.empty()) << "a shortcut closes the menu without running";
    // Opens with the first item highlighted, so Return chooses Count. Here KeyDown also runs what
    // the menu returned, with the owner as its dialog.
    owned.KeyDown(dk::VK_APPS, 0);
    EXPECT_EQ(owned.KeyDown(dk::VK_RETURN, 0), dk::KeyOutcome::Handled);
    EXPECT_EQ(ranOn, std::vector<dk::CDialog*>{&owner});
    EXPECT_FALSE(owner.Menu().IsOpen());
    EXPECT_EQ(owned.KeyDown(dk::VK_ESCAPE, 0), dk::KeyOutcome::Handled);
    EXPECT_FALSE(owned.IsOpen()) << "the menu closed, Escape is the dialog's again";
}

// A shell whose file dialog answers with the file picked for it, and says so.
class PickingShell : public dk::MemoryShell {
  public:
    void PickNextFile(std::optional<std::string> name) override { picked = std::move(name); }
    void OpenFile(const dk::FileKind& /*kind*/,
                  std::function<void(const std::string& bytes)> then) override {
        // Calls back at once, before OpenFile returns, and not at all when nothing was picked, as
        // if the user had cancelled.
        if (picked) then("bytes of " + *picked);
    }
    std::optional<std::string> picked;
};

TEST_F(OwnedTest, ADroppedDocumentRunsTheDropCommandWithItAsTheFilePicked) {
    PickingShell shell;
    std::vector<std::string> opened;
    owner.Commands().Add(
        {.id = 0x50,
         .label = "Open",
         .enabled = [this](const dk::CDialog&) { return openEnabled; },
         .run =
             [&opened](dk::CDialog& /*dialog*/, dk::Shell& s) {
                 // Capturing the vector by reference works because the callback runs within this
                 // test, while the vector still exists.
                 s.OpenFile({}, [&opened](const std::string& bytes) { opened.push_back(bytes); });
             }});
    owner.SetShell(&shell);
    using Names = std::vector<std::string>;
    EXPECT_FALSE(owner.AcceptsDrop(Names{"/tmp/a.plan"})) << "no drop command yet";
    owner.SetDropCommand(0x50, ".plan");
    struct Case {
        Names names;
        bool accepted;
    };
    // A drop is accepted for exactly one file whose name ends in the extension, in upper or lower
    // case, with something before it: ".plan" by itself is refused, and so is a name that merely
    // contains the extension. UserDrop gives the same answer and runs the command for accepted
    // names.
    const Case cases[] = {
        {{"/tmp/a.plan"}, true},
        {{"b.PLAN"}, true},
        {{".plan"}, false},
        {{"/tmp/a.plan.txt"}, false},
        {{"a.plan", "b.plan"}, false},
        {{}, false},
        {{""}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(owner.AcceptsDrop(c.names), c.accepted) << c.names.size();
        EXPECT_EQ(owner.UserDrop(c.names), c.accepted) << c.names.size();
    }
    EXPECT_EQ(opened, (Names{"bytes of /tmp/a.plan", "bytes of b.PLAN"}));
    // If the name stayed behind, the next ordinary Open would take the dropped file again without
    // asking.
    EXPECT_FALSE(shell.picked) << "the pick lasts one command";
    openEnabled = false;
    EXPECT_FALSE(owner.UserDrop(Names{"/tmp/a.plan"})) << "the command is disabled";
    // Shortcuts and the menu are shared with the owner, but a drop is judged by the dialog it
    // falls on.
    EXPECT_FALSE(owned.AcceptsDrop(Names{"/tmp/a.plan"})) << "the drop command is the owner's";
    // The shell is local to the test while the owner belongs to the fixture and lives longer, so
    // the pointer has to be taken back before the shell goes away.
    owner.SetShell(nullptr);
}

} // namespace lists
