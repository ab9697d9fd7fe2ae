// The script language of rpc-drive, against a recording driver.
#include "ScriptRunner.h"

#include "res/Resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <utility>

namespace {

using namespace rpc::drive;

// Writes each action into the log as one line of text and answers questions from fixed data, so a
// test can compare what the runner asked for and what it printed. The public fields set the scene
// before a run: a menu with its own loop, unsaved work or a save that fails. Actions are logged
// before their result is decided, so refused ones show in the log too.
class FakeDriver : public Driver {
  public:
    std::vector<std::string> log;

    [[nodiscard]] std::vector<int> Identifiers() const override { return {5, 7}; }
    // The planner's controls exist only after its command has run, so the runner has to open the
    // planner before it can type into them.
    [[nodiscard]] bool Exists(int id) const override {
        return id == 5 || id == 7 ||
               (plannerOpen && id >= rpc::IDC_PLAN_SITE && id <= rpc::IDC_PLAN_USE);
    }
    [[nodiscard]] ControlSnapshot State(int id) const override {
        ControlSnapshot s;
        s.id = id;
        // The planner's controls, as its window shows them.
        const std::pair<int, const char*> planner[] = {
            {rpc::IDC_PLAN_ROWS, "1"},           {rpc::IDC_PLAN_MB_PER_HOUR, "2754.18"},
            {rpc::IDC_PLAN_GB_PER_DAY, "66.10"}, {rpc::IDC_PLAN_MBIT_PER_SECOND, "6.12"},
            {rpc::IDC_PLAN_TARGET, "30"},        {rpc::IDC_PLAN_TARGET_TB, "1.98"},
            {rpc::IDC_PLAN_BAYS, "2"},           {rpc::IDC_PLAN_SPARES, "1"}};
        // The planner's ids are looked up first. An id found neither here nor as the disk list
        // gets the combo at the end, whatever it is.
        for (const auto& [plannerId, text] : planner) {
            if (id == plannerId) {
                s.kind = "static";
                s.text = text;
                return s;
            }
        }
        // The rows cover three cases. The first disk is in use but falls short: 4 disks and 1
        // spare make the 5 needed. The second is the smallest that reaches 30 days. For the third
        // nothing is recorded, so its empty cell and "none needed" become null in the planner's
        // line.
        if (id == rpc::IDC_PLAN_DISKS) {
            s.kind = "list";
            s.rows = {{"500 GB", "181.54", "7.56", "7.56 of 30 days",
                       "4 \u00d7 500 GB + 1 spare, over 2 bays", "2.00",
                       "the disk chosen, lasts 7.56 days, needs 5 disks, over 2 bays"},
                      {"2 TB", "726.17", "30.26", "30.26 of 30 days", "1 \u00d7 2 TB", "2.00",
                       "reaches 30 days, smallest to reach 30 days in 2 bays"},
                      {"4 TB", "0.00", "0.00", "0.00 of 30 days", "none needed", "",
                       "nothing is recorded"}};
            return s;
        }
        s.kind = "combo";
        // The two bytes are é in UTF-8, followed by a quote: the JSON must keep the letter and
        // escape the quote.
        s.text = "\xC3\xA9\"";
        s.items = {"a", "b"};
        s.sel = 1;
        return s;
    }
    [[nodiscard]] DialogSnapshot Dialog() const override {
        return {"cap",
                open,
                {{"m_nChannelCount", 8},
                 {"m_nChannelRadio", 1},
                 {"m_bNtsc", 1},
                 {"m_bPal", 0},
                 {"m_bSscOn", 1}},
                std::nullopt};
    }
    ActionResult Click(int id) override {
        log.push_back("click " + std::to_string(id));
        // Control 7 plays the hidden control, so a test can see the notice without any set-up.
        return id == 7 ? ActionResult::Hidden : ActionResult::Done;
    }
    ActionResult Select(int id, int index) override {
        log.push_back("select " + std::to_string(id) + " " + std::to_string(index));
        // The combo in State has two items, so index 1 is the last valid one.
        return index > 1 ? ActionResult::BadIndex : ActionResult::Done;
    }
    ActionResult Type(int id, const std::string& text) override {
        log.push_back("type " + std::to_string(id) + " [" + text + "]");
        return ActionResult::Done;
    }
    void Key(std::uint32_t virtualKey, unsigned mods) override {
        // Modifiers are added only when there are some, so a plain Tab logs "key 9" and Shift+Tab
        // logs "key 9 mods 1".
        log.push_back("key " + std::to_string(virtualKey) +
                      (mods != 0 ? " mods " + std::to_string(mods) : ""));
        // Where menus have a loop of their own, the Menu key opens one, which runs the
        // next lines until Escape closes it.
        if (virtualKey == dk::VK_APPS && menuLoop && step) {
            // The menu must be set before the loop starts, since the loop runs only while there is
            // one. Copy is highlighted at first.
            menu = MenuSnapshot{{{"Copy", "Ctrl+C", true}, {"Plan", "", false}}, 0};
            // Each step runs the next script line, which may call Key on this same object again.
            // An Escape in that inner call resets the menu and so ends this loop; a false from
            // step ends it when the script is over or a line is malformed.
            while (menu && step()) {
            }
            // A menu that is still set here means that step ended the loop, not Escape.
            log.push_back(menu ? "menu left open" : "menu loop ended");
        }
        // Down goes straight to the second item, Plan, which is disabled.
        if (virtualKey == dk::VK_DOWN && menu) menu->highlighted = 1;
        // No item has index -1, so the menu stays open with nothing highlighted.
        if (virtualKey == dk::VK_HOME && menu) menu->highlighted = -1;
        if (virtualKey == dk::VK_ESCAPE) menu.reset();
    }
    [[nodiscard]] std::optional<MenuSnapshot> OpenMenu() const override { return menu; }
    // Key calls this function from inside its menu loop. Until it is set, step is empty and the
    // Menu key opens no loop.
    void SetStepper(std::function<bool()> stepper) override { step = std::move(stepper); }
    ActionResult Chars(const std::string& text) override {
        log.push_back("chars [" + text + "]");
        // This one text plays the case where the focus is on no field that takes typing.
        return text == "nowhere" ? ActionResult::WrongKind : ActionResult::Done;
    }
    void Wheel(int id, int notches) override {
        log.push_back("wheel " + std::to_string(id) + " " + std::to_string(notches));
    }
    // Sets a question when work is unsaved and leaves open as it is in either case. The runner
    // therefore cannot learn from Dialog that a plain close has ended the session; the absence of
    // a question has to tell it.
    void Close() override {
        log.push_back("close");
        if (unsaved) question = "Save the changes to p.rpcplan before closing?";
    }
    [[nodiscard]] std::vector<MenuBarSnapshot> MenuBar() const override {
        return {{"File", {"Open plan\u2026", "Exit"}}, {"Help", {}}};
    }
    [[nodiscard]] std::optional<std::string> CloseQuestion() const override { return question; }
    void SetPaper(bool letter) override { log.push_back(letter ? "paper letter" : "paper a4"); }
    // The question is withdrawn whatever the answer is, so after Cancel a new close has to ask
    // again. A failed save leaves a message and an open window; a save that works and Discard both
    // close it.
    void AnswerClose(dk::CloseAnswer answer) override {
        log.push_back("answer " + std::to_string(static_cast<int>(answer)));
        question.reset();
        if (answer == dk::CloseAnswer::Save && failSave) {
            messages.push_back("p.rpcplan: cannot be written");
        } else if (answer != dk::CloseAnswer::Cancel) {
            open = false;
        }
    }
    [[nodiscard]] std::string Clipboard() const override { return clipboard; }
    // A desktop face: no printer, no links; the file commands say what went wrong with
    // the file the user picked.
    bool Command(int commandId) override {
        // The path in brackets is the last one given to AnswerFile. Nothing in this class clears
        // it, so it would show on later commands too until it is replaced.
        log.push_back("command " + std::to_string(commandId) +
                      (answer ? " [" + *answer + "]" : ""));
        // Once open, the planner stays open for the rest of the run, which lets a test see that
        // its command is run once.
        plannerOpen = plannerOpen || commandId == rpc::IDM_DISK_PLANNER;
        // The text holds a tab, a newline and quotes, all of which JSON must escape to stay on one
        // line.
        if (commandId == rpc::IDM_COPY_ESTIMATE) clipboard = "cap\tx\n\"q\"";
        // An empty optional equals no string, so without a picked file there is no message.
        if (commandId == rpc::IDM_SAVE_PLAN_AS && answer == "/nowhere/p.rpcplan") {
            messages.push_back("/nowhere/p.rpcplan: cannot be written");
        }
        if (commandId == rpc::IDM_OPEN_PLAN && answer == "bad.rpcplan") {
            messages.push_back("rows: 8 rows for 4 channels");
        }
        // False says that this face lacks the command; the runner turns it into an error about
        // printing or links.
        return commandId != rpc::IDM_PRINT && commandId != rpc::IDM_COPY_LINK;
    }
    void AnswerFile(std::optional<std::string> path) override { answer = std::move(path); }
    [[nodiscard]] std::vector<std::string> TakeMessages() override {
        // Handing the messages over empties the list, so a message is not reported again after the
        // next command.
        return std::exchange(messages, {});
    }
    // A value that no command wrote, so a test can tell reading the clipboard from copying to it.
    std::string clipboard = "750";
    bool menuLoop = false;
    std::optional<MenuSnapshot> menu;
    std::function<bool()> step;
    std::optional<std::string> answer;
    std::vector<std::string> messages;
    bool plannerOpen = false;
    bool unsaved = false;
    bool failSave = false;
    bool open = true;
    // Set while a close waits for its answer.
    std::optional<std::string> question;
};

// Has no path in brackets, so it matches only when no file has been picked before the planner
// opens.
const std::string kOpenPlanner = "command " + std::to_string(rpc::IDM_DISK_PLANNER);
// Must build the same text as FakeDriver::Type, since the tests compare the two.
std::string TypeInto(int id, const std::string& text) {
    return "type " + std::to_string(id) + " [" + text + "]";
}

struct ScriptRun {
    int rc;
    std::string out;
    std::string err;
    std::vector<std::string> log;
};

// Runs one script on a fresh driver, so nothing carries over between runs. The log is copied out
// because the driver ends with this call.
ScriptRun RunText(const std::string& script, bool menuLoop = false,
                  const std::function<void(FakeDriver&)>& setUp = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    FakeDriver driver;
    driver.menuLoop = menuLoop;
    // Calling an empty std::function would throw. It runs after menuLoop is set, so it may change
    // that too.
    if (setUp) setUp(driver);
    const int rc = RunScript(in, out, err, driver);
    return {rc, out.str(), err.str(), driver.log};
}

TEST(ScriptRunner, CommandsAndTheirArguments) {
    // Blank and comment lines are skipped, even after close. One blank parts the number from the
    // text, so the second blank and the trailing one are typed. A type without text types an empty
    // one, and the carriage return before a newline is dropped.
    const ScriptRun r =
        RunText("# a comment\n\n   \nclick 5\nselect 5 1\ntype 5  two  blanks \ntype 5\n"
                "key return\r\nkey escape\nstate 5\ndump\ndialog\nclose\n\n# done\n");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.log, (std::vector<std::string>{"click 5", "select 5 1", "type 5 [ two  blanks ]",
                                               "type 5 []", "key 13", "key 27", "close"}));
    const std::string state =
        R"({"id":5,"kind":"combo","visible":false,"enabled":false,"text":"é\"","checked":0,"sel":1,"items":["a","b"]})";
    // The state line appears twice: once for "state 5" and once as the first line of the dump,
    // which goes on with control 7.
    EXPECT_EQ(
        r.out,
        state + "\n" + state + "\n" +
            R"({"id":7,"kind":"combo","visible":false,"enabled":false,"text":"é\"","checked":0,"sel":1,"items":["a","b"]})"
            "\n" +
            R"({"caption":"cap","open":true,"m_nChannelCount":8,"m_nChannelRadio":1,"m_bNtsc":1,"m_bPal":0,"m_bSscOn":1})"
            "\n");
}

