// A plan taken from the dialog as it stands, and a plan applied to it as a user
// would apply it: through the user actions, so every handler's rule holds.
#include "Language.h"
#include "Plan.h"
#include "RPCDlg.h"
#include "Text.h"

#include <array>

namespace rpc {

namespace {

struct RowIds {
    int cameraType;
    int resolution;
    int quality;
    int fps;
    int audio;
};

constexpr RowIds IdsOfRow(int row) {
    return {IDC_CAMERA_TYPE_BASE + row, IDC_RESOLUTION_BASE + row, IDC_QUALITY_BASE + row,
            IDC_FRAME_RATE_BASE + row, IDC_AUDIO_BASE + row};
}

std::optional<std::string> SelectedText(const dk::Window& w, int id) {
    if (w.GetCurSel(id) < 0) return std::nullopt;
    return CRPCDlg::SourceEntryOf(w.Text(id)); // plans hold entries as written
}

RowPlan RowOf(const dk::Window& w, int row, int enableId) {
    const RowIds ids = IdsOfRow(row);
    return {w.GetCheck(enableId) == dk::BST_CHECKED,
            SelectedText(w, ids.cameraType),
            SelectedText(w, ids.resolution),
            SelectedText(w, ids.quality),
            SelectedText(w, ids.fps),
            SelectedText(w, ids.audio)};
}

constexpr std::array<int, 3> kChannelRadios = {IDC_RADIO_4CH, IDC_RADIO_8CH, IDC_RADIO_16CH};

// Applies a plan through user actions; the first choice the lists do not offer ends it.
class Applier {
  public:
    explicit Applier(CRPCDlg& dlg) : m_dlg(dlg), m_w(dlg.GetWindow()) {}

    std::string Apply(const Plan& plan) {
        const int radio = plan.channels == 4 ? 0 : plan.channels == 8 ? 1 : 2;
        // The channel count puts the table back to its defaults: the base for the rest.
        m_w.UserClick(kChannelRadios[static_cast<std::size_t>(radio)]);
        if ((m_w.GetCheck(IDC_SSC_ON) == dk::BST_CHECKED) != plan.ssc) m_w.UserClick(IDC_SSC_ON);
        if (!Row(plan.all, kAllRow, "all")) return m_error;
        if ((m_w.GetCheck(IDC_ALL_ENABLE) == dk::BST_CHECKED) != plan.all.enabled) {
            m_w.UserClick(IDC_ALL_ENABLE);
        }
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            const int row = static_cast<int>(i);
            const int box = IDC_ENABLE_BASE + row;
            // A row's lists take picks only while its box is on.
            if (m_w.GetCheck(box) != dk::BST_CHECKED) m_w.UserClick(box);
            if (!Row(plan.rows[i], row, "rows[" + std::to_string(i) + "]")) return m_error;
            if (!plan.rows[i].enabled) m_w.UserClick(box);
        }
        // The disk: the list's entry and the typed size, each while its source is on.
        m_w.UserClick(IDC_RADIO_HDD_LIST);
        if (!Pick(IDC_HDD_SIZE_LIST, plan.diskList, "disk.list", "")) return m_error;
        m_w.UserClick(IDC_RADIO_HDD_TYPED);
        m_w.UserType(IDC_HDD_SIZE_EDIT, plan.diskTyped);
        if (plan.diskFromList) m_w.UserClick(IDC_RADIO_HDD_LIST);
        // The values a plan keeps beside the controls, each through its setter.
        for (const Value& v : Values()) {
            if (v.setNumber != nullptr) (m_dlg.*v.setNumber)(plan.*v.planNumber);
            if (v.setText != nullptr) (m_dlg.*v.setText)(plan.*v.planText);
            if (v.setCameras != nullptr) (m_dlg.*v.setCameras)(plan.*v.planCameras);
        }
        m_w.UserClick(IDC_CALCULATE);
        return {};
    }

