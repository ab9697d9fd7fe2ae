// High DPI: the manifest declares per-monitor awareness (v2), so the system no
// longer stretches a bitmap of the window. The dialog manager lays the template out
// from dialog units with the font at the window's DPI and, under v2, rescales
// controls and font when the window moves to a screen of another DPI; the view takes
// the suggested rectangle and reloads the icons at the sizes that DPI asks for.
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace dk::win32 {

namespace {

// Windows 10 1607 and later; older systems run system-aware and use the plain metrics.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

template <class Fn> Fn User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

} // namespace

int Win32DialogView::IconSize(bool big) const {
    const int metric = big ? SM_CXICON : SM_CXSMICON;
    static const auto dpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    static const auto metricsForDpi =
        User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (dpiForWindow != nullptr && metricsForDpi != nullptr && WindowExists()) {
        const UINT dpi = dpiForWindow(static_cast<HWND>(m_hwnd));
        if (dpi != 0) return metricsForDpi(metric, dpi);
    }
    return GetSystemMetrics(metric);
}

void Win32DialogView::OnDpiChanged(std::uintptr_t /*wParam*/, std::intptr_t lParam) {
    if (!WindowExists()) return;
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested != nullptr) {
        SetWindowPos(static_cast<HWND>(m_hwnd), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SyncIcon();
}

} // namespace dk::win32