TEST(ScriptRunner, KeyNamesBecomeVirtualKeys) {
    const ScriptRun r = RunText("key tab\nkey shift+tab\nkey left\nkey right\nkey up\nkey down\n"
                                "key space\nkey ctrl+c\nkey ctrl+d\nkey shift+f10\nkey apps\n"
                                "key shift+ctrl+z\nkey alt+f4\nkey 7\nkey delete\n");
    EXPECT_EQ(r.rc, 0);
    // The modifiers add up: Shift is 1, Ctrl 2 and Alt 4, so shift+ctrl+z has 3. Letters take the
    // code of their capital, so c becomes 67.
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         "key 9", "key 9 mods 1", "key 37", "key 39", "key 38", "key 40", "key 32",
                         "key 67 mods 2", "key 68 mods 2", "key 121 mods 1", "key 93",
                         "key 90 mods 3", "key 115 mods 4", "key 55", "key 46"}));
    // Names are matched exactly: a capital, a second blank or a function key 0 is refused before
    // the driver sees a key.
    for (const char* bad : {"key Tab\n", "key tab tab\n", "key  tab\n", "key ctrl+f0\n"}) {
        const ScriptRun e = RunText(bad);
        EXPECT_EQ(e.rc, 2) << bad;
        EXPECT_TRUE(e.log.empty()) << bad;
    }
}

