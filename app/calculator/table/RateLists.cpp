// A resolution change refills the row's frame-rate list; the ALL row copies its
// resolution by index to the rows in use.
#include "ListEntries.h"
#include "ListFill.h"
#include "RPCDlg.h"

#include <span>

namespace rpc {

std::string_view CRPCDlg::ShownEntryOf(std::string_view entry) {
    return ShownEntry(entry);
}

std::string CRPCDlg::SourceEntryOf(std::string_view shown) {
    for (const auto entries : {std::span<const std::string_view>(kQualityEntries),
                               std::span<const std::string_view>(kAudioEntries)}) {
        for (const std::string_view entry : entries) {
            if (ShownEntry(entry) == shown) return std::string(entry);
        }
    }
    return std::string(shown);
}

void CRPCDlg::ApplyResolution(int nRow) {
    auto& list = m_comboFrameRate[static_cast<std::size_t>(nRow)];
    RefillList(list, kFrameRateEntries);
    list.SetCurSel(kDefaultFrameRate);
}

void CRPCDlg::OnResolutionChange(int nRow) {
    UpdateData(dk::TRUE);
    ApplyResolution(nRow);
}

void CRPCDlg::OnAllResolutionChange() {
    for (int i = 0; i < m_nChannelCount; ++i) {
        // By index: a row with a shorter list is left without a resolution.
        m_comboResolution[static_cast<std::size_t>(i)].SetCurSel(
            m_comboResolution[kAllRow].GetCurSel());
    }
    ApplyResolution(kAllRow);
    for (int i = 0; i < m_nChannelCount; ++i)
        ApplyResolution(i);
}

} // namespace rpc
