// The cameras beside the channel table: each channel's name and how it records, kept
// by the calculator with its other values, and the rows' figures all day and as
// recorded.
#include "CamerasDlg.h"
#include "RPCDlg.h"
#include "Text.h"

namespace rpc {

namespace {
// A name as kept: one line (the site's rule), at most its length; nullopt when longer.
std::optional<std::string> KeptName(std::string_view name) {
    std::string clean = dk::WithoutControls(name);
    if (dk::CodePointCount(clean) > kMaxCameraNameCharacters) return std::nullopt;
    return clean;
}

bool IsValid(const CameraRecording& r) {
    return IsValidMotionPercent(r.percent) && IsValidScheduleHours(r.hours) &&
           (!r.keptDays || IsValidKeptDays(*r.keptDays)) &&
           (r.mode == RecordMode::Continuous || r.mode == RecordMode::Motion ||
            r.mode == RecordMode::Schedule);
}
} // namespace

bool CRPCDlg::SetCameras(const CameraSetups& cameras) {
    CameraSetups kept = cameras;
    for (CameraSetup& camera : kept) {
        const std::optional<std::string> name = KeptName(camera.name);
        if (!name || !IsValid(camera.recording)) return false;
        camera.name = *name;
    }
    if (kept == m_cameras) return true;
    m_cameras = kept;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetCamera(int channel, const CameraSetup& camera) {
    if (channel < 0 || channel >= kChannelRows) return false;
    CameraSetups cameras = m_cameras;
    cameras[static_cast<std::size_t>(channel)] = camera;
    return SetCameras(cameras);
}

CameraRecordings CRPCDlg::Recordings() const {
    CameraRecordings recordings{};
    for (std::size_t i = 0; i < recordings.size(); ++i)
        recordings[i] = m_cameras[i].recording;
    return recordings;
}

RecordedSums CRPCDlg::SumRecordedNow() const {
    EstimateInput input;
    std::string listText;
    std::string typedText;
    ReadEstimateInput(input, listText, typedText);
    return SumRecorded(input, Recordings(), m_targetDays);
}

std::array<std::optional<double>, kEstimateRows> CRPCDlg::RowDays(bool recorded) const {
    const RecordedSums sums = SumRecordedNow();
    std::array<std::optional<double>, kEstimateRows> days{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::optional<double>& kb = recorded ? sums.recordedKbPerHour[i] : sums.kbPerHour[i];
        if (kb) days[i] = *kb * 24 / 1000000; // as CALCULATE forms a row's day
    }
    return days;
}

CCamerasDlg& CRPCDlg::OpenCameras() {
    return OpenBeside(m_cameraWindow, *this);
}

CCamerasDlg* CRPCDlg::CamerasWindow() const {
    return OpenOrNull(m_cameraWindow);
}

} // namespace rpc