// The menu line prints the highlighted item; lines after a key that opens a menu with
// a loop of its own run from inside that loop, in order, and the script goes on after it.
TEST(ScriptRunner, MenuPrintsTheHighlightedItemAndLinesRunInsideAMenusLoop) {
    const ScriptRun r = RunText("menu\nkey apps\nmenu\nkey down\nmenu\nkey home\nmenu\n"
                                "key escape\nmenu\nclick 5\n",
                                true);
    EXPECT_EQ(r.rc, 0);
    // A null menu means that none is open, while a null highlighted means an open menu with no
    // item chosen, as after Home.
    EXPECT_EQ(r.out, R"({"menu":null})"
                     "\n"
                     R"({"menu":{"highlighted":"Copy","shortcut":"Ctrl+C","enabled":true}})"
                     "\n"
                     R"({"menu":{"highlighted":"Plan","shortcut":"","enabled":false}})"
                     "\n"
                     R"({"menu":{"highlighted":null}})"
                     "\n"
                     R"({"menu":null})"
                     "\n");
    // The loop ends before "click 5", which shows that the lines after Escape run outside it
    // again.
    EXPECT_EQ(r.log, (std::vector<std::string>{"key 93", "key 40", "key 36", "key 27",
                                               "menu loop ended", "click 5"}));
    // The script ends, or a line is malformed, inside the loop: the loop is told so.
    const ScriptRun end = RunText("key apps\nmenu\n", true);
    EXPECT_EQ(end.rc, 0);
    EXPECT_EQ(end.log, (std::vector<std::string>{"key 93", "menu left open"}));
    const ScriptRun bad = RunText("key apps\nmenu now\nclick 5\n", true);
    EXPECT_EQ(bad.rc, 2);
    // Line numbers go on counting inside the menu's loop.
    EXPECT_EQ(bad.err, "line 2: unexpected text after the command: 'now'\n");
    // The click is missing: an error inside the loop also stops the script outside it.
    EXPECT_EQ(bad.log, (std::vector<std::string>{"key 93", "menu left open"}));
}

