/*
 * Reads a script a line at a time and turns each line into calls on a Driver, printing what it
 * reads back as one JSON object per line. RunScript builds a Session, whose Step skips blank and
 * comment lines and gives the next real one to the Runner; the Runner finds the first word in its
 * table and calls the method entered there. A malformed line throws ScriptError, which Step
 * reports with the line's number before ending the script with exit code 2. An action on a hidden
 * or disabled control only warns, and the script goes on.
 */
#include "ScriptRunner.h"

#include "CheckText.h"
#include "Comparison.h"
#include "Dialog.h"
#include "DiskPlan.h"
#include "Language.h"
#include "Plan.h"
#include "PlannerText.h"
#include "Recording.h"
#include "Text.h"
#include "res/Resource.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace rpc::drive {

namespace {

// 1048576 bytes, not counting the line feed but counting a carriage return before it. A line of
// exactly this length is still accepted.
constexpr std::size_t kMaxLineBytes = 1U << 20;

// A key chord a script can press: modifiers ("ctrl+", "shift+", "alt+", in any order)
// and a key: a letter, a digit, f1 to f12, or a named key.
struct KeyChord {
    // The kit's key code; for a letter it is the code of the capital.
    std::uint32_t virtualKey = 0;
    // The dk::mod bits of the modifiers held, joined with or.
    unsigned mods = 0;
};

struct NamedKey {
    std::string_view name;
    std::uint32_t virtualKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"return", dk::VK_RETURN}, {"escape", dk::VK_ESCAPE}, {"tab", dk::VK_TAB},
    {"left", dk::VK_LEFT},     {"right", dk::VK_RIGHT},   {"up", dk::VK_UP},
    {"down", dk::VK_DOWN},     {"space", dk::VK_SPACE},   {"insert", dk::VK_INSERT},
    {"delete", dk::VK_DELETE}, {"apps", dk::VK_APPS},     {"home", dk::VK_HOME},
    {"end", dk::VK_END},
};

// Takes modifiers off the front until none is left, then reads the key: "ctrl+shift+f5" gives both
// bits and VK_F1 + 4. Names are matched in lower case only, and an empty result means the chord is
// unknown.
std::optional<KeyChord> ParseChord(std::string_view text) {
    KeyChord chord;
    for (;;) {
        const std::size_t plus = text.find('+');
        // A plus at the very end separates nothing: "ctrl+" leaves the loop whole, matches no key
        // and is refused.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view modifier = text.substr(0, plus);
        unsigned bit = 0;
        if (modifier == "ctrl") bit = dk::mod::kCtrl;
        if (modifier == "shift") bit = dk::mod::kShift;
        if (modifier == "alt") bit = dk::mod::kAlt;
        // Refuses a word that is no modifier and a modifier given twice, such as "ctrl+ctrl+a".
        if (bit == 0 || (chord.mods & bit) != 0) return std::nullopt;
        chord.mods |= bit;
        text.remove_prefix(plus + 1);
    }
    if (text.size() == 1 &&
        ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= '0' && text[0] <= '9'))) {
        // "c" becomes the code of 'C', 67; a digit keeps its own code.
        chord.virtualKey =
            static_cast<std::uint32_t>(text[0] >= 'a' ? text[0] - 'a' + 'A' : text[0]);
        return chord;
    }
    // A lone "f" was already taken as a letter above. No named key of two or three characters
    // begins with f, so failing here hides none of them.
    if (text.size() >= 2 && text.size() <= 3 && text[0] == 'f') {
        int n = 0;
        const auto [at, error] = std::from_chars(text.data() + 1, text.data() + text.size(), n);
        // The whole rest must be digits within 1 to 12: "f1x", "f0" and "f13" are refused, while
        // "f01" reads as f1.
        if (error == std::errc() && at == text.data() + text.size() && n >= 1 && n <= 12) {
            chord.virtualKey =
                static_cast<std::uint32_t>(dk::VK_F1) + static_cast<std::uint32_t>(n - 1);
            return chord;
        }
        return std::nullopt;
    }
    for (const auto& key : kNamedKeys) {
        if (key.name == text) {
            chord.virtualKey = key.virtualKey;
            return chord;
        }
    }
    return std::nullopt;
}

// Not derived from std::exception: it is caught by its own type in Session::Step, which adds the
// line number.
class ScriptError {
  public:
    explicit ScriptError(std::string reason) : m_reason(std::move(reason)) {}
    [[nodiscard]] const std::string& Reason() const { return m_reason; }

  private:
    std::string m_reason;
};

// Splits off the next word (up to one blank); rest keeps everything after that blank.
std::string_view NextWord(std::string_view& rest) {
    // Two blanks in a row give an empty word, which ParseNumber reports as missing. For text
    // arguments the second blank belongs to the text, so leading blanks can be typed.
    const auto blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    return word;
}

// Reads a whole number without a sign; what names the value in the messages.
int ParseNumber(std::string_view word, std::string_view what) {
    if (word.empty()) throw ScriptError("missing " + std::string(what));
    for (const char ch : word) {
        // from_chars would take a minus sign, so the digits are checked first and "-5" is reported
        // as not a number.
        if (ch < '0' || ch > '9') {
            throw ScriptError(std::string(what) + " is not a number: '" + std::string(word) + "'");
        }
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Only digits are left at this point, so a failure means the value does not fit an int, as
    // with 99999999999.
    if (ec != std::errc() || ptr != word.data() + word.size()) {
        throw ScriptError(std::string(what) + " out of range: " + std::string(word));
    }
    return value;
}

// A whole number of either sign, of at most kMaxSigned in size.
constexpr int kMaxSigned = 1000;
int ParseSigned(std::string_view word, std::string_view what) {
    const std::string_view whole = word; // said as written, its sign too
    const bool negative = word.starts_with('-');
    if (negative) word.remove_prefix(1);
    // Words of more than four digits are refused by length before they are parsed, so "1000"
    // passes, "1001" does not and neither does "00005". An empty word or one with other characters
    // skips this test and gets its message from ParseNumber below.
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos &&
        (word.size() > 4 || ParseNumber(word, what) > kMaxSigned)) {
        throw ScriptError(std::string(what) + " out of range: " + std::string(whole));
    }
    const int value = ParseNumber(word, what);
    return negative ? -value : value;
}

// NextWord swallows one blank after a word, so a single trailing blank passes and a second one is
// refused.
void ExpectEnd(std::string_view rest) {
    if (!rest.empty())
        throw ScriptError("unexpected text after the command: '" + std::string(rest) + "'");
}

