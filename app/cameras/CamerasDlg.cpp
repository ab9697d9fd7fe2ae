/*
 * Edits the calculator's camera setups in a grid of rows and shows them back with their figures.
 * An edit enters at Dispatch, which turns the control's id into a row; the handler parses the
 * field and ChangeRows hands the owner a changed copy of the setups. Refresh then fills the rows
 * again from the owner, as the window stores no setup itself. ShowRow leaves alone a field whose
 * typed text is not yet a valid number, and ShowRange explains such a text until it becomes valid
 * or is settled.
 */
#include "CamerasDlg.h"

#include "CamerasText.h"
#include "RPCDlg.h"
#include "res/Template105.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rpc {

namespace {

using dk::Event;

// A number as typed (digits only) within its range.
std::optional<int> Parse(const std::string& text, int min, int max) {
    // std::from_chars stops at the first character that cannot belong to the number, so "12a" is
    // refused because the end is not reached. A number too large for int sets error. Nothing is
    // clamped: a value outside min to max gives nullopt as well.
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    if (text.empty() || error != std::errc() || at != end || n < min || n > max) {
        return std::nullopt;
    }
    return n;
}

// Both ends belong to the range.
struct Range {
    int min;
    int max;
};
// One field serves two units: hours for Schedule, a percentage for Motion. Continuous gets the
// percentage range too, but ShowRow keeps its field empty and disabled.
Range NumberRange(RecordMode mode) {
    return mode == RecordMode::Schedule ? Range{kMinScheduleHours, kMaxScheduleHours}
                                        : Range{kMinMotionPercent, kMaxMotionPercent};
}

// Takes any int, since callers pass the difference of two control ids, which may be negative or
// far beyond the last row.
bool IsRow(int row) {
    return (row >= 0 && row < kChannelRows) || row == kAllRow;
}

} // namespace

CCamerasDlg::CCamerasDlg(CRPCDlg& owner) : CBesideDlg(Template105(), owner) {}

// The window goes while the object is still a CCamerasDlg; in the base class's destructor a
// virtual call would no longer reach this class's overrides.
CCamerasDlg::~CCamerasDlg() {
    DestroyWindow();
}

dk::BOOL CCamerasDlg::OnInitDialog() {
    dk::CDialog::OnInitDialog();
    dk::Window& w = GetWindow();
    for (int row = 0; row <= kAllRow; ++row) {
        if (row < kChannelRows) w.SetLimitText(IDC_CAM_NAME_BASE + row, kMaxCameraNameCharacters);
        // Entries go in by the order of kRecordModeWords, so a list index can be cast to
        // RecordMode and back. Sorting or reordering them would change what a selection means.
        for (const std::string_view mode : kRecordModeWords)
            w.AddString(IDC_CAM_MODE_BASE + row, std::string(dk::TrC("recording", mode)));
        // Only a starting range: ShowRow sets it again once the row's mode calls for a number.
        w.SetRange(IDC_CAM_NUMBER_BASE + row, kMinMotionPercent, kMaxMotionPercent);
        w.SetRange(IDC_CAM_KEPT_BASE + row, kMinKeptDays, kMaxKeptDays);
    }
    Refresh();
    FollowOwner();
    return dk::TRUE;
}