// The command has to run before the clipboard is read, or the line would show the starting value
// 750.
TEST(ScriptRunner, CopyPrintsTheClipboardAsOneJsonLine) {
    const ScriptRun r = RunText("copy\n");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.log, std::vector<std::string>{"command " + std::to_string(rpc::IDM_COPY_ESTIMATE)});
    EXPECT_EQ(r.out, R"({"clipboard":"cap\tx\n\"q\""})"
                     "\n");
    EXPECT_EQ(RunText("copy all\n").rc, 2);
    const ScriptRun c = RunText("clipboard\n");
    EXPECT_EQ(c.out, R"({"clipboard":"750"})"
                     "\n");
    EXPECT_TRUE(c.log.empty()) << "reading the clipboard runs nothing";
}

TEST(ScriptRunner, PlannerPrintsOneLineAndTargetAndBaysTakeWholeNumbersInRange) {
    // Both ends of each range are tried: 1 and 3650 days, 16 and 1 bays.
    const ScriptRun r = RunText("target 1\ntarget 3650\nbays 16\nbays 1\nplanner\n");
    EXPECT_EQ(r.rc, 0);
    // The planner opens once, from its command; the numbers are typed into its fields.
    EXPECT_EQ(r.log, (std::vector<std::string>{kOpenPlanner, TypeInto(rpc::IDC_PLAN_TARGET, "1"),
                                               TypeInto(rpc::IDC_PLAN_TARGET, "3650"),
                                               TypeInto(rpc::IDC_PLAN_BAYS, "16"),
                                               TypeInto(rpc::IDC_PLAN_BAYS, "1")}));
    // The fake does not store what is typed, so this line shows its fixed 30 days and 2 bays, not
    // the numbers above. The second disk reaches the target, since 30.26 is not less than 30.
    EXPECT_EQ(
        r.out,
        R"({"planner":{"rows":1,"mb_per_hour":"2754.18","gb_per_day":"66.10","mbit_per_s":"6.12",)"
        R"("target_days":30,"target_tb":"1.98","bays":2,"layout":"raid1","spares":1,)"
        R"("disks":[{"size":"500 GB",)"
        R"("hours":"181.54","days":"7.56","reaches":false,"used":true,"needed":5,)"
        R"("usable_tb":"2.00"},)"
        R"({"size":"2 TB","hours":"726.17","days":"30.26","reaches":true,"used":false,)"
        R"("needed":1,"usable_tb":"2.00"},{"size":"4 TB","hours":"0.00","days":"0.00",)"
        R"("reaches":false,"used":false,"needed":null,"usable_tb":null}],)"
        R"("smallest_reaching":"2 TB"}})"
        "\n");
    // A number outside its range and a text that is no number get different messages. A minus sign
    // makes it no number here, so -3 is not reported as out of range.
    const std::pair<const char*, const char*> bad[] = {
        {"target 0\n", "line 1: target out of range (1 to 3650 days): 0\n"},
        {"target 3651\n", "line 1: target out of range (1 to 3650 days): 3651\n"},
        {"target 30.5\n", "line 1: number of days is not a number: '30.5'\n"},
        {"target -3\n", "line 1: number of days is not a number: '-3'\n"},
        {"target\n", "line 1: missing number of days\n"},
        {"target 30 days\n", "line 1: unexpected text after the command: 'days'\n"},
        {"planner now\n", "line 1: unexpected text after the command: 'now'\n"},
        {"bays 0\n", "line 1: bays out of range (1 to 16): 0\n"},
        {"bays 17\n", "line 1: bays out of range (1 to 16): 17\n"},
        {"bays 2.5\n", "line 1: number of bays is not a number: '2.5'\n"},
        {"bays\n", "line 1: missing number of bays\n"},
        {"bays 2 3\n", "line 1: unexpected text after the command: '3'\n"},
        {"spares 3\n", "line 1: spares out of range (0 to 2): 3\n"},
        {"spares -1\n", "line 1: number of spare disks is not a number: '-1'\n"},
        {"layout raid4\n",
         "line 1: layout is not single, raid1, raid5, raid6 or raid10: 'raid4'\n"},
        {"layout\n", "line 1: layout is not single, raid1, raid5, raid6 or raid10: ''\n"},
        {"use now\n", "line 1: unexpected text after the command: 'now'\n"},
    };
    for (const auto& [script, err] : bad) {
        const ScriptRun e = RunText(script);
        EXPECT_EQ(e.rc, 2) << script;
        EXPECT_EQ(e.err, err);
        // The empty log shows that arguments are checked first: a bad one does not even open the
        // planner.
        EXPECT_TRUE(e.log.empty()) << script;
    }
}