  private:
    bool Row(const RowPlan& row, int index, const std::string& path) {
        const RowIds ids = IdsOfRow(index);
        return Pick(ids.cameraType, row.cameraType, path + ".camera_type", "") &&
               Pick(ids.resolution, row.resolution, path + ".resolution",
                    m_w.Text(ids.cameraType)) &&
               Pick(ids.quality, row.quality, path + ".quality", "") &&
               Pick(ids.fps, row.fps, path + ".fps", "") &&
               Pick(ids.audio, row.audio, path + ".audio", "");
    }

    // Picks the entry with this text as a user does; a list saved without a selection
    // is left without one, as it was saved.
    bool Pick(int id, const std::optional<std::string>& text, const std::string& path,
              const std::string& offeredFor) {
        if (!text) {
            m_w.SetCurSel(id, dk::CB_ERR);
            return true;
        }
        const int index = m_w.GetCount(id) == 0
                              ? dk::CB_ERR
                              : FindExact(id, std::string(CRPCDlg::ShownEntryOf(*text)));
        if (index == dk::CB_ERR) {
            const std::string entry = dk::Printable(*text, dk::kQuotedChars);
            if (offeredFor.empty()) {
                // TRANSLATORS: {1} is the field, such as "the frame rate"; {2} is the
                // entry the plan gives it, as the plan writes it.
                m_error = PlanFieldMessage(path, dk::Tr("{1} {2} is not offered"), {entry});
            } else {
                // TRANSLATORS: {1} is "the resolution"; {2} is the entry the plan gives
                // it; {3} is the camera type chosen in its row.
                const std::string_view pattern = dk::Tr("{1} {2} is not offered for {3}");
                m_error = PlanFieldMessage(path, pattern, {entry, offeredFor});
            }
            return false;
        }
        m_w.UserPick(id, index);
        return true;
    }

    // The entry with exactly this text (the lists' own search ignores letter case).
    int FindExact(int id, const std::string& text) const {
        for (int i = 0; i < m_w.GetCount(id); ++i) {
            if (m_w.GetLBText(id, i) == text) return i;
        }
        return dk::CB_ERR;
    }

    CRPCDlg& m_dlg;
    dk::Window& m_w;
    std::string m_error;
};

} // namespace

Plan CRPCDlg::CapturePlan() const {
    const dk::Window& w = GetWindow();
    Plan plan;
    for (const Value& v : Values()) {
        if (v.planNumber != nullptr) plan.*v.planNumber = this->*v.number;
        if (v.planText != nullptr) plan.*v.planText = this->*v.text;
        if (v.planCameras != nullptr) plan.*v.planCameras = this->*v.cameras;
    }
    plan.ssc = w.GetCheck(IDC_SSC_ON) == dk::BST_CHECKED;
    plan.all = RowOf(w, kAllRow, IDC_ALL_ENABLE);
    for (int i = 0; i < m_nChannelCount; ++i)
        plan.rows.push_back(RowOf(w, i, IDC_ENABLE_BASE + i));
    plan.diskFromList = w.GetCheck(IDC_RADIO_HDD_LIST) != dk::BST_UNCHECKED;
    plan.diskList = w.Text(IDC_HDD_SIZE_LIST);
    plan.diskTyped = w.Text(IDC_HDD_SIZE_EDIT);
    return plan;
}

std::unique_ptr<CRPCDlg> CRPCDlg::TryPlan(const Plan& plan, std::string& error) {
    // On a dialog of its own, just opened: a plan gives the same state whatever was open
    // before (rows it hides keep no earlier choices), and a plan the lists refuse
    // changes nothing anywhere else.
    auto opened = std::make_unique<CRPCDlg>();
    opened->KeepNoUndo();
    if (!opened->Create()) {
        error = dk::Tr("the plan could not be tried");
        return nullptr;
    }
    error = Applier(*opened).Apply(plan);
    if (!error.empty()) return nullptr;
    return opened;
}