// The ALL row shows what every channel of the count shares, and nothing where they
// differ.
void CCamerasDlg::ShowRow(int row) {
    dk::Window& w = GetWindow();
    const CameraSetups& cameras = m_owner.Cameras();
    // Empty means that no channel has been read yet. For kept there are two levels: the outer one
    // says whether a channel was read, the inner one whether that channel has days of its own.
    std::optional<RecordMode> mode;
    std::optional<int> number;
    std::optional<std::optional<int>> kept;
    bool sameMode = true;
    bool sameNumber = true;
    bool sameKept = true;
    const int first = row == kAllRow ? 0 : row;
    const int last = row == kAllRow ? m_owner.m_nChannelCount - 1 : row;
    for (int i = first; i <= last; ++i) {
        const CameraRecording& r = cameras[static_cast<std::size_t>(i)].recording;
        // With mixed modes this may find 12 hours equal to 12 percent. That has no effect, because
        // the number is shown only when sameMode holds as well.
        const int n = r.mode == RecordMode::Schedule ? r.hours : r.percent;
        // Each channel is compared with the one before it, which is enough because a flag once
        // cleared stays cleared: 30, 30, 50 clears sameNumber at the third.
        if (mode && *mode != r.mode) sameMode = false;
        if (number && *number != n) sameNumber = false;
        if (kept && *kept != r.keptDays) sameKept = false;
        mode = r.mode;
        number = n;
        kept = r.keptDays;
    }
    const int modeId = IDC_CAM_MODE_BASE + row;
    const int numberId = IDC_CAM_NUMBER_BASE + row;
    const int keptId = IDC_CAM_KEPT_BASE + row;
    w.SetCurSel(modeId, sameMode && mode ? static_cast<int>(*mode) : dk::CB_ERR);
    // True only when one mode is shared and that mode takes a number; it guards the uses of *mode
    // and *number below.
    const bool counts = sameMode && mode && *mode != RecordMode::Continuous;
    // A field being typed into keeps what is typed while it is no number in range.
    const auto typing = [&w](int id, int min, int max) {
        const std::string& text = w.Text(id);
        return w.Focus() == id && !text.empty() && !Parse(text, min, max);
    };
    // With mixed modes this is the range of the last channel read, but counts is then false and
    // the range goes unused.
    const Range range = NumberRange(mode.value_or(RecordMode::Motion));
    // A row without a number is cleared even in the middle of typing. Otherwise the text is
    // replaced unless it is an unfinished entry in the focused field.
    if (!counts || !typing(numberId, range.min, range.max)) {
        w.SetText(numberId, counts && sameNumber ? std::to_string(*number) : std::string());
    }
    w.Enable(numberId, counts);
    w.SetText(
        IDC_CAM_UNIT_BASE + row,
        !counts ? std::string()
                : std::string(*mode == RecordMode::Motion ? kMotionShort : dk::Tr(kScheduleShort)));
    if (counts) w.SetRange(numberId, range.min, range.max);
    if (!typing(keptId, kMinKeptDays, kMaxKeptDays)) {
        // An empty field stands both for channels that differ and for a shared lack of own days,
        // where the planner's target applies.
        w.SetText(keptId, sameKept && kept && *kept ? std::to_string(**kept) : std::string());
    }
    if (row != kAllRow) {
        w.SetText(IDC_CAM_NAME_BASE + row, cameras[static_cast<std::size_t>(row)].name);
    }
}

// Looks only at the field with the focus. Subtracting a column's first id from the focused id
// gives the row, and IsRow tells whether that column is meant. An empty or valid text clears the
// hint.
void CCamerasDlg::ShowRange() {
    dk::Window& w = GetWindow();
    std::string hint;
    const int focus = w.Focus();
    const int numberRow = focus - IDC_CAM_NUMBER_BASE;
    const int keptRow = focus - IDC_CAM_KEPT_BASE;
    if (IsRow(numberRow)) {
        const int sel = w.GetCurSel(IDC_CAM_MODE_BASE + numberRow);
        // The ALL row has no selection when its channels differ; max turns that negative index
        // into 0, so the cast stays within RecordMode.
        const Range range = NumberRange(static_cast<RecordMode>(std::max(sel, 0)));
        const std::string& text = w.Text(focus);
        if (!text.empty() && !Parse(text, range.min, range.max)) {
            hint = CameraRangeHint(numberRow, range.min, range.max);
        }
    } else if (IsRow(keptRow)) {
        const std::string& text = w.Text(focus);
        if (!text.empty() && !Parse(text, kMinKeptDays, kMaxKeptDays)) {
            hint = CameraRangeHint(keptRow, kMinKeptDays, kMaxKeptDays);
        }
    }
    w.SetText(IDC_CAM_RANGE, hint);
}