TEST(ScriptRunner, PlansAreSavedAndOpenedByFileNameAndSayWhatWentWrong) {
    // Blanks belong to names: one is taken off after the command and the rest is kept, so the site
    // becomes " Hall B " and the file name stays whole. The site comes first, while no path has
    // been picked, so the planner's command is logged without one.
    const ScriptRun r = RunText("site  Hall B \nsave my plan.rpcplan\nopen bad.rpcplan\n"
                                "save /nowhere/p.rpcplan\nopen my plan.rpcplan\n");
    // A file that cannot be read or written is reported in the output as JSON and does not stop
    // the script.
    EXPECT_EQ(r.rc, 0);
    // Each command runs from the menu with the path as the file dialog's answer.
    const auto save = [](const std::string& path) {
        return "command " + std::to_string(rpc::IDM_SAVE_PLAN_AS) + " [" + path + "]";
    };
    const auto open = [](const std::string& path) {
        return "command " + std::to_string(rpc::IDM_OPEN_PLAN) + " [" + path + "]";
    };
    EXPECT_EQ(r.log,
              (std::vector<std::string>{kOpenPlanner, TypeInto(rpc::IDC_PLAN_SITE, " Hall B "),
                                        save("my plan.rpcplan"), open("bad.rpcplan"),
                                        save("/nowhere/p.rpcplan"), open("my plan.rpcplan")}));
    // A command that left a message prints that as an error; one that left none prints the path it
    // saved or opened.
    EXPECT_EQ(r.out, R"({"saved":"my plan.rpcplan"})"
                     "\n"
                     R"({"error":"rows: 8 rows for 4 channels"})"
                     "\n"
                     R"({"error":"/nowhere/p.rpcplan: cannot be written"})"
                     "\n"
                     R"({"opened":"my plan.rpcplan"})"
                     "\n");
    EXPECT_EQ(RunText("open\n").err, "line 1: missing file name\n");
    EXPECT_EQ(RunText("link\n").err, "line 1: links are the web page's: this face has none\n");
    EXPECT_EQ(RunText("print page.pdf\n").err,
              "line 1: printing is the windows' own: this face has none\n");
    // One character over the limit is refused, and the line after it shows that 200 pass.
    EXPECT_EQ(RunText("site " + std::string(201, 'x') + "\n").err,
              "line 1: site name longer than 200 characters\n");
    EXPECT_EQ(RunText("site " + std::string(200, 'x') + "\n").rc, 0);
}

