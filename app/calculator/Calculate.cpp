// CALCULATE: reads the controls into the estimate's plain inputs and writes its texts back.
#include "Estimate.h"
#include "Files.h"
#include "Language.h"
#include "RPCDlg.h"
#include "Report.h"

#include <algorithm>
#include <stdexcept>

namespace rpc {

void CRPCDlg::ReadEstimateInput(EstimateInput& input, std::string& listText, std::string& typedText,
                                bool bothSizes) const {
    input.channelCount = m_nChannelCount;
    const int rows = std::min(m_nChannelCount, kChannelRows);
    for (int i = 0; i < rows; ++i) {
        const auto u = static_cast<std::size_t>(i);
        RowChoice& row = input.rows[u];
        row = {};
        row.enabled = m_chkChannel[u].GetCheck() == dk::BST_CHECKED;
        if (!row.enabled) continue;
        row.cameraType = m_comboCameraType[u].GetCurSel();
        row.qualityIndex = m_comboQuality[u].GetCurSel();
        row.frameRateIndex = m_comboFrameRate[u].GetCurSel();
        row.audioIndex = m_comboAudio[u].GetCurSel();
    }
    input.sscOn = m_bSscOn != 0;
    input.sizeFromList = GetWindow().GetCheck(IDC_RADIO_HDD_LIST) != dk::BST_UNCHECKED;
    listText.clear();
    typedText.clear();
    if (input.sizeFromList || bothSizes) {
        listText = m_comboHddSize.GetLBText(m_comboHddSize.GetCurSel());
    }
    if (!input.sizeFromList || bothSizes) {
        typedText = m_edHddSizeGb.GetWindowText(kTypedSizeBuffer);
    }
    input.listText = listText;
    input.typedText = typedText;
}

void CRPCDlg::OnCalculate() {
    UpdateData(dk::TRUE);
    EstimateInput input;
    std::string listText;
    std::string typedText;
    ReadEstimateInput(input, listText, typedText);
    const int rows = std::min(m_nChannelCount, kChannelRows);

    // The words beside the figures, in the user's language.
    const auto suffix = [](std::string_view word) { return std::string(" ").append(word); };
    const std::string hour = suffix(dk::TrC("after a figure", "Hour"));
    const std::string day = suffix(dk::TrC("after a figure", "Day"));
    input.words = {dk::Tr("Not support"), hour, day};
    const EstimateResult result = ComputeEstimate(input);
    for (int i = 0; i < rows; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (!result.rows[u].evaluated) continue;
        m_edDataPerHour[u].SetWindowText(dk::ShownFigure(result.rows[u].perHour));
        m_edDataPerDay[u].SetWindowText(dk::ShownFigure(result.rows[u].perDay));
    }
    // The figures with the language's decimal separator ("22033,44" in German).
    m_edTotal[0].SetWindowText(dk::ShownFigure(result.totalPerHour));
    m_edTotal[1].SetWindowText(dk::ShownFigure(result.totalPerDay));
    m_edHddResult[0].SetWindowText(result.hddSize);
    m_edHddResult[1].SetWindowText(dk::ShownFigureWithUnit(result.hoursToFull));
    m_edHddResult[2].SetWindowText(dk::ShownFigureWithUnit(result.daysToFull));
    m_calculated = InputsNow();
    if (result.reportRequested) WriteBitrateReport();
}

namespace {
bool IsFigure(int id) {
    return (id >= IDC_DATA_HOUR_BASE && id < IDC_DATA_HOUR_BASE + kChannelRows) ||
           (id >= IDC_DATA_DAY_BASE && id < IDC_DATA_DAY_BASE + kChannelRows) ||
           id == IDC_TOTAL_HOUR || id == IDC_TOTAL_DAY || id == IDC_HDD_USED ||
           id == IDC_HDD_HOURS || id == IDC_HDD_DAYS;
}
} // namespace

std::string CRPCDlg::InputsNow() const {
    // Every control the user can change or that the dialog shows and hides, but the
    // figures: what it shows, as one text.
    std::string inputs;
    for (const dk::ControlState& c : GetWindow().Controls()) {
        if (c.Id() == dk::kNoId || IsFigure(c.Id())) continue;
        const dk::ControlKind kind = c.Kind();
        if (kind == dk::ControlKind::Static || kind == dk::ControlKind::GroupBox) continue;
        inputs += std::to_string(c.Id());
        inputs += c.visible ? 'v' : 'h';
        inputs += c.enabled ? 'e' : 'd';
        inputs += std::to_string(c.check);
        inputs += ':';
        inputs += std::to_string(c.sel);
        if (kind == dk::ControlKind::Edit || kind == dk::ControlKind::ComboBox) {
            // An edit's text, a list's entries (its selection's meaning); lengths first,
            // so that no text can pass for another's.
            const auto sel = static_cast<std::size_t>(c.sel);
            const std::string& text =
                kind == dk::ControlKind::ComboBox && c.sel >= 0 && sel < c.items.size()
                    ? c.items[sel]
                    : c.text;
            inputs += ':' + std::to_string(text.size()) + ':' + text;
        }
        inputs += ';';
    }
    return inputs;
}

bool CRPCDlg::FiguresCurrent() const {
    return !m_calculated.empty() && HasWindow() && m_calculated == InputsNow();
}

void CRPCDlg::BeforeActionEnds() {
    const bool dimmed = !FiguresCurrent();
    for (const dk::ControlState& c : GetWindow().Controls()) {
        if (c.Id() != dk::kNoId && IsFigure(c.Id()) && c.dimmed != dimmed)
            GetWindow().SetDimmed(c.Id(), dimmed);
    }
}

void CRPCDlg::WriteBitrateReport() {
    std::string text;
    try {
        text = BitrateReportText(m_nChannelCount);
    } catch (const std::length_error&) {
        return; // nothing half-formatted reaches the file
    }
    // Saved as a document is, but never through a link of its name (an unpacked archive
    // can carry one): the file is replaced, the link's target left alone, and anything
    // but a regular file refused. The estimate stays on screen either way.
    const std::string error = dk::WriteDocument(kReportFileName, text, dk::AtLink::Replace);
    if (!error.empty()) GetShell().ShowMessage(error);
}

} // namespace rpc
