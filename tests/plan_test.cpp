// Plans: written and read back exactly, refused with one message that names the field,
// and applied as a user would so that the dialog reaches the saved state.
#include "Files.h"
#include "Plan.h"
#include "PlanFile.h"
#include "RPCDlg.h"
#include "RandomActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace rpc;

// Everything a user can see, set or read on the dialog, control by control (a hidden
// row's lists keep whatever they last had, and no plan speaks of them).
std::vector<std::string> StateOf(const CRPCDlg& dlg) {
    std::vector<std::string> state;
    for (const auto& c : dlg.GetWindow().Controls()) {
        // Controls without an id of their own are left out; the text below is looked up by id,
        // which these cannot offer.
        if (c.Id() == dk::kNoId) continue;
        if (!c.visible) {
            // Of a hidden control only the fact that it is hidden counts. Two dialogs whose hidden
            // rows hold different leftovers therefore compare equal here; FullStateOf is the
            // stricter comparison.
            state.push_back(std::to_string(c.Id()) + " hidden");
            continue;
        }
        state.push_back(std::to_string(c.Id()) + (c.visible ? " v" : " h") +
                        (c.enabled ? "e " : "d ") + std::to_string(c.check) + " " +
                        std::to_string(c.sel) + " " + dlg.GetWindow().Text(c.Id()));
    }
    // The target and the site are read through the dialog's own accessors and added as one last
    // entry, so a difference in either shows up like a difference in a control.
    state.push_back("target " + std::to_string(dlg.TargetDays()) + " site " + dlg.Site());
    return state;
}

// A few user actions chosen at random among the controls a user can reach.
void RandomSession(CRPCDlg& dlg, std::mt19937& random, int steps) {
    // The engine is passed by reference and moves on with each call, so consecutive sessions in
    // one test differ, while the fixed seed they start from keeps a failing session repeatable.
    rpc::testing::RandomActions(dlg.GetWindow(), random, steps, dk::kNoId);
}

// Every field is given a value, many of them at the edge of what ReadPlan accepts, and the plan
// read back must equal the one written. A field that is lost, rounded or trimmed on the way breaks
// the final comparison.
TEST(Plan, WrittenAndReadBackExactly) {
    Plan plan;
    plan.site = "Lagerhalle Süd \"B\"";
    plan.preparedBy = "Ana Ruiz, Técnica";
    // Exactly as long as allowed: the limit itself must pass. One character more is among the
    // refusals further down.
    plan.customer = std::string(kMaxPersonCharacters, 'c');
    plan.channels = 4;
    plan.ssc = false;
    // The missing resolution must be written as null and come back as no value, not as an empty
    // text. The rows below all have a resolution, so the null searched for in the text can only
    // come from here.
    plan.all = {false, "A2", std::nullopt, "Low", "15", "OFF"};
    plan.rows.assign(4, RowPlan{true, "ONVIF", "2592x1520", "High", "7", "ON"});
    plan.rows[2].enabled = false;
    plan.diskFromList = false;
    plan.diskList = "10 TB";
    // What was typed is stored as typed: neither the leading blank nor the letter after the digits
    // may be tidied away, although this is no plain number.
    plan.diskTyped = " 750x";
    plan.targetDays = 3650;
    plan.bays = 16;
    plan.layout = static_cast<int>(DiskLayout::Raid10);
    plan.spares = 2;
    plan.installed = 16;
    // Hundredths held as whole numbers, so nothing is rounded in the file: 41250 stands for 412.50
    // GB and the 300 below for 3.00 days.
    plan.usedCentiGB = 41250;
    plan.afterCentiDays = 300;
    plan.measuredOn = "2026-12-18";
    // Quotes in a name have to be escaped by the writer and restored by the reader. The shares and
    // hours in these three setups touch both ends of their ranges: 1 and 100 percent, 1 and 24
    // hours.
    plan.cameras[0] = {"Eingang \"Nord\"", {RecordMode::Motion, 1, 12, 90}};
    plan.cameras[3] = {"", {RecordMode::Schedule, 30, 24, std::nullopt}};
    // The plan has only 4 channels, yet the setup of the sixteenth camera must survive: cameras
    // are stored for all channels, not just for those in use.
    plan.cameras[15] = {std::string(40, 'x'), {RecordMode::Continuous, 100, 1, 3650}};
    const std::string text = WritePlan(plan);
    EXPECT_NE(text.find(R"("format": "rpc-plan")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("resolution": null)"), std::string::npos) << text;
    const PlanReading back = ReadPlan(text);
    ASSERT_TRUE(back.plan) << back.error;
    EXPECT_EQ(*back.plan, plan);
}

