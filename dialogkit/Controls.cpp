/*
 * Forwards wrapper calls to the Window model under the wrapper's control identifier. Text,
 * visibility, selection and check state stay in that model, so copies of a wrapper see the same
 * control. Until a wrapper is bound, changes do nothing and queries give FALSE, 0, an empty string
 * or CB_ERR.
 */
#include "Controls.h"

namespace dk {

// The first binding wins: a later call with another window or identifier is ignored.
void CWnd::Bind(Window* window, int id) {
    if (IsBound()) return;
    m_window = window;
    m_id = id;
}

// Returns whether the control was visible before, so that is read ahead of the change. Any
// nCmdShow but SW_HIDE shows it.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (m_window == nullptr) return FALSE;
    const BOOL wasVisible = m_window->IsVisible(m_id) ? TRUE : FALSE;
    m_window->Show(m_id, nCmdShow != SW_HIDE);
    return wasVisible;
}

// The result is the earlier disabled state, not success: enabling a disabled control returns TRUE,
// enabling an enabled one FALSE.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_window == nullptr) return FALSE;
    const BOOL wasDisabled = m_window->IsEnabled(m_id) ? FALSE : TRUE;
    m_window->Enable(m_id, bEnable != FALSE);
    return wasDisabled;
}

void CWnd::SetWindowText(std::string_view text) {
    if (m_window != nullptr) m_window->SetText(m_id, text);
}

std::string CWnd::GetWindowText() const {
    return m_window != nullptr ? m_window->Text(m_id) : std::string();
}

std::string CWnd::GetWindowText(std::size_t nMaxCount) const {
    return TruncateToBuffer(GetWindowText(), nMaxCount);
}

BOOL CWnd::IsWindowVisible() const {
    return m_window != nullptr && m_window->IsVisible(m_id) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_window != nullptr && m_window->IsEnabled(m_id) ? TRUE : FALSE;
}

void CComboBox::ResetContent() {
    if (W() != nullptr) W()->ResetContent(GetDlgCtrlID());
}

int CComboBox::AddString(std::string_view text) {
    return W() != nullptr ? W()->AddString(GetDlgCtrlID(), text) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    return W() != nullptr ? W()->SetCurSel(GetDlgCtrlID(), nSelect) : CB_ERR;
}

int CComboBox::GetCurSel() const {
    return W() != nullptr ? W()->GetCurSel(GetDlgCtrlID()) : CB_ERR;
}

int CComboBox::GetCount() const {
    return W() != nullptr ? W()->GetCount(GetDlgCtrlID()) : CB_ERR;
}

std::string CComboBox::GetLBText(int nIndex) const {
    return W() != nullptr ? W()->GetLBText(GetDlgCtrlID(), nIndex) : std::string();
}

int CComboBox::FindStringExact(int nIndexStart, std::string_view text) const {
    return W() != nullptr ? W()->FindStringExact(GetDlgCtrlID(), nIndexStart, text) : CB_ERR;
}

int CButton::GetCheck() const {
    return W() != nullptr ? W()->GetCheck(GetDlgCtrlID()) : 0;
}

void CButton::SetCheck(int nCheck) {
    if (W() != nullptr) W()->SetCheck(GetDlgCtrlID(), nCheck);
}

} // namespace dk
