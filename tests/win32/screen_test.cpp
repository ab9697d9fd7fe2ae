// The Windows window on the screen it gets (run under wine on small screens and at
// high DPI): the frame lies inside the work area, so the title bar is on screen, and
// CALCULATE can be scrolled into view and pressed.
#include "RPCDlg.h"
#include "Win32View.h"
#include "res/Resource.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int g_passed = 0;
int g_failed = 0;

void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    (ok ? g_passed : g_failed) += 1;
}

} // namespace

int main() {
    rpc::CRPCDlg dlg;
    dlg.Create();
    dk::win32::Win32DialogView view(dlg);
    view.PumpPending();
    HWND hwnd = static_cast<HWND>(view.Handle());
    Check(hwnd != nullptr, "the window exists");
    if (hwnd == nullptr) return 1;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT area = monitor.rcWork;
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("dpi %d, work area %ld,%ld-%ld,%ld, frame %ld,%ld-%ld,%ld\n", dpi, area.left,
                area.top, area.right, area.bottom, frame.left, frame.top, frame.right,
                frame.bottom);
    Check(frame.top >= area.top && frame.left >= area.left, "the title bar is on screen");
    Check(frame.bottom <= area.bottom && frame.right <= area.right, "the frame fits the work area");

    HWND calculate = static_cast<HWND>(view.ControlHandle(rpc::IDC_CALCULATE));
    view.EnsureVisible(calculate);
    view.PumpPending();
    RECT button{};
    GetWindowRect(calculate, &button);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&button), 2);
    RECT client{};
    GetClientRect(hwnd, &client);
    Check(button.top >= 0 && button.bottom <= client.bottom && button.left >= 0 &&
              button.right <= client.right,
          "CALCULATE scrolls into view");
    // A click where the button now is, as the mouse gives it.
    const LPARAM at = MAKELPARAM(10, 10);
    PostMessageW(calculate, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(calculate, WM_LBUTTONUP, 0, at);
    view.PumpPending();
    Check(dlg.GetWindow().Text(rpc::IDC_TOTAL_HOUR) == "22033.44", "CALCULATE gives the figures");

    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