TEST(ScriptRunner, PaperChoosesTheSheetForWhatIsPrintedNext) {
    EXPECT_EQ(RunText("paper letter\npaper a4\n").log,
              (std::vector<std::string>{"paper letter", "paper a4"}));
}

TEST(ScriptRunner, MenusPrintTheMenuBarAsTheFaceShowsIt) {
    // Help has no items and still prints an empty list. The ellipsis comes through as UTF-8,
    // without an escape.
    EXPECT_EQ(RunText("menus\n").out,
              "{\"menus\":[{\"title\":\"File\",\"items\":[\"Open plan\u2026\",\"Exit\"]},"
              "{\"title\":\"Help\",\"items\":[]}]}\n");
}

TEST(ScriptRunner, CloseWithUnsavedWorkAsksAndWaitsForTheAnswer) {
    // Set through setUp, so the work counts as unsaved before the first line runs.
    const auto unsaved = [](FakeDriver& d) { d.unsaved = true; };
    // Cancel keeps the window open: the script goes on, and closing asks again.
    ScriptRun r = RunText("close\nanswer cancel\ndialog\nclose\nanswer discard\n", false, unsaved);
    EXPECT_EQ(r.rc, 0) << r.err;
    // The question is printed by each close. The dialog line between them shows the window still
    // open after Cancel, and Discard prints nothing.
    EXPECT_EQ(r.out, "{\"asked\":\"Save the changes to p.rpcplan before closing?\"}\n"
                     "{\"caption\":\"cap\",\"open\":true,\"m_nChannelCount\":8,"
                     "\"m_nChannelRadio\":1,\"m_bNtsc\":1,\"m_bPal\":0,\"m_bSscOn\":1}\n"
                     "{\"asked\":\"Save the changes to p.rpcplan before closing?\"}\n");
    // The log holds the answers as numbers: 2 is Cancel and 1 is Discard.
    EXPECT_EQ(r.log, (std::vector<std::string>{"close", "answer 2", "close", "answer 1"}));
    // Once the answer has closed the window, nothing may follow.
    EXPECT_EQ(RunText("close\nanswer save\ndialog\n", false, unsaved).err,
              "line 3: the window is closed; nothing may follow 'close'\n");
    // A save that fails says why and the window stays open.
    r = RunText("close\nanswer save\ndialog\n", false, [](FakeDriver& d) {
        d.unsaved = true;
        d.failSave = true;
    });
    // A zero status also shows that the dialog line after the failed save was accepted.
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("{\"error\":\"p.rpcplan: cannot be written\"}\n"), std::string::npos);
    // Without unsaved work, closing closes.
    EXPECT_EQ(RunText("close\ndialog\n").err,
              "line 2: the window is closed; nothing may follow 'close'\n");
    // An answer needs a close that has asked before it.
    EXPECT_EQ(RunText("answer save\n").err, "line 1: nothing waits for an answer\n");
    EXPECT_EQ(RunText("close\nanswer maybe\n", false, unsaved).err,
              "line 2: answer is not save, discard or cancel: 'maybe'\n");
}

