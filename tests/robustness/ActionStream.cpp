/*
 * Drives the main dialog with user actions drawn from a byte stream and checks after each action
 * that the dialog still agrees with itself. A step removes the old report file, performs one
 * action, works out whether it pressed CALCULATE and whether a report is due, and passes both
 * answers to the checks. After a press, the checks compute the estimate again from the controls
 * and compare it with the texts shown. The report file lies in the current directory, so two runs
 * that share a directory would disturb each other.
 */
#include "ActionStream.h"

#include "Estimate.h"
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace rpc::robust {

namespace {

// Texts a user might type into the disk size, besides arbitrary bytes.
constexpr const char* kTypedSamples[] = {
    "500", "-7391",       "  -7391 GB",       "12abc", "", "+8",
    "-0",  "99999999999", "\xD9\xA1\xD9\xA2", "4000"};

// Returns the ids in the order of the window's controls. PerformOne indexes this list with a byte,
// so a change in that order changes which actions a given input stands for.
std::vector<int> Candidates(const dk::Window& w, bool lists) {
    std::vector<int> ids;
    for (const auto& c : w.Controls()) {
        // PerformOne addresses controls by id, so one without an id cannot be acted on.
        if (c.Id() == dk::kNoId || !c.visible || !c.enabled) continue;
        const bool isList = c.Kind() == dk::ControlKind::ComboBox;
        const bool isButton = c.Kind() == dk::ControlKind::PushButton ||
                              c.Kind() == dk::ControlKind::CheckBox ||
                              c.Kind() == dk::ControlKind::RadioButton;
        if ((lists && isList) || (!lists && isButton)) ids.push_back(c.Id());
    }
    return ids;
}

// Accepts a number with two decimals followed by the suffix, at least five characters long before
// it. "12.50" and " 3.78" pass; "3.78" has four characters and fails, since a single leading digit
// needs its pad blank.
bool IsFixed2(std::string_view text, std::string_view suffix) {
    if (text.size() < 5 + suffix.size() || !text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    const auto dot = text.find('.');
    // The point and two characters after it make 3: in "12.50" the size is 5 and the point is at
    // 2.
    if (dot == std::string_view::npos || text.size() - dot != 3) return false;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i > 1 || i == dot) return false; // at most one pad blank, at least one digit
    // Only the first point is exempt, so a second one fails here as a character that is no digit.
    for (std::size_t k = i; k < text.size(); ++k) {
        if (k != dot && (text[k] < '0' || text[k] > '9')) return false;
    }
    return true;
}

std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    // Keeps an absent file apart from an empty one; either then differs from a report text that is
    // not empty.
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// The first byte chooses the kind of action by its remainder modulo 8: three values pick from a
// list, three click a button, one types and one presses a key. Later bytes choose the control and
// the value. A true result may also mean that nothing was done, as with an empty list or a
// disabled size field, so the run goes on.
bool PerformOne(CRPCDlg& dlg, ByteSource& bytes, ActionCounts& counts) {
    dk::Window& w = dlg.GetWindow();
    const std::uint8_t op = bytes.Next();
    switch (op % 8) {
    case 0:
    case 1:
    case 2: {
        const auto ids = Candidates(w, true);
        if (ids.empty()) return false;
        const int id = ids[bytes.Next() % ids.size()];
        const int count = w.GetCount(id);
        // An empty list has nothing to pick, and the remainder below would divide by zero.
        if (count == 0) return true;
        w.UserPick(id, bytes.Next() % count);
        ++counts.picks;
        return true;
    }
    case 3:
    case 4:
    case 5: {
        const auto ids = Candidates(w, false);
        if (ids.empty()) return false;
        const int id = ids[bytes.Next() % ids.size()];
        w.UserClick(id);
        ++counts.clicks;
        return true;
    }
    case 6: {
        if (!w.IsVisible(IDC_HDD_SIZE_EDIT) || !w.IsEnabled(IDC_HDD_SIZE_EDIT)) return true;
        std::string text;
        const std::uint8_t how = bytes.Next();
        if (how < 128) {
            // There are ten samples, so a byte of 23 takes index 3, "12abc".
            text = kTypedSamples[how % std::size(kTypedSamples)];
        } else {
            const std::size_t length = bytes.Next() % 40;
            for (std::size_t i = 0; i < length; ++i) {
                // The remainder runs from 0 to 126, so the characters run from 1 to 127.
                const auto b = static_cast<char>(bytes.Next() % 0x7F + 1); // ASCII, no NUL
                text.push_back(b);
            }
        }
        w.UserType(IDC_HDD_SIZE_EDIT, text);
        ++counts.types;
        return true;
    }
    default:
        // The low three bits are all set here, so a higher bit chooses the key: 7 presses Escape
        // and 23 presses Return.
        dlg.UserKey(op & 0x10U ? dk::VK_RETURN : dk::VK_ESCAPE);
        ++counts.keys;
        return true;
    }
}

// Returns at the first rule that fails. The channel count is checked early because the later loops
// use it as their bound.
std::string CheckInvariants(const CRPCDlg& dlg, bool pressed, bool reportExpected) {
    const dk::Window& w = dlg.GetWindow();
    if (!dlg.IsOpen()) return "the dialog closed";
    const int count = dlg.m_nChannelCount;
    if (count != 4 && count != 8 && count != 16) return "channel count " + std::to_string(count);
    const int radio = count == 4 ? IDC_RADIO_4CH : count == 8 ? IDC_RADIO_8CH : IDC_RADIO_16CH;
    for (const int id : {IDC_RADIO_4CH, IDC_RADIO_8CH, IDC_RADIO_16CH}) {
        // Both sides are compared as booleans, so this fails when the right button is unchecked as
        // well as when a wrong one is checked.
        if ((w.GetCheck(id) == dk::BST_CHECKED) != (id == radio)) {
            return "radio " + std::to_string(id) + " disagrees with the channel count";
        }
    }
    auto validSel = [&](int id) {
        const int sel = w.GetCurSel(id);
        return sel >= 0 && sel < w.GetCount(id);
    };
    for (int k = 0; k <= kChannelRows; ++k) {
        // Rows beyond the channel count are skipped. The last value of k is the ALL row, which is
        // checked whatever the count is.
        if (k < kChannelRows && k >= count) continue;
        for (const int base :
             {IDC_CAMERA_TYPE_BASE, IDC_QUALITY_BASE, IDC_FRAME_RATE_BASE, IDC_AUDIO_BASE}) {
            if (!validSel(base + k))
                return "row " + std::to_string(k) + " list " + std::to_string(base + k);
        }
        // A resolution may be left empty by the ALL row's copy by index, never out of range.
        if (w.GetCurSel(IDC_RESOLUTION_BASE + k) >= w.GetCount(IDC_RESOLUTION_BASE + k)) {
            return "resolution of row " + std::to_string(k);
        }
    }
    // Runs over every row, including those beyond the channel count: their texts may be empty, but
    // must be well formed if present.
    for (int i = 0; i < kChannelRows; ++i) {
        const std::string hour = w.Text(IDC_DATA_HOUR_BASE + i);
        const std::string day = w.Text(IDC_DATA_DAY_BASE + i);
        if (!hour.empty() && hour != "Not support" && !IsFixed2(hour, "")) return "1900+i: " + hour;
        if (!day.empty() && !IsFixed2(day, "")) return "2000+i: " + day;
    }
    const std::pair<int, const char*> totals[] = {{IDC_TOTAL_HOUR, ""},
                                                  {IDC_TOTAL_DAY, ""},
                                                  {IDC_HDD_HOURS, " Hour"},
                                                  {IDC_HDD_DAYS, " Day"}};
    for (const auto& [id, suffix] : totals) {
        const std::string text = w.Text(id);
        if (!text.empty() && !IsFixed2(text, suffix)) return std::to_string(id) + ": " + text;
    }
    if (pressed) {
        // The press must show exactly the estimate of the rows' indices.
        EstimateInput in;
        in.channelCount = count;
        for (int i = 0; i < count; ++i) {
            auto& row = in.rows[static_cast<std::size_t>(i)];
            row.enabled = w.GetCheck(IDC_ENABLE_BASE + i) == dk::BST_CHECKED;
            row.cameraType = w.GetCurSel(IDC_CAMERA_TYPE_BASE + i);
            row.qualityIndex = w.GetCurSel(IDC_QUALITY_BASE + i);
            row.frameRateIndex = w.GetCurSel(IDC_FRAME_RATE_BASE + i);
            row.audioIndex = w.GetCurSel(IDC_AUDIO_BASE + i);
        }
        in.sscOn = w.GetCheck(IDC_SSC_ON) == dk::BST_CHECKED;
        if (in.sscOn != (dlg.m_bSscOn != 0)) return "m_bSscOn disagrees with the box";
        // PerformAndCheck reads the same button the other way round: unchecked means that the
        // typed size counts.
        in.sizeFromList = w.GetCheck(IDC_RADIO_HDD_LIST) != dk::BST_UNCHECKED;
        const std::string listText = w.Text(IDC_HDD_SIZE_LIST);
        // Cut to the same length as in PerformAndCheck, so that the estimate and the expected
        // report come from the same text.
        const std::string typedText =
            dk::TruncateToBuffer(w.Text(IDC_HDD_SIZE_EDIT), CRPCDlg::kTypedSizeBuffer);
        in.listText = listText;
        in.typedText = typedText;
        const EstimateResult r = ComputeEstimate(in);
        for (int i = 0; i < count; ++i) {
            const auto& row = r.rows[static_cast<std::size_t>(i)];
            // A row that the estimate did not evaluate has no result to compare; its texts have
            // only passed the format check above.
            if (row.evaluated && (w.Text(IDC_DATA_HOUR_BASE + i) != row.perHour ||
                                  w.Text(IDC_DATA_DAY_BASE + i) != row.perDay)) {
                return "row " + std::to_string(i) + " differs from the estimate";
            }
        }
        if (w.Text(IDC_TOTAL_HOUR) != r.totalPerHour || w.Text(IDC_TOTAL_DAY) != r.totalPerDay ||
            w.Text(IDC_HDD_USED) != r.hddSize || w.Text(IDC_HDD_HOURS) != r.hoursToFull ||
            w.Text(IDC_HDD_DAYS) != r.daysToFull) {
            return "totals differ from the estimate";
        }
        // The two answers are reached separately: one by ComputeEstimate, the other by
        // PerformAndCheck from the button and the typed text.
        if (r.reportRequested != reportExpected) return "report request differs";
        // PerformAndCheck removed the file before the action, so a matching file cannot be left
        // over from an earlier press.
        if (reportExpected && ReadFile(kReportFileName) != BitrateReportText(count)) {
            return "the report file differs from the table";
        }
    }
    return {};
}

StepResult PerformAndCheck(CRPCDlg& dlg, ByteSource& bytes, ActionCounts& counts) {
    StepResult result;
    // Taken before the action: a higher count afterwards tells a click from a key or a pick that
    // left the focus on CALCULATE.
    const std::size_t clicksBefore = counts.clicks;
    std::remove(kReportFileName);
    result.performed = PerformOne(dlg, bytes, counts);
    const dk::Window& w = dlg.GetWindow();
    // Every click focuses its control, so a click that leaves CALCULATE focused pressed it.
    const bool pressed = counts.clicks != clicksBefore && w.Focus() == IDC_CALCULATE;
    bool report = false;
    if (pressed) {
        ++counts.calculations;
        const std::string typed =
            dk::TruncateToBuffer(w.Text(IDC_HDD_SIZE_EDIT), CRPCDlg::kTypedSizeBuffer);
        // A report is due when the size comes from the typed text and that text reads as the
        // trigger code.
        report = w.GetCheck(IDC_RADIO_HDD_LIST) == dk::BST_UNCHECKED &&
                 ReadTypedInteger(typed) == ReportTriggerCode;
        if (report) ++counts.reports;
    }
    result.broken = CheckInvariants(dlg, pressed, report);
    return result;
}

} // namespace rpc::robust