void CRPCDlg::TakeStateOf(const CRPCDlg& other) {
    // One batch, which those who follow the dialog see with the members already set.
    const dk::Window::Batch batch(GetWindow());
    GetWindow().TakeStateOf(other.GetWindow());
    for (const Value& v : Values()) {
        if (v.number != nullptr) this->*v.number = other.*v.number;
        if (v.text != nullptr) this->*v.text = other.*v.text;
        if (v.cameras != nullptr) this->*v.cameras = other.*v.cameras;
    }
    BesideFollows();
}

namespace {
// A camera as undo keeps it: its numbers (mode, percent, hours, kept days or 0) and its
// name.
constexpr std::size_t kCameraNumbers = 4;
void SaveCameras(const CameraSetups& cameras, dk::MemberState& members) {
    for (const CameraSetup& c : cameras) {
        members.numbers.insert(members.numbers.end(),
                               {static_cast<int>(c.recording.mode), c.recording.percent,
                                c.recording.hours, c.recording.keptDays.value_or(0)});
        members.texts.push_back(c.name);
    }
}
void RestoreCameras(CameraSetups& cameras, const dk::MemberState& members, std::size_t& number,
                    std::size_t& text) {
    for (CameraSetup& c : cameras) {
        c.recording.mode = static_cast<RecordMode>(members.numbers[number]);
        c.recording.percent = members.numbers[number + 1];
        c.recording.hours = members.numbers[number + 2];
        const int kept = members.numbers[number + 3];
        c.recording.keptDays = kept > 0 ? std::optional<int>(kept) : std::nullopt;
        number += kCameraNumbers;
        c.name = members.texts[text++];
    }
}
} // namespace

dk::MemberState CRPCDlg::SaveMembers() const {
    dk::MemberState members;
    for (const Value& v : Values()) {
        if (v.number != nullptr) members.numbers.push_back(this->*v.number);
        if (v.text != nullptr) members.texts.push_back(this->*v.text);
        if (v.cameras != nullptr) SaveCameras(this->*v.cameras, members);
    }
    return members;
}

void CRPCDlg::RestoreMembers(const dk::MemberState& members) {
    std::size_t number = 0;
    std::size_t text = 0;
    for (const Value& v : Values()) {
        number += v.number != nullptr ? 1 : 0;
        text += v.text != nullptr ? 1 : 0;
        number += v.cameras != nullptr ? kCameraNumbers * kEstimateRows : 0;
        text += v.cameras != nullptr ? kEstimateRows : 0;
    }
    if (members.numbers.size() != number || members.texts.size() != text) return;
    number = 0;
    text = 0;
    for (const Value& v : Values()) {
        if (v.number != nullptr) this->*v.number = members.numbers[number++];
        if (v.text != nullptr) this->*v.text = members.texts[text++];
        if (v.cameras != nullptr) RestoreCameras(this->*v.cameras, members, number, text);
    }
    BesideFollows();
}

std::string CRPCDlg::ApplyPlan(const Plan& plan) {
    std::string error;
    const std::unique_ptr<CRPCDlg> opened = TryPlan(plan, error);
    if (opened) TakeStateOf(*opened);
    return error;
}

bool CRPCDlg::SetLine(std::string CRPCDlg::*field, std::string_view text, std::size_t max) {
    // A single line: line breaks, tabs and characters that turn text round (which could
    // reverse what the page prints beside it) are left out.
    std::string clean = dk::WithoutControls(text);
    if (dk::CodePointCount(clean) > max) return false;
    if (clean == this->*field) return true;
    this->*field = std::move(clean);
    BesideFollows();
    return true;
}

bool CRPCDlg::SetSite(std::string_view site) {
    return SetLine(&CRPCDlg::m_site, site, kMaxSiteCharacters);
}

bool CRPCDlg::SetPreparedBy(std::string_view name) {
    return SetLine(&CRPCDlg::m_preparedBy, name, kMaxPersonCharacters);
}

bool CRPCDlg::SetCustomer(std::string_view name) {
    return SetLine(&CRPCDlg::m_customer, name, kMaxPersonCharacters);
}

} // namespace rpc