// Older plans lack what later versions add: a plan of the first version opens with one
// bay and every camera unnamed, recording all day, kept for the target; one of the
// first or second with single disks, no spares and one disk installed; one of the
// first three names nobody.
TEST(Plan, OlderVersionsOpenWithWhatTheyLack) {
    Plan plan;
    // The number of rows has to agree with the plan's channel count, because ReadPlan refuses a
    // plan in which the two differ.
    plan.rows.assign(8, RowPlan{true, "TI | HISI", "1920x1080", "Highest", "30", "ON"});
    plan.bays = 3;
    plan.layout = static_cast<int>(DiskLayout::Raid6);
    plan.spares = 2;
    plan.installed = 5;
    plan.cameras[1].name = "Door";
    plan.preparedBy = "Ana";
    plan.customer = "Hall B";
    const std::string written = WritePlan(plan);
    // Each older text is made by cutting the newer fields out of a current one, so this test
    // depends on the exact order, indentation and line breaks WritePlan produces.
    for (const int version : {1, 2, 3}) {
        std::string text = written;
        // Replaces one passage and fails if it is not there; otherwise a change in the writer's
        // layout would leave the newer field in place. ASSERT_NE is allowed here because the
        // lambda returns nothing; on failure it leaves the lambda only.
        const auto drop = [&text](const std::string& from, const std::string& to) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from << text;
            text.replace(at, from.size(), to);
        };
        // The number and the fields must change together: a version 3 text that still names
        // prepared_by is refused, as the cases of the next tests show.
        drop("\"version\": 4", "\"version\": " + std::to_string(version));
        drop(",\n  \"prepared_by\": \"Ana\",\n  \"customer\": \"Hall B\"", "");
        if (version < 3) {
            drop(",\n  \"layout\": \"raid6\",\n  \"spares\": 2,\n  \"installed\": 5,\n  "
                 "\"measurement\": null",
                 "");
        }
        if (version == 1) {
            drop(",\n  \"bays\": 3", "");
            const auto cameras = text.find(",\n  \"cameras\"");
            ASSERT_NE(cameras, std::string::npos) << text;
            // Cuts from the comma before the cameras up to and including the last closing bracket
            // of the text. This works because the cameras are the last array in the document; the
            // closing brace stays, so the rest is still valid.
            text.erase(cameras, text.rfind(']') + 1 - cameras);
        }
        const PlanReading back = ReadPlan(text);
        ASSERT_TRUE(back.plan) << back.error << text;
        // Bays came with version 2: versions 2 and 3 keep the 3 written above, and version 1 falls
        // back to 1. The expectations below follow the same pattern, with version 3 as the first
        // to know the layout, the spares and the installed disks.
        EXPECT_EQ(back.plan->bays, version == 1 ? 1 : 3);
        EXPECT_EQ(back.plan->cameras, version == 1 ? CameraSetups{} : plan.cameras);
        EXPECT_EQ(back.plan->layout, version == 3 ? plan.layout : 0);
        EXPECT_EQ(back.plan->spares, version == 3 ? 2 : 0);
        EXPECT_EQ(back.plan->installed, version == 3 ? 5 : 1);
        // The names were cut from all three texts, so they are empty for each version, whatever
        // the plan held before.
        EXPECT_EQ(back.plan->preparedBy, "");
        EXPECT_EQ(back.plan->customer, "");
        EXPECT_EQ(back.plan->rows, plan.rows);
    }
}