TEST(ScriptRunner, WheelTurnsNotchesEitherWayOverAControl) {
    const ScriptRun r = RunText("wheel 5 1\nwheel 7 -3\n");
    EXPECT_EQ(r.rc, 0);
    // Unlike the other numbers in a script, the notches may be negative.
    EXPECT_EQ(r.log, (std::vector<std::string>{"wheel 5 1", "wheel 7 -3"}));
    // One minus sign is taken as the sign, so --1 complains about the -1 that is left. The
    // smallest 32-bit integer and a number too long for an integer must both come out as out of
    // range, with their text unchanged.
    const std::pair<const char*, const char*> bad[] = {
        {"wheel 5\n", "line 1: missing number of notches\n"},
        {"wheel 9 1\n", "line 1: unknown control 9\n"},
        {"wheel 5 --1\n", "line 1: number of notches is not a number: '-1'\n"},
        {"wheel 5 1001\n", "line 1: number of notches out of range: 1001\n"},
        {"wheel 5 -2147483648\n", "line 1: number of notches out of range: -2147483648\n"},
        {"wheel 5 -99999999999999999999\n",
         "line 1: number of notches out of range: -99999999999999999999\n"},
        {"wheel 5 1 2\n", "line 1: unexpected text after the command: '2'\n"},
    };
    for (const auto& [script, err] : bad) {
        EXPECT_EQ(RunText(script).err, err) << script;
    }
}