// The ordered type keeps the keys in the order they are set, so the printed lines stay the same
// from run to run. Columns and rows appear for lists only.
nlohmann::ordered_json ToJson(const ControlSnapshot& s) {
    nlohmann::ordered_json j;
    j["id"] = s.id;
    j["kind"] = s.kind;
    j["visible"] = s.visible;
    j["enabled"] = s.enabled;
    j["text"] = s.text;
    j["checked"] = s.checked;
    j["sel"] = s.sel;
    j["items"] = s.items;
    if (s.kind == "list") {
        j["columns"] = s.columns;
        j["rows"] = s.rows;
    }
    return j;
}

// The disk planner as the script prints it: figures as "%.2f" texts.
struct PlannerSnapshot {
    struct Disk {
        std::string size;
        std::string hours;
        std::string days;
        bool reaches = false;
        bool used = false;
        // Empty where the list gives no count; printed as null.
        std::optional<int> needed;
        std::optional<std::string> usableTB;
    };
    int rows = 0;
    std::string mbPerHour;
    std::string gbPerDay;
    std::string mbitPerSecond;
    int targetDays = 0; // -1: the field holds no whole number
    std::string targetTB;
    int bays = -1;                     // -1: the field holds no whole number
    std::optional<std::string> layout; // the word of the layout's list selection
    int spares = -1;                   // -1: the field holds no whole number
    std::vector<Disk> disks;
    std::optional<std::string> smallestReaching;
};

// Values that can be absent are printed as null instead of being left out, so each line has the
// same keys.
nlohmann::ordered_json ToJson(const PlannerSnapshot& p) {
    nlohmann::ordered_json disks = nlohmann::ordered_json::array();
    for (const auto& d : p.disks) {
        nlohmann::ordered_json disk;
        disk["size"] = d.size;
        disk["hours"] = d.hours;
        disk["days"] = d.days;
        disk["reaches"] = d.reaches;
        disk["used"] = d.used;
        // A JSON value made with no argument is null.
        disk["needed"] = d.needed ? nlohmann::ordered_json(*d.needed) : nlohmann::ordered_json();
        disk["usable_tb"] =
            d.usableTB ? nlohmann::ordered_json(*d.usableTB) : nlohmann::ordered_json();
        disks.push_back(std::move(disk));
    }
    nlohmann::ordered_json j;
    j["rows"] = p.rows;
    j["mb_per_hour"] = p.mbPerHour;
    j["gb_per_day"] = p.gbPerDay;
    j["mbit_per_s"] = p.mbitPerSecond;
    // The target field as it reads: null while it holds no whole number (being typed).
    j["target_days"] =
        p.targetDays >= 0 ? nlohmann::ordered_json(p.targetDays) : nlohmann::ordered_json();
    j["target_tb"] = p.targetTB;
    j["bays"] = p.bays >= 0 ? nlohmann::ordered_json(p.bays) : nlohmann::ordered_json();
    j["layout"] = p.layout ? nlohmann::ordered_json(*p.layout) : nlohmann::ordered_json();
    j["spares"] = p.spares >= 0 ? nlohmann::ordered_json(p.spares) : nlohmann::ordered_json();
    j["disks"] = std::move(disks);
    j["smallest_reaching"] =
        p.smallestReaching ? nlohmann::ordered_json(*p.smallestReaching) : nlohmann::ordered_json();
    nlohmann::ordered_json line;
    line["planner"] = std::move(j);
    return line;
}

nlohmann::ordered_json ToJson(const DialogSnapshot& d) {
    nlohmann::ordered_json j;
    j["caption"] = d.caption;
    j["open"] = d.open;
    for (const auto& [name, value] : d.values)
        j[name] = value;
    // The key is left out altogether when the driver does not say whether the figures are current.
    if (d.figuresCurrent) j["figures_current"] = *d.figuresCurrent;
    return j;
}

// The open command menu as the script prints it: its highlighted item (what the user
// would choose with Return), or null while the menu is closed. The items themselves
// differ by face (a page offers a link, a window printing), the order of those all
// share does not.
nlohmann::ordered_json ToJson(const std::optional<MenuSnapshot>& menu) {
    nlohmann::ordered_json line;
    if (!menu) {
        line["menu"] = nullptr;
        return line;
    }
    nlohmann::ordered_json j;
    const int at = menu->highlighted;
    // An open menu with nothing highlighted prints an object whose highlighted is null, which
    // keeps it apart from a closed menu, printed as null itself.
    if (at < 0 || at >= static_cast<int>(menu->items.size())) {
        j["highlighted"] = nullptr;
    } else {
        const MenuSnapshot::Item& item = menu->items[static_cast<std::size_t>(at)];
        j["highlighted"] = item.label;
        j["shortcut"] = item.shortcut;
        j["enabled"] = item.enabled;
    }
    line["menu"] = std::move(j);
    return line;
}

// A figure a window shows with the language's decimal separator, as the script's lines
// write it: with a point, whatever the language. Any other text as it is.
std::string AsPoint(std::string text) {
    // The test keeps names and notes as they are, since a comma in them is no decimal sign. With a
    // comma as the separator, "12,50" becomes "12.50".
    if (dk::IsFigure(text)) std::replace(text.begin(), text.end(), dk::DecimalSeparator(), '.');
    return text;
}
std::vector<std::string> AsPoints(std::vector<std::string> cells) {
    for (std::string& cell : cells)
        cell = AsPoint(std::move(cell));
    return cells;
}