TEST(Plan, TravelsInALinkFragment) {
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The site brings letters of more than one byte, blanks and a slash, none of which may appear
    // in a fragment as they are.
    dlg.SetSite("Säule 7 / Tor ü");
    const Plan plan = dlg.CapturePlan();
    const std::string fragment = PlanToFragment(plan);
    EXPECT_EQ(fragment.rfind("plan=", 0), 0U);
    // Letters, digits, minus and underscore are the URL-safe Base64 alphabet; the equals sign is
    // admitted for the one after "plan".
    EXPECT_EQ(fragment.find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_=", 0),
              std::string::npos)
        << "nothing a browser would escape";
    // The reader is given the fragment with its leading "#", the form in which a page's address
    // holds it; further down it is also given without.
    const PlanReading back = PlanFromFragment("#" + fragment);
    ASSERT_TRUE(back.plan) << back.error;
    EXPECT_EQ(*back.plan, plan);
    // Damaged or foreign fragments are refused; a cut link says so.
    EXPECT_EQ(PlanFromFragment("#top").error, "link: it carries no plan");
    // A plus belongs to ordinary Base64, not to the URL-safe alphabet, so it is refused rather
    // than taken as a variant.
    EXPECT_EQ(PlanFromFragment("plan=ab+c").error, "link: the plan in it is damaged");
    // One character carries 6 bits, which is less than a single byte, so no text can end this way.
    EXPECT_EQ(PlanFromFragment("plan=a").error, "link: the plan in it is damaged");
    // Four characters carry exactly three bytes, so the remaining length is as plausible as before
    // and does not betray the cut. The wording of the error is left open here; only that there is
    // one is checked.
    const PlanReading cut = PlanFromFragment(fragment.substr(0, fragment.size() - 4));
    EXPECT_FALSE(cut.plan);
    EXPECT_FALSE(cut.error.empty());

    // Each link has one reading: a character too many at the end (it decodes to a NUL
    // or a blank after the document) is refused, not ignored.
    for (const char extra : {'A', 'g', 'I', 'C'}) {
        // Which byte the added character completes depends on the length of the plan. With two
        // zero bits left over, A (000000) completes 00000000, a NUL, and g (100000) completes
        // 00100000, a blank.
        EXPECT_EQ(PlanFromFragment(fragment + extra).error, "link: the plan in it is damaged")
            << extra;
    }
    // A link whose "=" a program passed on as "%3D" opens the same plan; a broken
    // escape is refused with the message, not taken for the page's own fragment.
    std::string escaped = fragment;
    // Position 4 is the equals sign, right after the four letters of "plan".
    escaped.replace(4, 1, "%3D");
    EXPECT_TRUE(CarriesPlan("#" + escaped));
    const PlanReading unescaped = PlanFromFragment("#" + escaped);
    ASSERT_TRUE(unescaped.plan) << unescaped.error;
    EXPECT_EQ(*unescaped.plan, plan);
    // CarriesPlan answers only whether the fragment means to be a plan, not whether it can be
    // read. It has to say yes to a broken one, or the user would never see the message
    // PlanFromFragment gives.
    EXPECT_TRUE(CarriesPlan("plan%3"));
    EXPECT_EQ(PlanFromFragment("plan%3").error, "link: the plan in it is damaged");
    EXPECT_EQ(PlanFromFragment("plan=%zz").error, "link: the plan in it is damaged");
    EXPECT_FALSE(CarriesPlan("#top"));
}

