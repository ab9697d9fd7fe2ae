// Control wrappers in the manner of the Windows framework: light handles that
// address one control of a dialog's control model by identifier. A wrapper is
// unbound until data exchange binds it; it owns nothing but that attachment.
#pragma once

#include "Window.h"

#include <string>
#include <string_view>

namespace dk {

using BOOL = int;
using UINT = unsigned int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

class CWnd {
  public:
    CWnd() = default;
    CWnd(Window* window, int id) : m_window(window), m_id(id) {}
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = default;
    CWnd& operator=(const CWnd&) = default;

    // Attaches this wrapper to a control; a bound wrapper stays bound.
    void Bind(Window* window, int id);
    [[nodiscard]] bool IsBound() const { return m_window != nullptr; }
    [[nodiscard]] int GetDlgCtrlID() const { return m_id; }

    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable);
    void SetWindowText(std::string_view text);
    [[nodiscard]] std::string GetWindowText() const;
    // Reads the window text into a buffer of nMaxCount characters, terminator included.
    [[nodiscard]] std::string GetWindowText(std::size_t nMaxCount) const;
    [[nodiscard]] BOOL IsWindowVisible() const;
    [[nodiscard]] BOOL IsWindowEnabled() const;

  protected:
    // Unbound wrappers act on nothing, as a null window handle does.
    [[nodiscard]] Window* W() const { return m_window; }

  private:
    Window* m_window = nullptr;
    int m_id = kNoId;
};

class CComboBox : public CWnd {
  public:
    using CWnd::CWnd;
    void ResetContent();
    int AddString(std::string_view text);
    int SetCurSel(int nSelect);
    [[nodiscard]] int GetCurSel() const;
    [[nodiscard]] int GetCount() const;
    [[nodiscard]] std::string GetLBText(int nIndex) const;
    [[nodiscard]] int FindStringExact(int nIndexStart, std::string_view text) const;
};

class CButton : public CWnd {
  public:
    using CWnd::CWnd;
    [[nodiscard]] int GetCheck() const;
    void SetCheck(int nCheck);
};

class CEdit : public CWnd {
  public:
    using CWnd::CWnd;
};

class CStatic : public CWnd {
  public:
    using CWnd::CWnd;
};

} // namespace dk