void CCamerasDlg::Refresh() {
    if (!HasWindow() || !m_owner.HasWindow()) return;
    dk::Window& w = GetWindow();
    const dk::Window::Batch batch(w);
    const int count = m_owner.m_nChannelCount;
    for (int row = 0; row < kChannelRows; ++row) {
        const bool shown = row < count;
        for (const int base :
             {IDC_CAM_LABEL_BASE, IDC_CAM_NAME_BASE, IDC_CAM_MODE_BASE, IDC_CAM_NUMBER_BASE,
              IDC_CAM_UNIT_BASE, IDC_CAM_KEPT_BASE, IDC_CAM_DAY_BASE, IDC_CAM_RECORDED_BASE}) {
            w.Show(base + row, shown);
        }
        if (shown) ShowRow(row);
    }
    // The ALL row is filled whatever the count, and after a change to any channel, since its
    // shared values may have changed with it.
    ShowRow(kAllRow);
    // The figures and totals, as the window's report gives them; a channel not counted
    // (no figures) greyed.
    const dk::Report report = CamerasReport(m_owner);
    Show(report);
    const auto& rows = std::get<dk::ReportTable>(report.parts.front()).rows;
    // The report's last row holds the totals, so the test on row + 1 keeps it from being taken for
    // a channel: 4 channels give 5 rows, and row runs from 0 to 3.
    for (int row = 0; row < count && static_cast<std::size_t>(row) + 1 < rows.size(); ++row) {
        const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)].cells;
        w.SetText(IDC_CAM_DAY_BASE + row, cells[kDayColumn]);
        w.SetText(IDC_CAM_RECORDED_BASE + row, cells[kRecordedColumn]);
        w.Enable(IDC_CAM_LABEL_BASE + row, !cells[kDayColumn].empty());
    }
    w.SetText(IDC_CAM_TOTAL_DAY, rows.back().cells[kDayColumn]);
    w.SetText(IDC_CAM_TOTAL_RECORDED, rows.back().cells[kRecordedColumn]);
    ShowRange();
}

// Applies change to a copy and hands over the whole set, so the owner takes all of it or, if one
// camera is invalid, none. Refresh runs only when something differed and was accepted.
template <class Change> void CCamerasDlg::ChangeRows(int row, Change change) {
    CameraSetups cameras = m_owner.Cameras();
    const int first = row == kAllRow ? 0 : row;
    const int last = row == kAllRow ? m_owner.m_nChannelCount - 1 : row;
    for (int i = first; i <= last; ++i)
        change(cameras[static_cast<std::size_t>(i)]);
    if (cameras != m_owner.Cameras() && m_owner.SetCameras(cameras)) Refresh();
}

void CCamerasDlg::OnNameChange(int row) {
    if (row < 0 || row >= kChannelRows) return;
    CameraSetup camera = m_owner.Cameras()[static_cast<std::size_t>(row)];
    camera.name = GetWindow().Text(IDC_CAM_NAME_BASE + row);
    // A name that is too long is refused here, and the SetText below then puts the stored name
    // back in the field.
    m_owner.SetCamera(row, camera);
    // A name keeps no control characters: the field shows what it keeps.
    GetWindow().SetText(IDC_CAM_NAME_BASE + row,
                        m_owner.Cameras()[static_cast<std::size_t>(row)].name);
}

void CCamerasDlg::OnModeChange(int row) {
    const int sel = GetWindow().GetCurSel(IDC_CAM_MODE_BASE + row);
    if (sel < 0 || sel >= static_cast<int>(kRecordModeWords.size())) return;
    ChangeRows(row, [sel](CameraSetup& c) { c.recording.mode = static_cast<RecordMode>(sel); });
    // ChangeRows refreshes only after a real change; this call also covers choosing the mode
    // already in force.
    Refresh();
}