TEST(Plan, AnythingElseIsRefusedWithOneMessageNamingTheField) {
    CRPCDlg source;
    ASSERT_TRUE(source.Create());
    // The plan of an untouched dialog: 8 channels, a target of 30 days, one bay. The patterns
    // replaced in the cases are these starting values, so a changed default has to be followed
    // there.
    const std::string good = WritePlan(source.CapturePlan());
    // Gives a copy of the good document with the first occurrence of a passage replaced. It checks
    // with EXPECT_NE since the ASSERT macros cannot be used in a function that returns a value. If
    // the passage is missing, the good document comes back and its case then fails for being
    // accepted.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string document;
        std::string error;
    };
    // Since only the first occurrence is replaced, a changed "fps" is reported for ALL and a
    // changed camera for CH# 1. The number 99999999999999999999 exceeds the largest 64-bit
    // integer, 18446744073709551615; as a floating-point number it becomes 1e20, hence the rounded
    // figure in its message. Quoted text is cut after 40 characters, counted before escaping: a,
    // the line break, b, U+202E and 36 times x.
    const Case cases[] = {
        {"", "not a plan file: it is damaged or of another kind"},
        {"[1, 2]", "not a plan file of this calculator"},
        {R"({"format": "other"})", "not a plan file of this calculator"},
        {with(R"("version": 4)", R"("version": 5)"),
         "the plan's version 5 is newer than this calculator reads (4): update the calculator"},
        {with(R"("version": 4)", R"("version": 0)"), "the plan's version 0 is not between 1 and 4"},
        {with(R"("version": 4)", R"("version": "1")"), "the plan's version is not a whole number"},
        {with(R"("channels": 8)", R"("channels": 6)"), "the channel count 6 is not 4, 8 or 16"},
        {with(R"("channels": 8)", R"("channels": 4)"),
         "the plan has 8 channel rows for 4 channels"},
        {with(R"("ssc": true)", R"("ssc": 1)"), "the SSC ON box is not on or off"},
        {with(R"("site": "")", R"("site": ")" + std::string(201, 'x') + "\""),
         "the site name is longer than 200 characters"},
        {with(R"("site": "")", R"("site": "", "colour": "red")"),
         "colour is not a field of a plan"},
        {with(R"("bays": 1)", R"("bays": 0)"), "the number of disk bays 0 is not between 1 and 16"},
        {with(R"("bays": 1)", R"("bays": 17)"),
         "the number of disk bays 17 is not between 1 and 16"},
        {with(R"("bays": 1)", R"("bays": "2")"), "the number of disk bays is not a whole number"},
        {with(R"("target_days": 30)", R"("target_days": 0)"),
         "the retention target 0 is not between 1 and 3650"},
        {with(R"("source": "list")", R"("source": "disk")"),
         "the disk source disk is not list or typed"},
        {with(R"("fps": "30")", R"("fps": 30)"), "ALL: the frame rate is not a text"},
        // Each text has one reading.
        {with(R"("target_days": 30)", R"("target_days": 30, "target_days": 99)"),
         "the retention target is given twice"},
        {with(R"("fps": "30")", R"("fps": "30", "fps": "15")"), "the frame rate is given twice"},
        {good + std::string(1, '\0') + "{}", "not a plan file: it is damaged or of another kind"},
        {std::string(good).insert(good.size() - 2, 1, '\0'),
         "not a plan file: it is damaged or of another kind"},
        // Numbers beyond every integer are said as they are.
        {with(R"("target_days": 30)", R"("target_days": 18446744073709551615)"),
         "the retention target 18446744073709551615 is not between 1 and 3650"},
        {with(R"("target_days": 30)", R"("target_days": 100000000000000000000000)"),
         "the retention target is a number larger than 3650, not between 1 and 3650"},
        {with(R"("target_days": 30)", R"("target_days": -1e30)"),
         "the retention target is a number smaller than 1, not between 1 and 3650"},
        {with(R"("target_days": 30)", R"("target_days": 30.5)"),
         "the retention target is not a whole number"},
        // A whole number in range, written as a float, is said to be written so.
        {with(R"("target_days": 30)", R"("target_days": 30.0)"),
         "the retention target is written with a decimal point or an exponent; a whole number "
         "is expected"},
        {with(R"("target_days": 30)", R"("target_days": 3e1)"),
         "the retention target is written with a decimal point or an exponent; a whole number "
         "is expected"},
        {with(R"("bays": 1)", R"("bays": 2.0)"),
         "the number of disk bays is written with a decimal point or an exponent; a whole "
         "number is expected"},
        {with(R"("version": 4)", R"("version": 4.0)"),
         "the plan's version is written with a decimal point or an exponent; a whole number "
         "is expected"},
        {with(R"("version": 4)", R"("version": 99999999999999999999)"),
         "the plan's version 100000000000000000000 is newer than this calculator reads (4): "
         "update the calculator"},
        // The cameras, by channel.
        {with(R"("recording": "continuous")", R"("recording": "always")"),
         "CH# 1: the recording always is not continuous, motion or schedule"},
        {with(R"("percent": 30)", R"("percent": 0)"),
         "CH# 1: the share of time recorded on motion 0 is not between 1 and 100"},
        {with(R"("hours": 12)", R"("hours": 25)"),
         "CH# 1: the hours a day recorded 25 is not between 1 and 24"},
        {with(R"("kept_days": null)", R"("kept_days": 3651)"),
         "CH# 1: the days kept 3651 is not between 1 and 3650"},
        {with(R"("name": "")", R"("name": ")" + std::string(41, 'n') + "\""),
         "CH# 1: the camera's name is longer than 40 characters"},
        {with(R"("name": "")", R"("name": "Door\nB")"),
         "CH# 1: the camera's name holds a control character (U+000A), which a one-line field "
         "cannot hold"},
        // A field a later version adds is no field of an earlier one.
        {with(R"("version": 4)", R"("version": 1)"), "prepared_by is not a field of a plan"},
        {with(R"("version": 4)", R"("version": 3)"), "prepared_by is not a field of a plan"},
        {with("\"version\": 4,\n  \"site\": \"\",\n  \"prepared_by\": \"\",\n  "
              "\"customer\": \"\"",
              R"("version": 2, "site": "")"),
         "layout is not a field of a plan"},
        // Who prepared the plan and the customer: one line each, of 100 characters.
        {with(R"("prepared_by": "")", R"("prepared_by": ")" + std::string(101, 'p') + "\""),
         "who prepared the plan is longer than 100 characters"},
        {with(R"("customer": "")", R"("customer": "Hall\tB")"),
         "the customer holds a control character (U+0009), which a one-line field cannot hold"},
        // The disks as installed.
        {with(R"("layout": "single")", R"("layout": "raid4")"),
         "the disks' layout raid4 is not one of single, raid1, raid5, raid6, raid10"},
        {with(R"("spares": 0)", R"("spares": 3)"),
         "the number of spare disks 3 is not between 0 and 2"},
        {with(R"("installed": 1)", R"("installed": 0)"),
         "the number of disks installed 0 is not between 1 and 16"},
        {with(R"("measurement": null)", R"("measurement": {"used_gb_hundredths": 0, )"
                                        R"("after_days_hundredths": 300, "date": ""})"),
         "the gigabytes used 0 is not between 1 and 1000000000"},
        {with(R"("measurement": null)", R"("measurement": {"used_gb_hundredths": 1, )"
                                        R"("after_days_hundredths": 365001, "date": ""})"),
         "the days of recording measured 365001 is not between 1 and 365000"},
        {with(R"("measurement": null)", R"("measurement": {"used_gb_hundredths": 1, )"
                                        R"("after_days_hundredths": 1, "date": "18.12.2026"})"),
         "the measurement's date is not a date written YYYY-MM-DD"},
        {with(R"("measurement": null)", R"("measurement": {"used_gb_hundredths": 1})"),
         "the days of recording measured is missing"},
        // Beyond what a plan can hold: refused before it is built.
        {with(R"("site": "")",
              R"("site": "", "x": [)" + std::string(40, '[') + std::string(40, ']') + "]"),
         "not a plan file: it is damaged or of another kind"},
        {with(R"("version": 4)", R"("version": 18446744073709551615)"),
         "the plan's version 18446744073709551615 is newer than this calculator reads (4): "
         "update the calculator"},
        // A one-line field holds no line break, tab or direction control.
        {with(R"("site": "")", R"("site": "Hall\u0085B")"),
         "the site name holds a control character (U+0085), which a one-line field cannot hold"},
        {with(R"("site": "")", "\"site\": \"Hall \u202eB\""),
         "the site name holds a direction control (U+202E), which could turn text round it"},
        // Text from the file is quoted shortened, its control characters escaped.
        {with(R"("source": "list")", "\"source\": \"a\\nb\u202e" + std::string(100, 'x') + "\""),
         "the disk source a\\nb\\u202E" + std::string(36, 'x') + "\u2026 is not list or typed"},
        {with(R"("site": "")", "\"site\": \"\", \"\\n\u2066OK\": 1"),
         "\\n\\u2066OK is not a field of a plan"},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it; the
    // expected error printed with a failure tells which case it was.
    for (const Case& c : cases) {
        const PlanReading r = ReadPlan(c.document);
        EXPECT_FALSE(r.plan) << c.error;
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(Plan, EntriesTheListsDoNotOfferAreRefusedAndNothingChanges) {
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The dialog is moved away from its starting state, to 16 channels with calculated figures.
    // The plans applied below come from an untouched dialog, so even a partly applied one would
    // show as a difference.
    dlg.GetWindow().UserClick(IDC_RADIO_16CH);
    dlg.GetWindow().UserClick(IDC_CALCULATE);
    const std::vector<std::string> before = StateOf(dlg);
    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(Plan&);
        std::string error;
    };
    // ReadPlan knows nothing of the lists, so these entries are refused only on applying. Matching
    // is exact, down to upper and lower case, and a resolution is judged against the camera type
    // of its row: rows[3] is reported as CH# 4.
    const Case cases[] = {
        {[](Plan& p) { p.rows[3].resolution = "2048x2048"; },
         "CH# 4: the resolution 2048x2048 is not offered for TI | HISI"},
        {[](Plan& p) { p.rows[0].cameraType = "ti | hisi"; },
         "CH# 1: the camera type ti | hisi is not offered"},
        {[](Plan& p) { p.all.quality = "Best"; }, "ALL: the quality Best is not offered"},
        {[](Plan& p) { p.diskList = "3 TB"; }, "the listed disk size 3 TB is not offered"},
        {[](Plan& p) { p.all.quality = "\u202e" + std::string(900000, 'x') + "\nOK"; },
         "ALL: the quality \\u202E" + std::string(39, 'x') + "\u2026 is not offered"},
    };
    CRPCDlg source;
    ASSERT_TRUE(source.Create());
    for (const Case& c : cases) {
        // Captured anew for each case, so exactly one entry is wrong at a time and the message
        // cannot stem from an earlier change.
        Plan plan = source.CapturePlan();
        c.change(plan);
        EXPECT_EQ(dlg.ApplyPlan(plan), c.error);
        // Compared after every refusal: the entries must all be checked before the first control
        // is touched, since the wrong one may come late in the plan.
        EXPECT_EQ(StateOf(dlg), before) << c.error;
    }
}