TEST(ScriptRunner, KeysTypeTheRestOfTheLineWhereTheFocusIs) {
    const ScriptRun r = RunText("keys  75 0\n");
    EXPECT_EQ(r.rc, 0);
    // Only the blank after the command is dropped; the second one is typed.
    EXPECT_EQ(r.log, std::vector<std::string>{"chars [ 75 0]"});
    EXPECT_EQ(RunText("keys\n").err, "line 1: missing text to type\n");
    const ScriptRun nowhere = RunText("keys nowhere\nclick 5\n");
    // An action with no field to type into is an error and ends the run, unlike one on a hidden
    // control.
    EXPECT_EQ(nowhere.rc, 2);
    EXPECT_EQ(nowhere.err, "line 1: the focus is not on a field to type into\n");
}

TEST(ScriptRunner, IgnoredActionsAreNoticedAndTheRunGoesOn) {
    const ScriptRun r = RunText("click 7\nclick 5\n");
    EXPECT_EQ(r.rc, 0);
    // The notice goes to the error stream although the status is 0.
    EXPECT_EQ(r.err, "line 1: control 7 is hidden; action ignored\n");
    // Two entries show that the hidden click reached the driver and that the next line still ran.
    EXPECT_EQ(r.log.size(), 2U);
}

TEST(ScriptRunner, ErrorsNameTheirLineAndStopTheRun) {
    struct Case {
        // A std::string and not a pointer, because one script holds a NUL byte, which would end a
        // C string early. That script gives its length, 11, for the same reason.
        std::string script;
        std::string err;
    };
    const Case cases[] = {
        {"dialog\nselect 5 2\nclick 5\n", "line 2: list index out of range for control 5\n"},
        {"click 2147483648\n", "line 1: control identifier out of range: 2147483648\n"},
        {"click 5 6\n", "line 1: unexpected text after the command: '6'\n"},
        {"click  5\n", "line 1: missing control identifier\n"},
        {"select 5\n", "line 1: missing list index\n"},
        {"state\n", "line 1: missing control identifier\n"},
        {"type\n", "line 1: missing control identifier\n"},
        {"Click 5\n", "line 1: unknown command 'Click'\n"},
        {"key\n", "line 1: unknown key ''\n"},
        {"close 1\n", "line 1: unexpected text after the command: '1'\n"},
        {"paper legal\n", "line 1: paper is not a4 or letter: 'legal'\n"},
        {"type 5 a\x80z\n", "line 1: line is not valid UTF-8\n"},
        {"type 5 \xED\xA0\x80\n", "line 1: line is not valid UTF-8\n"}, // a lone surrogate
        {std::string("type 5 a\0b\n", 11), "line 1: line holds a NUL byte\n"},
        {"\n\n" + std::string(2U << 20U, 'x') + "\n", "line 3: line longer than 1048576 bytes\n"},
        {"dump 3\n", "line 1: unexpected text after the command: '3'\n"},
        {"click\n", "line 1: missing control identifier\n"},
        {"\nclick 23x0\n", "line 2: control identifier is not a number: '23x0'\n"},
        {"select 5 99999999999999999999\n",
         "line 1: list index out of range: 99999999999999999999\n"},
        {"select 5 -1\n", "line 1: list index is not a number: '-1'\n"},
        {"dialog\nfrobnicate 12\n", "line 2: unknown command 'frobnicate'\n"},
        {"key f13\n", "line 1: unknown key 'f13'\n"},
        {"key ctrl+\n", "line 1: unknown key 'ctrl+'\n"},
        {"key ctrl+ctrl+d\n", "line 1: unknown key 'ctrl+ctrl+d'\n"},
        {"key meta+d\n", "line 1: unknown key 'meta+d'\n"},
        {"key D\n", "line 1: unknown key 'D'\n"},
        {"dialog\ntype 5 \xC3\x28\n", "line 2: line is not valid UTF-8\n"},
    };
    // Every error ends with status 2, and its message is the whole error output.
    for (const auto& c : cases) {
        const ScriptRun r = RunText(c.script);
        EXPECT_EQ(r.rc, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
    // The one entry is the select itself, which the driver logs before it refuses the index.
    EXPECT_TRUE(RunText("select 5 2\nclick 5\n").log.size() == 1) << "nothing runs after an error";
}

} // namespace