// The indent of -1 keeps the object on one line, and characters beyond ASCII are written as UTF-8.
// Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
std::string Print(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Holds references only: the two streams and the driver must outlive it.
class Runner {
  public:
    Runner(std::ostream& out, std::ostream& err, Driver& driver)
        : m_out(out), m_err(err), m_driver(driver) {}

    // Runs one line: its first word names the line in the table of lines.
    void Execute(std::string_view line, std::size_t lineNo) {
        std::string_view rest = line;
        const std::string_view command = NextWord(rest);
        // The match is exact. A line that begins with a blank gives an empty first word and is an
        // unknown command.
        const auto* entry = std::find_if(kLines.begin(), kLines.end(),
                                         [command](const Line& l) { return l.name == command; });
        if (entry == kLines.end()) {
            throw ScriptError("unknown command '" + std::string(command) + "'");
        }
        (this->*entry->run)(rest, lineNo);
        // Flushed after each line, so a program that talks to this one through pipes gets its
        // answer before it sends the next line.
        m_out.flush();
    }

    [[nodiscard]] bool Closed() const { return m_closed; }

  private:
    // A line of the script: its first word and what it does with the rest.
    struct Line {
        std::string_view name;
        void (Runner::*run)(std::string_view rest, std::size_t lineNo);
    };
    // The size is written here and at the definition and must match the entries. One entry too
    // many does not compile, but one too few would leave an empty name with a null method, which a
    // line beginning with a blank would find.
    static const std::array<Line, 39> kLines;

    // --- the user's actions ---
    void Click(std::string_view rest, std::size_t lineNo) {
        // The whole line is read and checked before the driver acts, so a line with extra text
        // changes nothing.
        const int id = ParseId(NextWord(rest));
        ExpectEnd(rest);
        Report(m_driver.Click(id), id, lineNo);
    }
    void Select(std::string_view rest, std::size_t lineNo) {
        const int id = ParseId(NextWord(rest));
        const int index = ParseNumber(NextWord(rest), "list index");
        ExpectEnd(rest);
        Report(m_driver.Select(id, index), id, lineNo);
    }
    // Everything after the identifier's blank is the text, inner blanks included, so there is no
    // check for the end. An empty text clears the field.
    void Type(std::string_view rest, std::size_t lineNo) {
        const int id = ParseId(NextWord(rest));
        Report(m_driver.Type(id, std::string(rest)), id, lineNo);
    }
    void Key(std::string_view rest, std::size_t /*lineNo*/) {
        const std::string_view key = NextWord(rest);
        ExpectEnd(rest);
        const std::optional<KeyChord> chord = ParseChord(key);
        if (!chord) throw ScriptError("unknown key '" + std::string(key) + "'");
        m_driver.Key(chord->virtualKey, chord->mods);
    }
    // Types where the focus is, and having no field there is an error, not a warning.
    void Keys(std::string_view rest, std::size_t /*lineNo*/) {
        if (rest.empty()) throw ScriptError("missing text to type");
        if (m_driver.Chars(std::string(rest)) != ActionResult::Done) {
            throw ScriptError("the focus is not on a field to type into");
        }
    }
    // The number may be negative, and its size is limited by ParseSigned. The driver returns no
    // result, so a hidden control gives no warning.
    void Wheel(std::string_view rest, std::size_t /*lineNo*/) {
        const int id = ParseId(NextWord(rest));
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        m_driver.Wheel(id, ParseSigned(word, "number of notches"));
    }
    // Ends in one of two ways: the question is printed and the script goes on, with "answer" to
    // settle it, or the window counts as closed and any later command is an error.
    void Close(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        m_driver.Close();
        // Where closing would lose work, the window waits for the answer.
        if (const std::optional<std::string> question = m_driver.CloseQuestion()) {
            nlohmann::ordered_json j;
            j["asked"] = *question;
            m_out << Print(j) << '\n';
            return;
        }
        m_closed = true;
    }
    void Answer(std::string_view rest, std::size_t /*lineNo*/) {
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        static constexpr std::array<std::pair<std::string_view, dk::CloseAnswer>, 3> kAnswers = {
            {{"save", dk::CloseAnswer::Save},
             {"discard", dk::CloseAnswer::Discard},
             {"cancel", dk::CloseAnswer::Cancel}}};
        const auto* answer = std::find_if(kAnswers.begin(), kAnswers.end(),
                                          [word](const auto& a) { return a.first == word; });
        // The word is checked before the question, so a misspelt answer is reported as such even
        // when nothing waits.
        if (answer == kAnswers.end()) {
            throw ScriptError("answer is not save, discard or cancel: '" + std::string(word) + "'");
        }
        if (!m_driver.CloseQuestion()) throw ScriptError("nothing waits for an answer");
        (void)m_driver.TakeMessages();
        // The messages so far were just dropped, so what is found afterwards comes from this
        // answer.
        m_driver.AnswerClose(answer->second);
        // A save that failed says why, and the window stays open.
        const std::vector<std::string> messages = m_driver.TakeMessages();
        if (!messages.empty()) {
            nlohmann::ordered_json j;
            j["error"] = messages.back();
            m_out << Print(j) << '\n';
        }
        // The window is asked instead of the answer being trusted: after "cancel", or a save that
        // failed, it is still open and the script may go on.
        if (!m_driver.Dialog().open) m_closed = true;
    }

    // --- what the windows show ---
    void State(std::string_view rest, std::size_t /*lineNo*/) {
        // ParseId refuses unknown identifiers, which the driver's State needs to be true before it
        // is called.
        const int id = ParseId(NextWord(rest));
        ExpectEnd(rest);
        m_out << Print(ToJson(m_driver.State(id))) << '\n';
    }
    void Dump(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        // The driver decides which controls are listed and in what order; each gets a line of its
        // own.
        for (const int id : m_driver.Identifiers()) {
            m_out << Print(ToJson(m_driver.State(id))) << '\n';
        }
    }
    void Dialog(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        m_out << Print(ToJson(m_driver.Dialog())) << '\n';
    }
    // Opens the planner if it is not there yet, while Compare below prints null when its window is
    // not open.
    void Planner(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        m_out << Print(ToJson(ReadPlanner())) << '\n';
    }
    void Compare(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        m_out << Print(ReadComparison()) << '\n';
    }
    void Menu(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        m_out << Print(ToJson(m_driver.OpenMenu())) << '\n';
    }
    void Paper(std::string_view rest, std::size_t /*lineNo*/) {
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        if (word != "a4" && word != "letter")
            throw ScriptError("paper is not a4 or letter: '" + std::string(word) + "'");
        // The word has passed the test above, so anything but "letter" means a4 here.
        m_driver.SetPaper(word == "letter");
    }
    void Menus(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        nlohmann::ordered_json menus = nlohmann::ordered_json::array();
        for (const MenuBarSnapshot& menu : m_driver.MenuBar()) {
            nlohmann::ordered_json j;
            j["title"] = menu.title;
            j["items"] = menu.items;
            menus.push_back(std::move(j));
        }
        nlohmann::ordered_json line;
        line["menus"] = std::move(menus);
        m_out << Print(line) << '\n';
    }
    void Clipboard(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        PrintClipboard();
    }

    // --- commands ---
    void Copy(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        // The command's menu item, wherever the focus is, and the clipboard read back.
        m_driver.Command(IDM_COPY_ESTIMATE);
        PrintClipboard();
    }
    // A number typed into a planner field as a user does: the new number over its text.
    void PlannerNumber(std::string_view rest, int field, std::string_view what, int min, int max,
                       std::string_view range) {
        // The word is read and checked against its range before the planner is opened, so a
        // refused number leaves the windows as they were.
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        const int n = ParseNumber(word, what);
        if (n < min || n > max) {
            throw ScriptError(std::string(range) + " out of range (" + std::to_string(min) +
                              " to " + std::to_string(max) +
                              (field == IDC_PLAN_TARGET ? " days" : "") +
                              "): " + std::string(word));
        }
        OpenPlanner();
        // The number is written out again, so "007" types 7.
        m_driver.Type(field, std::to_string(n));
    }
    void Target(std::string_view rest, std::size_t /*lineNo*/) {
        PlannerNumber(rest, IDC_PLAN_TARGET, "number of days", kMinTargetDays, kMaxTargetDays,
                      "target");
    }
    void Bays(std::string_view rest, std::size_t /*lineNo*/) {
        PlannerNumber(rest, IDC_PLAN_BAYS, "number of bays", kMinBays, kMaxBays, "bays");
    }
    void Spares(std::string_view rest, std::size_t /*lineNo*/) {
        PlannerNumber(rest, IDC_PLAN_SPARES, "number of spare disks", kMinSpares, kMaxSpares,
                      "spares");
    }
    void Layout(std::string_view rest, std::size_t lineNo) {
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        const std::optional<DiskLayout> layout = LayoutOfWord(word);
        if (!layout) {
            throw ScriptError("layout is not single, raid1, raid5, raid6 or raid10: '" +
                              std::string(word) + "'");
        }
        OpenPlanner();
        // The layout's numeric value is used as the index in the list, so the enumeration and the
        // list's entries must keep the same order.
        Report(m_driver.Select(IDC_PLAN_LAYOUT, static_cast<int>(*layout)), IDC_PLAN_LAYOUT,
               lineNo);
    }
    void Installed(std::string_view rest, std::size_t /*lineNo*/) {
        PlannerNumber(rest, IDC_PLAN_INSTALLED, "number of disks installed", kMinBays, kMaxBays,
                      "disks installed");
    }
    // A number of hundredths written with a decimal point (at most two decimals).
    static std::int64_t Hundredths(std::string_view word, std::string_view what, std::int64_t min,
                                   std::int64_t max, std::string_view range) {
        if (word.empty()) throw ScriptError("missing " + std::string(what));
        // A script always writes a point, whatever the language of the windows, so a comma is
        // refused before parsing.
        const bool point = word.find(',') == std::string_view::npos;
        const std::optional<std::int64_t> n = point ? ParseHundredths(word) : std::nullopt;
        if (!n) {
            throw ScriptError(std::string(what) + " is not a number with at most two decimals: '" +
                              std::string(word) + "'");
        }
        // The limits are in hundredths, so 0.01 days is 1 here, while range is only the wording
        // for the message. A change to a limit needs its wording changed at the call as well.
        if (*n < min || *n > max) {
            throw ScriptError(std::string(what) + " out of range (" + std::string(range) +
                              "): " + std::string(word));
        }
        return *n;
    }
    // The measurement typed into its two fields as a user types it, with the decimal
    // sign of the user's language.
    void Measured(std::string_view rest, std::size_t /*lineNo*/) {
        const std::string_view gb = NextWord(rest);
        const std::string_view days = NextWord(rest);
        ExpectEnd(rest);
        // Both numbers are checked before either is typed, so a bad second number does not leave a
        // half-changed measurement behind.
        const std::int64_t used = Hundredths(gb, "gigabytes used", kMinUsedCentiGB, kMaxUsedCentiGB,
                                             "above 0 to 10000000");
        const std::int64_t after = Hundredths(days, "days measured", kMinAfterCentiDays,
                                              kMaxAfterCentiDays, "0.01 to 3650");
        OpenPlanner();
        m_driver.Type(IDC_PLAN_USED, HundredthsText(used));
        m_driver.Type(IDC_PLAN_AFTER, HundredthsText(after));
    }
    // The check after installation as the planner's part shows it: null before a
    // measurement, or while the dialog names no disk.
    void Check(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        OpenPlanner();
        using Json = nlohmann::ordered_json;
        const auto text = [this](int id) { return AsPoint(m_driver.State(id).text); };
        const auto orNull = [](const std::string& cell) {
            return cell.empty() ? Json() : Json(cell);
        };
        Json line;
        // An empty measured figure is the sign that there is no measurement to show, so this is
        // read before the other fields.
        if (text(IDC_PLAN_MEASURED).empty()) {
            line["check"] = nullptr;
            m_out << Print(line) << '\n';
            return;
        }
        Json j;
        j["installed"] = text(IDC_PLAN_CHECK_DISKS);
        // The check has no layout field of its own here; the word comes from the planner's layout
        // list.
        const std::optional<std::string> layout = LayoutWord();
        j["layout"] = layout ? Json(*layout) : Json();
        j["usable_tb"] = orNull(text(IDC_PLAN_CHECK_USABLE));
        j["measured_gb_per_day"] = text(IDC_PLAN_MEASURED);
        j["estimated_gb_per_day"] = text(IDC_PLAN_ESTIMATED);
        j["difference_percent"] = orNull(text(IDC_PLAN_DIFFERENCE));
        j["forecast_days"] = orNull(text(IDC_PLAN_FORECAST));
        // The verdict is shown as a sentence, and VerdictKeeps turns it back into a value for the
        // script.
        j["keeps_target"] = VerdictKeeps(text(IDC_PLAN_VERDICT));
        line["check"] = std::move(j);
        m_out << Print(line) << '\n';
    }
    // The planner's "Use" button; with no answer it is disabled, and the line says so.
    void Use(std::string_view rest, std::size_t lineNo) {
        ExpectEnd(rest);
        OpenPlanner();
        // Report only warns about a disabled button, so the script goes on without anything having
        // been used.
        Report(m_driver.Click(IDC_PLAN_USE), IDC_PLAN_USE, lineNo);
    }
    // The planner's one-line fields, typed as a user types them.
    void LineField(int id, std::string_view what, std::size_t max, std::string_view rest) {
        // Length is counted in code points, not bytes: "Zoë" is three characters although it takes
        // four bytes in UTF-8.
        if (dk::CodePointCount(rest) > max) {
            throw ScriptError(std::string(what) + " longer than " + std::to_string(max) +
                              " characters");
        }
        OpenPlanner();
        // The rest is typed whole, blanks included; an empty rest clears the field.
        m_driver.Type(id, std::string(rest));
    }
    void Site(std::string_view rest, std::size_t /*lineNo*/) {
        LineField(IDC_PLAN_SITE, "site name", kMaxSiteCharacters, rest);
    }
    void Prepared(std::string_view rest, std::size_t /*lineNo*/) {
        LineField(IDC_PLAN_PREPARED, "name of who prepared the plan", kMaxPersonCharacters, rest);
    }
    void Customer(std::string_view rest, std::size_t /*lineNo*/) {
        LineField(IDC_PLAN_CUSTOMER, "customer", kMaxPersonCharacters, rest);
    }
    // --- the cameras: a row per channel (1-16), "all" for the ALL row ---
    int CameraRow(std::string_view word, bool all) {
        // Where the ALL row is not allowed, the word "all" falls through and is reported as not a
        // number.
        if (all && word == "all") return kAllRow;
        const int channel = ParseNumber(word, "channel");
        if (channel < 1 || channel > kChannelRows) {
            throw ScriptError("channel out of range (1 to 16): " + std::string(word));
        }
        // Channels count from 1 and rows from 0: channel 16 is row 15.
        return channel - 1;
    }
    // A field of the row typed as a user types it: the new text over the old.
    void CameraField(int base, int row, const std::string& text, std::size_t lineNo) {
        OpenCameras();
        // The controls of a column are numbered one after another from its base, so channel 3's
        // field is base + 2.
        const int id = base + row;
        // Emptying a field that shows nothing (the ALL row where the rows differ) is a
        // digit typed and taken back, as a user does it.
        if (text.empty() && m_driver.State(id).visible && m_driver.State(id).text.empty()) {
            (void)m_driver.Type(id, "0");
        }
        Report(m_driver.Type(id, text), id, lineNo);
    }
    void Name(std::string_view rest, std::size_t lineNo) {
        // A name belongs to one channel, so "all" is not accepted here.
        const int row = CameraRow(NextWord(rest), false);
        if (dk::CodePointCount(rest) > kMaxCameraNameCharacters) {
            throw ScriptError("name longer than " + std::to_string(kMaxCameraNameCharacters) +
                              " characters");
        }
        CameraField(IDC_CAM_NAME_BASE, row, std::string(rest), lineNo);
    }
    // For "record 3 motion 40" this picks motion in the list of row 2 and then types 40 into that
    // row's number field. The number is read and checked before the window is opened.
    void Record(std::string_view rest, std::size_t lineNo) {
        const int row = CameraRow(NextWord(rest), true);
        const std::string_view mode = NextWord(rest);
        // One way of recording: the word in the script, the list entry it picks, and what its
        // number is called and may be. Continuous takes no number, so its last three members are
        // unused.
        struct Mode {
            std::string_view word;
            RecordMode mode;
            std::string_view what;
            int min;
            int max;
        };
        constexpr std::array<Mode, 3> kModes = {{
            {"continuous", RecordMode::Continuous, "", 0, 0},
            {"motion", RecordMode::Motion, "percent", kMinMotionPercent, kMaxMotionPercent},
            {"schedule", RecordMode::Schedule, "hours", kMinScheduleHours, kMaxScheduleHours},
        }};
        const auto* m = std::find_if(kModes.begin(), kModes.end(),
                                     [mode](const Mode& each) { return each.word == mode; });
        if (m == kModes.end()) {
            throw ScriptError("recording is not continuous, motion or schedule: '" +
                              std::string(mode) + "'");
        }
        std::optional<int> number;
        // A number after "continuous" is not read here, so ExpectEnd refuses it below.
        if (m->mode != RecordMode::Continuous) {
            const std::string_view word = NextWord(rest);
            number = ParseNumber(word, m->what);
            if (*number < m->min || *number > m->max) {
                throw ScriptError(std::string(m->what) + " out of range (" +
                                  std::to_string(m->min) + " to " + std::to_string(m->max) +
                                  "): " + std::string(word));
            }
        }
        ExpectEnd(rest);
        OpenCameras();
        const int list = IDC_CAM_MODE_BASE + row;
        // The mode is picked before the number is typed, because one field holds a percentage or
        // hours depending on the mode. The mode's numeric value serves as the list index.
        Report(m_driver.Select(list, static_cast<int>(m->mode)), list, lineNo);
        // If the list is hidden, Report has already warned; going on to the number would only warn
        // again about the same row.
        if (number && m_driver.State(list).visible) {
            CameraField(IDC_CAM_NUMBER_BASE, row, std::to_string(*number), lineNo);
        }
    }
    void Retain(std::string_view rest, std::size_t lineNo) {
        const int row = CameraRow(NextWord(rest), true);
        const std::string_view word = NextWord(rest);
        ExpectEnd(rest);
        // An empty field stands for the target, so the word clears the field, and "cameras" then
        // prints kept_days as null.
        if (word == "target") {
            CameraField(IDC_CAM_KEPT_BASE, row, "", lineNo);
            return;
        }
        const int days = ParseNumber(word, "number of days");
        // The message spells the range out, so it has to change together with the two constants.
        if (days < kMinKeptDays || days > kMaxKeptDays) {
            throw ScriptError("days kept out of range (1 to 3650): " + std::string(word));
        }
        CameraField(IDC_CAM_KEPT_BASE, row, std::to_string(days), lineNo);
    }
    // Reads the window's rows back as they are shown, opening the window first if need be. Empty
    // figures and fields without a whole number are printed as null.
    void Cameras(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        OpenCameras();
        const auto text = [this](int id) { return m_driver.State(id).text; };
        const auto figure = [](const std::string& cell) {
            return cell.empty() ? nlohmann::ordered_json(nullptr)
                                : nlohmann::ordered_json(AsPoint(cell));
        };
        nlohmann::ordered_json channels = nlohmann::ordered_json::array();
        for (int row = 0; row < kChannelRows; ++row) {
            const ControlSnapshot label = m_driver.State(IDC_CAM_LABEL_BASE + row);
            // The rows in use come first, so the first hidden label ends the list.
            if (!label.visible) break;
            const int sel = m_driver.State(IDC_CAM_MODE_BASE + row).sel;
            const std::string number = text(IDC_CAM_NUMBER_BASE + row);
            const std::string kept = text(IDC_CAM_KEPT_BASE + row);
            const auto whole = [](const std::string& field) {
                // WholeNumber gives a negative value when the field holds no number, and that
                // becomes null.
                const int n = WholeNumber(field);
                return n < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(n);
            };
            nlohmann::ordered_json c;
            c["channel"] = row + 1;
            c["name"] = text(IDC_CAM_NAME_BASE + row);
            // An enabled label is what marks a channel as counted.
            c["counted"] = label.enabled;
            // Index 1 is motion and 2 is schedule; anything else, no selection included, is
            // printed as continuous.
            c["mode"] = sel == 1 ? "motion" : sel == 2 ? "schedule" : "continuous";
            // The same field feeds percent and hours: in motion mode 40 is printed as the
            // percentage and hours is null, in schedule mode the other way round.
            c["percent"] = sel == 1 ? whole(number) : nlohmann::ordered_json(nullptr);
            c["hours"] = sel == 2 ? whole(number) : nlohmann::ordered_json(nullptr);
            c["kept_days"] = whole(kept);
            c["gb_per_day"] = figure(text(IDC_CAM_DAY_BASE + row));
            c["recorded_gb_per_day"] = figure(text(IDC_CAM_RECORDED_BASE + row));
            channels.push_back(std::move(c));
        }
        nlohmann::ordered_json j;
        j["cameras"]["channels"] = std::move(channels);
        j["cameras"]["gb_per_day"] = AsPoint(text(IDC_CAM_TOTAL_DAY));
        j["cameras"]["recorded_gb_per_day"] = AsPoint(text(IDC_CAM_TOTAL_RECORDED));
        m_out << Print(j) << '\n';
    }
    // The note's control serves as the sign that the window is there. It is looked for again after
    // the command, so callers can count on the window's controls once this returns.
    void OpenCameras() {
        if (!m_driver.Exists(IDC_CAM_NOTE)) m_driver.Command(IDM_CAMERAS);
        if (!m_driver.Exists(IDC_CAM_NOTE)) throw ScriptError("the cameras window does not open");
    }

    // A command that asks for a file, answered with the rest of the line: {done: PATH}
    // or {"error": MESSAGE}.
    void FileCommand(std::string_view rest, int command, std::string_view done) {
        // The file name is the whole rest of the line, so it may hold blanks. "save my plan"
        // prints {"saved":"my plan"} when it works.
        if (rest.empty()) throw ScriptError("missing file name");
        PrintFileResult(done, std::string(rest), WithFile(command, std::string(rest)));
    }
    void Save(std::string_view rest, std::size_t /*lineNo*/) {
        FileCommand(rest, IDM_SAVE_PLAN_AS, "saved");
    }
    void Export(std::string_view rest, std::size_t /*lineNo*/) {
        FileCommand(rest, IDM_EXPORT, "exported");
    }
    void Open(std::string_view rest, std::size_t /*lineNo*/) {
        if (rest.empty()) throw ScriptError("missing file name");
        const std::string path(rest);
        // An address is followed as a link (the web page), anything else is a file.
        if (const std::optional<std::string> error = m_driver.OpenAddress(path)) {
            // An empty message inside the result means that the address was opened. No result at
            // all means the driver did not take the text as an address, and it is treated as a
            // file below.
            PrintFileResult("opened", path, *error);
            return;
        }
        FileCommand(rest, IDM_OPEN_PLAN, "opened");
    }
    void PrintPages(std::string_view rest, std::size_t /*lineNo*/) {
        if (rest.empty()) throw ScriptError("missing file name");
        const std::string path(rest);
        // The page goes to the file instead of the printer's dialog.
        const std::optional<std::string> error = WithFileIfOffered(IDM_PRINT, path);
        // Uses WithFileIfOffered directly, so that a driver without printing ends the script with
        // an error instead of printing one as a result.
        if (!error) throw ScriptError("printing is the windows' own: this face has none");
        PrintFileResult("printed", path, *error);
    }
    void Link(std::string_view rest, std::size_t /*lineNo*/) {
        ExpectEnd(rest);
        (void)m_driver.TakeMessages();
        // A false result means the command did not run, and that ends the script before the
        // clipboard is read.
        if (!m_driver.Command(IDM_COPY_LINK)) {
            throw ScriptError("links are the web page's: this face has none");
        }
        nlohmann::ordered_json j;
        j["link"] = m_driver.Clipboard();
        m_out << Print(j) << '\n';
    }
    // With a file name the plan in that file is asked for and a result is printed; without one the
    // current table is kept and success prints nothing.
    void Keep(std::string_view rest, std::size_t /*lineNo*/) {
        if (!rest.empty()) {
            FileCommand(rest, IDM_COMPARE_PLAN, "kept");
            return;
        }
        // The table as it stands, kept from the command menu; nothing to print.
        if (!m_driver.Command(IDM_KEEP_COMPARISON))
            throw ScriptError("the comparison does not open");
    }

    void PrintClipboard() {
        nlohmann::ordered_json j;
        j["clipboard"] = m_driver.Clipboard();
        m_out << Print(j) << '\n';
    }
    void PrintFileResult(std::string_view done, const std::string& path, const std::string& error) {
        nlohmann::ordered_json j;
        // An empty message stands for success; the key is then the word passed in and the value is
        // the path.
        if (error.empty()) {
            j[std::string(done)] = path;
        } else {
            j["error"] = error;
        }
        m_out << Print(j) << '\n';
    }

    // A command that asks the user for a file, run from its menu item with path as the
    // user's answer: "" when done, else the message the user is shown (the last one).
    std::string WithFile(int command, const std::string& path) {
        // Turns "did not run" into an ordinary message, so it is printed like any other failure
        // and the script goes on.
        const std::optional<std::string> message = WithFileIfOffered(command, path);
        return message ? *message : "the command is not in the menu";
    }
    std::optional<std::string> WithFileIfOffered(int command, const std::string& path) {
        (void)m_driver.TakeMessages();
        // The answer has to be in place before the command runs, because the command asks for it
        // on the way.
        m_driver.AnswerFile(path);
        const bool ran = m_driver.Command(command);
        // Takes back an answer that was not used; otherwise the next command that asks for a file
        // would get this path.
        m_driver.AnswerFile(std::nullopt);
        const std::vector<std::string> messages = m_driver.TakeMessages();
        // Tested only after the messages are taken, so none is left over for a later line. The
        // result has three forms: none when the command did not run, empty when it succeeded, or
        // else the last message.
        if (!ran) return std::nullopt;
        return messages.empty() ? std::string() : messages.back();
    }

    // The disk planner, opened from the command menu where it is not open yet.
    void OpenPlanner() {
        // The row count's control stands for the whole planner. It is tested again after the
        // command, so its fields can be used once this returns.
        if (!m_driver.Exists(IDC_PLAN_ROWS)) m_driver.Command(IDM_DISK_PLANNER);
        if (!m_driver.Exists(IDC_PLAN_ROWS)) throw ScriptError("the disk planner does not open");
    }

    // A field's whole number as it reads; -1 while it holds none (being typed).
    static int WholeNumber(const std::string& field) {
        // The number must fill the field: "12" gives 12, while "12a", an empty field or a number
        // too large gives -1. A minus sign is accepted, which the comparison's change of rows
        // needs.
        int n = -1;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
        return error == std::errc() && end == field.data() + field.size() ? n : -1;
    }

    // The planner's layout as its list shows it, as the script writes it.
    std::optional<std::string> LayoutWord() {
        const int layout = m_driver.State(IDC_PLAN_LAYOUT).sel;
        // No selection is -1; the upper test keeps the index within the table of words.
        if (layout < 0 || layout >= kDiskLayouts) return std::nullopt;
        return std::string(kLayoutWords[static_cast<std::size_t>(layout)]);
    }

    // The planner as its controls show it.
    PlannerSnapshot ReadPlanner() {
        OpenPlanner();
        const auto text = [this](int id) { return AsPoint(m_driver.State(id).text); };
        PlannerSnapshot p;
        p.rows = std::stoi(text(IDC_PLAN_ROWS));
        p.mbPerHour = text(IDC_PLAN_MB_PER_HOUR);
        p.gbPerDay = text(IDC_PLAN_GB_PER_DAY);
        p.mbitPerSecond = text(IDC_PLAN_MBIT_PER_SECOND);
        p.targetDays = WholeNumber(text(IDC_PLAN_TARGET));
        p.targetTB = text(IDC_PLAN_TARGET_TB);
        p.bays = WholeNumber(text(IDC_PLAN_BAYS));
        p.layout = LayoutWord();
        p.spares = WholeNumber(text(IDC_PLAN_SPARES));
        for (const auto& shown : m_driver.State(IDC_PLAN_DISKS).rows) {
            const std::vector<std::string> row = AsPoints(shown);
            // Checked before the cells are picked by column number below.
            if (row.size() < kPlannerColumns.size())
                throw ScriptError("the disk list lacks columns");
            // The last column holds the notes, where the marks for reaching the target, being used
            // and being the smallest are written.
            const PlannerMarks marks = ReadPlannerNotes(row.back());
            const std::string& usable = row[kPlannerUsableColumn];
            // The values are given by position, so their order must follow the members of Disk.
            p.disks.push_back({row[0], row[1], row[2], marks.reaches, marks.used,
                               ReadPlannerCount(row[kPlannerCountColumn]),
                               usable.empty() ? std::nullopt : std::optional(usable)});
            // The smallest disk that reaches the target is found by its mark in the list; it is
            // not worked out again here.
            if (marks.smallest) p.smallestReaching = row[0];
        }
        return p;
    }
    // The comparison as its window shows it; null while none is open.
    nlohmann::ordered_json ReadComparison() {
        using Json = nlohmann::ordered_json;
        Json line;
        // The totals list stands for the whole window. Unlike the planner, the comparison is not
        // opened just to be read.
        if (!m_driver.Exists(IDC_CMP_TOTALS)) {
            line["compare"] = nullptr;
            return line;
        }
        const auto rowsOf = [this](int id, std::size_t columns) {
            std::vector<std::vector<std::string>> rows = m_driver.State(id).rows;
            // Each row gets its decimal points and is checked for width here, so the code below
            // can pick cells by number.
            for (auto& row : rows) {
                row = AsPoints(std::move(row));
                if (row.size() < columns) throw ScriptError("a comparison list lacks columns");
            }
            return rows;
        };
        const auto totals = rowsOf(IDC_CMP_TOTALS, kCompareTotalsColumns.size());
        // The figures are picked by row number, 0 to 6, so a table with another number of rows is
        // refused and not misread.
        if (totals.size() != kCompareTotalsRows.size()) {
            throw ScriptError("the comparison's totals lack rows");
        }
        const auto orNull = [](const std::string& cell, std::string_view none) {
            return cell == none || cell.empty() ? Json() : Json(cell);
        };
        // Column 0 is the row's heading, so c is 1 for the first plan and 2 for the second; column
        // 3 holds the change.
        const auto side = [&](std::size_t c) {
            Json j;
            j["rows"] = WholeNumber(totals[0][c]);
            j["mb_per_hour"] = totals[1][c];
            j["gb_per_day"] = totals[2][c];
            j["mbit_per_s"] = totals[3][c];
            j["target_tb"] = totals[4][c];
            // When the cell says that there is no disk, used is null and the row with its days is
            // not read.
            if (totals[5][c] == kCompareNoDisk) {
                j["used"] = nullptr;
            } else {
                Json used;
                used["size"] = totals[5][c];
                used["days"] = totals[6][c];
                j["used"] = std::move(used);
            }
            return j;
        };
        Json j;
        j["target_days"] = WholeNumber(m_driver.State(IDC_CMP_TARGET).text);
        j["a"] = side(1);
        j["b"] = side(2);
        Json change;
        // from_chars takes a minus sign but no plus, so "+3" loses its sign and gives 3, while
        // "-2" is read as it stands.
        const std::string& rowsChange = totals[0][3];
        change["rows"] =
            WholeNumber(rowsChange.starts_with('+') ? rowsChange.substr(1) : rowsChange);
        change["mb_per_hour"] = totals[1][3];
        change["gb_per_day"] = totals[2][3];
        change["mbit_per_s"] = totals[3][3];
        change["target_tb"] = totals[4][3];
        j["change"] = std::move(change);
        Json channels = Json::array();
        for (const auto& row : rowsOf(IDC_CMP_CHANNELS, kCompareChannelColumns.size())) {
            // The channel's number is read out of the heading shown, so a row can be recognised
            // even if other channels are left out.
            const std::optional<int> channel = ReadCompareChannelName(row[0]);
            if (!channel) throw ScriptError("a comparison row names no channel");
            Json ch;
            ch["channel"] = *channel;
            // A channel that a plan does not count is printed as null, which keeps it apart from a
            // counted one with a figure of zero.
            ch["a"] = orNull(row[1], kCompareNotCounted);
            ch["b"] = orNull(row[2], kCompareNotCounted);
            ch["change"] = orNull(row[3], "");
            channels.push_back(std::move(ch));
        }
        j["channels"] = std::move(channels);
        Json disks = Json::array();
        for (const auto& row : rowsOf(IDC_CMP_DISKS, kCompareDiskColumns.size())) {
            Json d;
            // These cells are passed on as texts, as the list shows them.
            d["size"] = row[0];
            d["a_days"] = row[1];
            d["b_days"] = row[2];
            d["change"] = row[3];
            disks.push_back(std::move(d));
        }
        j["disks"] = std::move(disks);
        line["compare"] = std::move(j);
        return line;
    }

    // A control of a window that has not been opened yet is unknown, so a script must open the
    // window before it names one.
    int ParseId(std::string_view word) {
        const int id = ParseNumber(word, "control identifier");
        if (!m_driver.Exists(id)) throw ScriptError("unknown control " + std::to_string(id));
        return id;
    }

    // Sorts results by weight: a request that cannot be right throws and ends the script, while a
    // hidden or disabled control gives a warning and leaves the exit code alone.
    void Report(ActionResult a, int id, std::size_t lineNo) {
        switch (a) {
        case ActionResult::Done:
            return;
        case ActionResult::UnknownControl:
            throw ScriptError("unknown control " + std::to_string(id));
        case ActionResult::WrongKind:
            throw ScriptError("control " + std::to_string(id) + " does not take this action");
        case ActionResult::BadIndex:
            throw ScriptError("list index out of range for control " + std::to_string(id));
        case ActionResult::Hidden:
        case ActionResult::Disabled:
            m_err << "line " << lineNo << ": control " << id << " is "
                  << (a == ActionResult::Hidden ? "hidden" : "disabled") << "; action ignored\n";
            return;
        }
    }

    std::ostream& m_out;
    std::ostream& m_err;
    Driver& m_driver;
    // Set by Close or Answer once the window has gone; the session asks for it before each further
    // command.
    bool m_closed = false;
};

// Every line a script may hold.
const std::array<Runner::Line, 39> Runner::kLines = {{
    {"click", &Runner::Click},       {"select", &Runner::Select},
    {"type", &Runner::Type},         {"key", &Runner::Key},
    {"keys", &Runner::Keys},         {"wheel", &Runner::Wheel},
    {"close", &Runner::Close},       {"state", &Runner::State},
    {"dump", &Runner::Dump},         {"dialog", &Runner::Dialog},
    {"copy", &Runner::Copy},         {"clipboard", &Runner::Clipboard},
    {"menu", &Runner::Menu},         {"planner", &Runner::Planner},
    {"target", &Runner::Target},     {"bays", &Runner::Bays},
    {"site", &Runner::Site},         {"prepared", &Runner::Prepared},
    {"customer", &Runner::Customer}, {"save", &Runner::Save},
    {"open", &Runner::Open},         {"export", &Runner::Export},
    {"print", &Runner::PrintPages},  {"link", &Runner::Link},
    {"keep", &Runner::Keep},         {"compare", &Runner::Compare},
    {"name", &Runner::Name},         {"record", &Runner::Record},
    {"retain", &Runner::Retain},     {"cameras", &Runner::Cameras},
    {"layout", &Runner::Layout},     {"spares", &Runner::Spares},
    {"use", &Runner::Use},           {"installed", &Runner::Installed},
    {"measured", &Runner::Measured}, {"check", &Runner::Check},
    {"menus", &Runner::Menus},       {"answer", &Runner::Answer},
    {"paper", &Runner::Paper},
}};

// A script read and run one line at a time.
class Session {
  public:
    Session(std::istream& in, std::ostream& out, std::ostream& err, Driver& driver)
        : m_in(in), m_out(out), m_err(err), m_runner(out, err, driver) {}

    // Runs the next line that does something; false once the script has ended (or a
    // malformed line has ended it).
    bool Step() {
        // Loops over lines that do nothing, so one call runs at most one command. Once m_done is
        // set, later calls return false at once.
        while (!m_done) {
            std::string line;
            if (!ReadLine(line)) {
                m_done = true;
                break;
            }
            // Blank and comment lines count too, so the numbers in messages match the script as it
            // was written.
            ++m_lineNo;
            try {
                // Tested first, because the text of such a line was cut at the limit and must not
                // be run or taken for a comment.
                if (m_tooLong) {
                    throw ScriptError("line longer than " + std::to_string(kMaxLineBytes) +
                                      " bytes");
                }
                if (!line.empty() && line.back() == '\r') line.pop_back(); // CR LF ends
                // A comment needs its # in the first column; after a blank it would be an unknown
                // command.
                if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
                    continue;
                // Comes after the comment test, so bytes in a comment are not checked.
                if (!dk::IsValidUtf8(line)) throw ScriptError("line is not valid UTF-8");
                if (line.find('\0') != std::string::npos)
                    throw ScriptError("line holds a NUL byte");
                // Blank lines and comments are skipped above, so they may still follow a close.
                if (m_runner.Closed())
                    throw ScriptError("the window is closed; nothing may follow 'close'");
                m_runner.Execute(line, m_lineNo);
                return true;
            } catch (const ScriptError& e) {
                // Results so far are written out first, so that they stand before the message when
                // both streams go to one place.
                m_out.flush();
                m_err << "line " << m_lineNo << ": " << e.Reason() << '\n';
                // Only a malformed line gives 2; warnings leave it at 0.
                m_exitCode = 2;
                m_done = true;
            }
        }
        return false;
    }
    [[nodiscard]] int ExitCode() const { return m_exitCode; }

  private:
    // One line, refusing lines longer than any script needs; false at the end.
    bool ReadLine(std::string& line) {
        // Tells the end of the input from an empty line: a bare line feed sets it, and so does a
        // last line without one.
        bool gotAny = false;
        m_tooLong = false;
        for (int ch = m_in.get(); ch != std::char_traits<char>::eof(); ch = m_in.get()) {
            gotAny = true;
            if (ch == '\n') break;
            // The rest of a long line is read and dropped, so memory stays bounded and the next
            // read starts on a new line.
            if (line.size() >= kMaxLineBytes) {
                m_tooLong = true;
                continue;
            }
            line.push_back(static_cast<char>(ch));
        }
        return gotAny;
    }

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
    Runner m_runner;
    std::size_t m_lineNo = 0;
    bool m_tooLong = false;
    bool m_done = false;
    int m_exitCode = 0;
};

} // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err, Driver& driver) {
    Session session(in, out, err, driver);
    // Gives the driver a way to run the next line itself. Both callers share the one session, so
    // lines are still taken in order and none is run twice.
    driver.SetStepper([&session] { return session.Step(); });
    while (session.Step()) {
    }
    // The function refers to the local session, so the driver must not keep it after this returns.
    driver.SetStepper({});
    return session.ExitCode();
}

// Takes the place of the dialog's modal loop: the script runs to its end here, and the driver
// lives only as long as this call.
void ScriptHost::RunModalLoop(dk::CDialog& dialog) {
    const std::unique_ptr<Driver> driver = m_make(dialog);
    if (driver == nullptr) {
        std::cerr << "rpc-drive: the window could not be created\n";
        // 1 means that no driver could be made and the script was not read; RunScript uses 2 for a
        // malformed line.
        m_exitCode = 1;
        return;
    }
    m_exitCode = RunScript(std::cin, std::cout, std::cerr, *driver);
}

} // namespace rpc::drive