// Every control as it stands, hidden ones and entries included.
std::vector<std::string> FullStateOf(const CRPCDlg& dlg) {
    std::vector<std::string> state;
    for (const auto& c : dlg.GetWindow().Controls()) {
        // Text and entries are read from the control itself and no control is skipped, so
        // leftovers in hidden rows count here, unlike in StateOf.
        std::string line = std::to_string(c.Id()) + (c.visible ? " v" : " h") +
                           (c.enabled ? "e " : "d ") + std::to_string(c.check) + " " +
                           std::to_string(c.sel) + " " + c.text + " [";
        for (const std::string& item : c.items)
            line += item + "|";
        state.push_back(line + "]");
    }
    // The dialog's own members are compared too: they could disagree with the controls although
    // everything on the screen looks the same.
    state.push_back("members " + std::to_string(dlg.m_nChannelCount) + " " +
                    std::to_string(dlg.m_nChannelRadio) + " " + std::to_string(dlg.m_bSscOn) +
                    " target " + std::to_string(dlg.TargetDays()) + " site " + dlg.Site());
    return state;
}

// Opening a plan gives the same dialog, hidden rows included, whatever was open before.
TEST(Plan, OpensToTheSameStateWhateverWasOpenBefore) {
    std::mt19937 random(27);
    for (int session = 0; session < 40; ++session) {
        CRPCDlg source;
        ASSERT_TRUE(source.Create());
        RandomSession(source, random, 20);
        const Plan plan = source.CapturePlan();
        // The reference is a new dialog given the same plan, not the source: the source's hidden
        // rows may hold leftovers that the plan does not carry.
        CRPCDlg fresh;
        ASSERT_TRUE(fresh.Create());
        ASSERT_EQ(fresh.ApplyPlan(plan), "");
        CRPCDlg used;
        ASSERT_TRUE(used.Create());
        // Starting from 16 channels brings the upper rows into play, so the actions that follow
        // can leave something in rows which a plan with fewer channels hides again.
        used.GetWindow().UserClick(IDC_RADIO_16CH);
        RandomSession(used, random, 40);
        ASSERT_EQ(used.ApplyPlan(plan), "");
        EXPECT_EQ(FullStateOf(used), FullStateOf(fresh)) << "session " << session;
    }
}