void CCamerasDlg::OnNumberChange(int row) {
    dk::Window& w = GetWindow();
    const int sel = w.GetCurSel(IDC_CAM_MODE_BASE + row);
    // Index 0 is Continuous and a negative index is no selection; neither has a number to store.
    if (sel <= 0) return;
    const auto mode = static_cast<RecordMode>(sel);
    const Range range = NumberRange(mode);
    if (const auto n = Parse(w.Text(IDC_CAM_NUMBER_BASE + row), range.min, range.max)) {
        // The mode is stored with the number, so 30 typed in the ALL row under Motion leaves every
        // channel of the count at Motion 30. The other mode's number is untouched and returns when
        // that mode is chosen again.
        ChangeRows(row, [mode, n](CameraSetup& c) {
            c.recording.mode = mode;
            (mode == RecordMode::Motion ? c.recording.percent : c.recording.hours) = *n;
        });
    }
    ShowRange();
}

void CCamerasDlg::OnKeptChange(int row) {
    const std::string& text = GetWindow().Text(IDC_CAM_KEPT_BASE + row);
    // Empty is a value here, not an unfinished entry: it removes the channel's own days. A text
    // that is no number in range changes nothing.
    if (text.empty()) {
        ChangeRows(row, [](CameraSetup& c) { c.recording.keptDays.reset(); });
    } else if (const auto n = Parse(text, kMinKeptDays, kMaxKeptDays)) {
        ChangeRows(row, [n](CameraSetup& c) { c.recording.keptDays = *n; });
    }
    ShowRange();
}

void CCamerasDlg::OnSettle(int row) {
    if (!IsRow(row)) return;
    ShowRow(row);
    ShowRange();
}

// Does not call the base class, so Return leaves the window open.
void CCamerasDlg::OnOK() {
    // Return settles the field: a text being typed gives way to the value in force.
    dk::Window& w = GetWindow();
    const int focus = w.Focus();
    for (const int base : {IDC_CAM_NUMBER_BASE, IDC_CAM_KEPT_BASE}) {
        if (!IsRow(focus - base)) continue;
        const dk::Window::Batch batch(w);
        // The focus stays in the field, and ShowRow would spare an invalid text there. Emptying it
        // first lets the value in force be written.
        w.SetText(focus, "");
        ShowRow(focus - base);
    }
    ShowRange();
}

// Returns true once an event is handled and false for anything left over. Row handlers get an id
// that rowOf has already checked, with -1 meaning another column.
bool CCamerasDlg::Dispatch(dk::Event event, int id) {
    if (event == Event::Destroy) {
        OnDestroy();
        return true;
    }
    if (event == Event::Clicked && id == dk::IDCANCEL) {
        OnClose();
        return true;
    }
    const auto rowOf = [id](int base) { return IsRow(id - base) ? id - base : -1; };
    if (event == Event::EditChange) {
        // rowOf also accepts kAllRow, but the ALL row has no name, hence the second test.
        if (const int row = rowOf(IDC_CAM_NAME_BASE); row >= 0 && row < kChannelRows) {
            OnNameChange(row);
            return true;
        }
        if (const int row = rowOf(IDC_CAM_NUMBER_BASE); row >= 0) {
            OnNumberChange(row);
            return true;
        }
        if (const int row = rowOf(IDC_CAM_KEPT_BASE); row >= 0) {
            OnKeptChange(row);
            return true;
        }
    }
    if (event == Event::SelChange) {
        if (const int row = rowOf(IDC_CAM_MODE_BASE); row >= 0) {
            OnModeChange(row);
            return true;
        }
    }
    if (event == Event::KillFocus) {
        for (const int base : {IDC_CAM_NUMBER_BASE, IDC_CAM_KEPT_BASE}) {
            if (const int row = rowOf(base); row >= 0) {
                OnSettle(row);
                return true;
            }
        }
    }
    return false;
}

} // namespace rpc