// The site is a name on one line: what the field is given loses its control and
// direction characters, and a save suggests a file name from it that every system takes.
TEST(Plan, SiteNamesAFileSafely) {
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The call succeeds although characters are dropped. They are removed without a blank in their
    // place, so the parts on either side close up to "HallB".
    EXPECT_TRUE(dlg.SetSite("Hall\n\u202eB\u2066 north\t"));
    EXPECT_EQ(dlg.Site(), "HallB north");
    struct Case {
        std::string site;
        std::string file;
    };
    // Windows reserves its device names with any extension, so the underscore goes before the
    // first dot: nul.txt becomes nul_.txt. Superscript one and two count as digits there,
    // superscript four does not. The length limit is 100 characters, not bytes: 99 x and one
    // u-umlaut take 101 bytes and are kept. A name with nothing usable left becomes "plan".
    const Case cases[] = {
        {"", "plan.rpcplan"},
        {"Hall B / north: 2", "Hall B _ north_ 2.rpcplan"},
        {" .. ", "plan.rpcplan"},
        {"CON", "CON_.rpcplan"},
        {"nul.txt", "nul_.txt.rpcplan"},
        {"CON.x", "CON_.x.rpcplan"},
        {"NUL.backup", "NUL_.backup.rpcplan"},
        {"com7", "com7_.rpcplan"},
        {"COM0", "COM0_.rpcplan"},
        {"lpt0.a.b", "lpt0_.a.b.rpcplan"},
        {"COM\u00B9", "COM\u00B9_.rpcplan"},
        {"LPT\u00B2.x", "LPT\u00B2_.x.rpcplan"},
        {"CONIN$", "CONIN$_.rpcplan"},
        {"conout$.txt", "conout$_.txt.rpcplan"},
        {"COM10", "COM10.rpcplan"},
        {"COM\u2074", "COM\u2074.rpcplan"},
        {"CONX", "CONX.rpcplan"},
        {"Console", "Console.rpcplan"},
        {std::string(150, 'x'), std::string(100, 'x') + ".rpcplan"},
        {std::string(99, 'x') + "\u00fc\u00fc", std::string(99, 'x') + "\u00fc.rpcplan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanFileName(c.site), c.file) << c.site;
}

// A desktop whose file dialog picks one path and whose close question has one answer.
class AnsweringShell : public dk::DesktopShell {
  public:
    std::string path;
    dk::CloseAnswer answer = dk::CloseAnswer::Cancel;
    // Counts the close questions, so a test can tell a window that closed without asking from one
    // that asked and was answered.
    int asked = 0;
    std::vector<std::string> messages;
    void SetClipboardText(std::string_view /*utf8*/) override {}
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

  protected:
    std::optional<std::string> AskForPath(bool /*save*/, const dk::FileKind& /*kind*/,
                                          const std::string& /*suggestedName*/) override {
        // A path is always given, so this user never cancels the file dialog; a test has to set
        // the path before a command that asks for one.
        return path;
    }
    dk::CloseAnswer AskUserBeforeClose(std::string_view /*question*/) override {
        ++asked;
        return answer;
    }
};

TEST(Plan, ClosingAfterTheSavedPlanChangedAsksAndSaveKeepsTheChange) {
    const std::string path = ::testing::TempDir() + "close_question.rpcplan";
    // remove_all rather than remove, because an interrupted run may have left a folder under this
    // name: the test creates one itself further down.
    std::filesystem::remove_all(path);
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    AnsweringShell shell;
    dlg.SetShell(&shell);
    // Without a file, Save plan asks where, as Save plan as does; nothing is unsaved yet.
    shell.path = path;
    EXPECT_EQ(dlg.CloseQuestion(), "");
    // The first save goes through the shell's file dialog and ties the dialog to that path; from
    // here on there is something to compare changes with.
    ASSERT_TRUE(dlg.RunCommand(IDM_SAVE_PLAN));
    EXPECT_EQ(dlg.PlanFile(), path);
    EXPECT_FALSE(dlg.HasUnsavedPlan());
    dlg.GetWindow().UserClick(IDC_SSC_ON);
    EXPECT_TRUE(dlg.HasUnsavedPlan());
    EXPECT_EQ(dlg.CloseQuestion(), "Save the changes to close_question.rpcplan before closing?");
    // Undone, the table is what the file holds again.
    dlg.Undo();
    // Unsaved means different from what the file holds, not merely touched since the save, so
    // undoing the only change clears it.
    EXPECT_FALSE(dlg.HasUnsavedPlan());
    // Brings the change back; without it the close below would have nothing to ask about.
    dlg.Redo();
    shell.answer = dk::CloseAnswer::Cancel;
    dlg.UserClose();
    EXPECT_TRUE(dlg.IsOpen());
    // A save that fails (the file became a folder) says why and keeps the window open.
    std::filesystem::remove(path);
    // A folder in the file's place makes writing fail without depending on access rights or a full
    // disk.
    std::filesystem::create_directory(path);
    shell.answer = dk::CloseAnswer::Save;
    dlg.UserClose();
    EXPECT_TRUE(dlg.IsOpen());
    EXPECT_EQ(shell.messages.size(), 1U);
    std::filesystem::remove(path);
    // The answer is still Save, and with the folder gone the same close now succeeds. The earlier
    // failure must not have made the dialog forget its file or its change.
    dlg.UserClose();
    EXPECT_FALSE(dlg.IsOpen());
    // One question for each close: the cancelled one, the one whose save failed and the one that
    // worked.
    EXPECT_EQ(shell.asked, 3);
    std::string error;
    const std::optional<std::string> bytes = dk::ReadDocument(path, kPlanFileKind, error);
    ASSERT_TRUE(bytes) << error;
    const PlanReading read = ReadPlan(*bytes);
    ASSERT_TRUE(read.plan) << read.error;
    // The box starts out ticked and the click cleared it. The file from the first save was deleted
    // on the way, so this value can only come from the save made on closing.
    EXPECT_FALSE(read.plan->ssc);
    std::filesystem::remove(path);
}

TEST(Plan, DontSaveClosesAndAPlanNeverSavedAsksNothing) {
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    AnsweringShell shell;
    dlg.SetShell(&shell);
    // A real change, but no file was ever tied to this dialog, so there is nothing it could be out
    // of step with and closing asks nothing.
    dlg.GetWindow().UserClick(IDC_SSC_ON);
    dlg.UserClose();
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(shell.asked, 0);

    CRPCDlg opened;
    ASSERT_TRUE(opened.Create());
    opened.SetShell(&shell);
    // Tells the dialog that this file holds its present plan without writing anything. That is why
    // the missing file at the end shows that Discard saved nothing.
    opened.PlanFileHolds("kept.rpcplan");
    opened.GetWindow().UserClick(IDC_SSC_ON);
    shell.answer = dk::CloseAnswer::Discard;
    opened.UserClose();
    EXPECT_FALSE(opened.IsOpen());
    // Both dialogs share the shell and its counter: none from the first and one from the second.
    EXPECT_EQ(shell.asked, 1);
    EXPECT_FALSE(std::filesystem::exists("kept.rpcplan"));
}

// Random sessions: what is saved opens in another dialog with the same inputs and the
// same figures.
TEST(Plan, SavedThenOpenedGivesTheSameDialog) {
    std::mt19937 random(1216);
    for (int session = 0; session < 150; ++session) {
        CRPCDlg saved;
        ASSERT_TRUE(saved.Create());
        RandomSession(saved, random, 25);
        // The remainder runs from 0 to 3649, so the target covers the whole accepted range, 1 to
        // 3650.
        saved.SetTargetDays(1 + static_cast<int>(random() % 3650));
        saved.SetSite("site " + std::to_string(session));
        // Calculated before the plan is captured, so the figures are on the dialog when it is
        // compared. Nothing clicks Calculate in the opened dialog after the plan is applied:
        // ApplyPlan has to bring the figures along.
        saved.GetWindow().UserClick(IDC_CALCULATE);
        // The plan takes the way through its written text, so this covers the writer and the
        // reader as well as capturing and applying.
        const PlanReading read = ReadPlan(WritePlan(saved.CapturePlan()));
        ASSERT_TRUE(read.plan) << read.error;
        CRPCDlg opened;
        ASSERT_TRUE(opened.Create());
        RandomSession(opened, random, 10); // whatever the user did before opening it
        ASSERT_EQ(opened.ApplyPlan(*read.plan), "") << session;
        const auto a = StateOf(opened);
        const auto b = StateOf(saved);
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i]) {
                // Only the first difference of a session is reported, since one wrong input
                // usually changes many figures after it; the loop then goes on with the next
                // session.
                ADD_FAILURE() << "session " << session << ": " << a[i] << " instead of " << b[i];
                break;
            }
        }
    }
}

} // namespace
