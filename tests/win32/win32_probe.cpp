// Looks at the real Win32 window from outside, as assistive technology and a
// screen would see it:
//   win32_probe names        reads every control's accessible name through the
//                            system's accessibility proxies and compares it with
//                            the name the program gives it
//   win32_probe shot FILE    prints the window's DPI and client size and saves
//                            the client area as a 24-bit BMP
//   win32_probe place        checks the window's placement on the screen it gets:
//                            frame inside the work area (title bar on screen),
//                            CALCULATE scrolled into view, pressed, figures shown
//   win32_probe input        checks what the script language cannot reach: the
//                            command's system-menu item, and
//                            the disk planner opened with Ctrl+D, following a
//                            click live, its disk list picked by click and key,
//                            its target's range and up-down, Tab and Escape in
//                            it; the system menu
//                            offers the plan commands and no link, a plan dropped
//                            on the window opens (its site in the planner), any
//                            other file dropped does nothing
//   win32_probe emf-text FILE.emf
//                            prints the texts an enhanced metafile draws, one per
//                            line, in the order it draws them
//   win32_probe emf-boxes FILE.emf
//                            the same, each after the box its record covers, a
//                            line "page" before each page
//   win32_probe emf-shot FILE.emf OUT.bmp
//                            plays an enhanced metafile onto a white page 1240
//                            pixels wide and saves it as a 24-bit BMP
//   win32_probe [--lang CODE] planner-shot FILE
//                            (in that language) opens the disk planner and saves the part of the
//                            screen that shows it and the dialog as a 24-bit BMP
//   win32_probe cameras-shot FILE
//                            the same with the Cameras window beside the dialog
//   win32_probe fit          opens the window in each language and checks that no
//                            text needs more room than its control, measured with
//                            the control's font as GDI draws it, where the English
//                            fits (and no more than the English where it does not)
//   win32_probe files DIR    makes DIR afresh and checks the kit's documents on this
//                            system's disk in it: saves of new and existing files
//                            leave exactly the bytes and no other file, a file
//                            beside the document stays as it is, a read-only file
//                            or busy file is refused, a file's other hard link sees
//                            a save, devices, pipes and names that are not UTF-8
//                            are refused, and a missing folder, a missing file and
//                            a folder say why they cannot be written or opened
#include "AccessibleNames.h"
#include "Files.h"
#include "PlannerText.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "Text.h"
#include "Win32AppView.h"
#include "Win32View.h"
#include "res/Resource.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <initguid.h>
#include <oleacc.h>
#include <windows.h>
// After <windows.h>, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The application object of this program (defined below).
extern rpc::CRPCApp theApp;

namespace {

void Pump(dk::win32::Win32DialogView& view) {
    for (int i = 0; i < 20; ++i) {
        view.PumpPending();
        Sleep(10);
    }
}

std::string NameOf(HWND h) {
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))) ||
        acc == nullptr) {
        return "<no accessible object>";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "<no name>";
    if (SUCCEEDED(acc->get_accName(self, &name)) && name != nullptr) {
        result = dk::win32::Narrow(std::wstring_view(name, SysStringLen(name)));
        SysFreeString(name);
    }
    acc->Release();
    return result;
}

// Whether this system's annotation service takes a name at all.
HRESULT AnnotationResult(HWND h) {
    IAccPropServices* props = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&props));
    if (FAILED(hr)) return hr;
    hr = props->SetHwndPropStr(h, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                               L"probe");
    props->Release();
    return hr;
}

// Prints, for each control the program names (the dialog's and the disk planner's),
// the annotation call it should make (in the form wine's trace of the annotation
// service shows it), then reads every name back through the system's proxies where
// the service keeps annotations.
int CheckNames(dk::win32::Win32DialogView& view, const dk::Window& model) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int named = 0;
    int matched = 0;
    std::string misses;
    const auto check = [&](const dk::win32::Win32DialogView& shown, const dk::Window& controls) {
        for (const auto& control : controls.Controls()) {
            const std::string wanted = rpc::AccessibleNameOf(control.Id());
            HWND h = static_cast<HWND>(shown.ControlHandle(control.Id()));
            if (control.Id() == dk::kNoId || wanted.empty() || h == nullptr) continue;
            std::printf("annotated (%016llX 4294967292 0 {608d3df8-8128-4aa7-a428-f55e49267291} "
                        "L\"%s\")\n",
                        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(h)),
                        wanted.c_str());
            if (!control.visible) continue;
            ++named;
            const std::string got = NameOf(h);
            if (got == wanted) {
                ++matched;
            } else {
                misses += std::to_string(control.Id()) + ": read \"" + got + "\"\n";
            }
        }
    };
    check(view, model);
    // The disk planner's window too, opened from its item in the system menu.
    PostMessageW(static_cast<HWND>(view.Handle()), WM_SYSCOMMAND, rpc::IDM_DISK_PLANNER, 0);
    Pump(view);
    const dk::win32::Win32DialogView* planner = view.ViewWith(rpc::IDC_PLAN_ROWS);
    if (planner == nullptr || planner == &view) {
        std::printf("the disk planner does not open\n");
        return 1;
    }
    check(*planner, planner->Dialog().GetWindow());
    const HRESULT service = AnnotationResult(static_cast<HWND>(view.ControlHandle(1400)));
    if (service == E_NOTIMPL) {
        // The calls themselves are checked in the service's trace instead.
        std::printf("read back: none, this system's annotation service keeps no names: "
                    "check the calls in its trace (%d of %d visible named controls read back)\n",
                    matched, named);
        return 0;
    }
    std::printf("read back: %d of %d visible named controls\n%s", matched, named, misses.c_str());
    return matched == named && named > 0 ? 0 : 1;
}

// A bottom-up 24-bit DIB section of w x h and the memory device context it is selected
// into; written out as a BMP file.
class Canvas {
  public:
    Canvas(HDC like, int w, int h) : m_dc(CreateCompatibleDC(like)) {
        m_info.biSize = sizeof(BITMAPINFOHEADER);
        m_info.biWidth = w;
        m_info.biHeight = h; // bottom-up, as BMP files store rows
        m_info.biPlanes = 1;
        m_info.biBitCount = 24;
        m_info.biCompression = BI_RGB;
        BITMAPINFO info{};
        info.bmiHeader = m_info;
        m_bitmap = CreateDIBSection(like, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    [[nodiscard]] HDC Dc() const { return m_dc; }

    bool Save(const char* path) {
        GdiFlush();
        const DWORD stride = (static_cast<DWORD>(m_info.biWidth) * 3 + 3) & ~3U;
        const DWORD imageBytes = stride * static_cast<DWORD>(m_info.biHeight);
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + imageBytes;
        bool ok = false;
        if (FILE* out = std::fopen(path, "wb")) {
            ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                 std::fwrite(&m_info, sizeof m_info, 1, out) == 1 &&
                 std::fwrite(m_bits, imageBytes, 1, out) == 1;
            ok = std::fclose(out) == 0 && ok;
        }
        return ok;
    }

  private:
    HDC m_dc;
    BITMAPINFOHEADER m_info{};
    void* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Saves the rectangle of a window (null: the screen) as a 24-bit BMP.
bool SaveBmp(HWND hwnd, RECT r, const char* path) {
    HDC window = GetDC(hwnd);
    bool ok = false;
    {
        Canvas canvas(window, r.right - r.left, r.bottom - r.top);
        BitBlt(canvas.Dc(), 0, 0, r.right - r.left, r.bottom - r.top, window, r.left, r.top,
               SRCCOPY);
        ok = canvas.Save(path);
    }
    ReleaseDC(hwnd, window);
    return ok;
}

// The texts an enhanced metafile draws, one per line in the order it draws them; with
// boxes, each after the box its record says it covers ("LEFT TOP RIGHT BOTTOM\t"), and
// a line "page" before each page's.
int EmfText(const char* path, bool boxes) {
    HENHMETAFILE emf = GetEnhMetaFileW(dk::win32::Widen(path).c_str());
    if (emf == nullptr) {
        std::fprintf(stderr, "%s: not an enhanced metafile\n", path);
        return 1;
    }
    auto record = [](HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM withBoxes) -> int {
        // Each page is drawn between a SaveDC and its RestoreDC: a line "page" before it.
        if (r->iType == EMR_SAVEDC && withBoxes != 0) std::printf("page\n");
        if (r->iType != EMR_EXTTEXTOUTW) return 1;
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) +
                                                             text->emrtext.offString);
        if (withBoxes != 0) {
            const RECTL& b = text->rclBounds;
            std::printf("%ld %ld %ld %ld\t", b.left, b.top, b.right, b.bottom);
        }
        std::printf("%s\n",
                    dk::win32::Narrow(std::wstring_view(chars, text->emrtext.nChars)).c_str());
        return 1;
    };
    const BOOL read = EnumEnhMetaFile(
        nullptr, emf, record, reinterpret_cast<void*>(std::uintptr_t{boxes ? 1U : 0U}), nullptr);
    DeleteEnhMetaFile(emf);
    return read != FALSE ? 0 : 1;
}

// An enhanced metafile played onto white paper `width` pixels wide, saved as a BMP.
int EmfShot(const char* path, const char* out, int width) {
    HENHMETAFILE emf = GetEnhMetaFileW(dk::win32::Widen(path).c_str());
    if (emf == nullptr) {
        std::fprintf(stderr, "%s: not an enhanced metafile\n", path);
        return 1;
    }
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(emf, sizeof header, &header);
    const int height = MulDiv(width, header.rclFrame.bottom - header.rclFrame.top,
                              header.rclFrame.right - header.rclFrame.left);
    HDC screen = GetDC(nullptr);
    bool ok = false;
    {
        Canvas canvas(screen, width, height);
        const RECT paper{0, 0, width, height};
        FillRect(canvas.Dc(), &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetStretchBltMode(canvas.Dc(), HALFTONE);
        ok = PlayEnhMetaFile(canvas.Dc(), emf, &paper) != FALSE && canvas.Save(out);
    }
    ReleaseDC(nullptr, screen);
    DeleteEnhMetaFile(emf);
    return ok ? 0 : 1;
}

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int CheckPlacement(dk::win32::Win32DialogView& view, const dk::Window& model) {
    int passed = 0;
    int failed = 0;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
        (ok ? passed : failed) += 1;
    };
    HWND hwnd = static_cast<HWND>(view.Handle());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT area = monitor.rcWork;
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    std::printf("dpi %d, work area %ld,%ld-%ld,%ld, frame %ld,%ld-%ld,%ld\n", Dpi(), area.left,
                area.top, area.right, area.bottom, frame.left, frame.top, frame.right,
                frame.bottom);
    check(frame.top >= area.top && frame.left >= area.left, "the title bar is on screen");
    check(frame.bottom <= area.bottom && frame.right <= area.right, "the frame fits the work area");

    HWND calculate = static_cast<HWND>(view.ControlHandle(rpc::IDC_CALCULATE));
    view.EnsureVisible(calculate);
    view.PumpPending();
    RECT button{};
    GetWindowRect(calculate, &button);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&button), 2);
    RECT client{};
    GetClientRect(hwnd, &client);
    check(button.top >= 0 && button.bottom <= client.bottom && button.left >= 0 &&
              button.right <= client.right,
          "CALCULATE scrolls into view");
    // A click where the button now is, as the mouse gives it.
    const LPARAM at = MAKELPARAM(10, 10);
    PostMessageW(calculate, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(calculate, WM_LBUTTONUP, 0, at);
    view.PumpPending();
    check(model.Text(rpc::IDC_TOTAL_HOUR) == "22033.44", "CALCULATE gives the figures");
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

// A key pressed where the focus is, with Ctrl held or not.
void Press(dk::win32::Win32DialogView& view, WPARAM key, bool ctrl = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (LPARAM{3} << 30));
    Pump(view);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

// The view of the disk planner while it is shown beside the dialog, else null.
dk::win32::Win32DialogView* PlannerView(dk::win32::Win32DialogView& view) {
    dk::win32::Win32DialogView* planner = view.ViewWith(rpc::IDC_PLAN_ROWS);
    return planner != &view ? planner : nullptr;
}

// Pumps until a condition the window system brings about holds (an activation, a focus
// change), for up to 15 s: a busy machine's window system delivers them late.
template <class Condition> bool AwaitEvent(dk::win32::Win32DialogView& view, Condition holds) {
    const ULONGLONG deadline = GetTickCount64() + 15000;
    while (!holds() && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        view.PumpPending();
    }
    return holds();
}

// A window made the active one, as the window system reports it.
bool Activate(dk::win32::Win32DialogView& view, HWND window) {
    SetForegroundWindow(window);
    return AwaitEvent(view, [window] { return GetActiveWindow() == window; });
}

// A click at a point of a window's client area, as the mouse gives it.
void ClickAt(dk::win32::Win32DialogView& view, HWND window, POINT at) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump(view);
}

int CheckPlanner(dk::win32::Win32DialogView& view) {
    int failed = 0;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
        failed += ok ? 0 : 1;
    };
    // The dialog active first: on a busy machine the window system may still be
    // delivering its activation, which would take the focus from CALCULATE.
    Activate(view, static_cast<HWND>(view.Handle()));
    SetFocus(static_cast<HWND>(view.ControlHandle(rpc::IDC_CALCULATE)));
    Press(view, 'D', true);
    dk::win32::Win32DialogView* plannerView = PlannerView(view);
    HWND planner = plannerView != nullptr ? static_cast<HWND>(plannerView->Handle()) : nullptr;
    // Bringing it to the front takes the window system a moment.
    const bool inFront = planner != nullptr &&
                         AwaitEvent(view, [planner] { return GetForegroundWindow() == planner; });
    check(inFront && IsWindowVisible(planner) != FALSE &&
              GetWindow(planner, GW_OWNER) == static_cast<HWND>(view.Handle()),
          "Ctrl+D opens the disk planner in front, owned by the dialog's window");
    if (planner == nullptr) return failed;
    const dk::Window& model = plannerView->Dialog().GetWindow();
    const auto item = [&](int id) { return GetDlgItem(planner, id); };
    const auto text = [&](int id) { return dk::win32::WindowText(item(id)); };
    const std::wstring before = text(rpc::IDC_PLAN_ROWS);
    // A click on 16CH, as the mouse gives it.
    ClickAt(view, static_cast<HWND>(view.ControlHandle(rpc::IDC_RADIO_16CH)), {5, 5});
    check(before == L"8" && text(rpc::IDC_PLAN_ROWS) == L"16",
          "the planner follows a click on 16CH at once");

    // The disk list: the model's headings and cells, a bar's cell its spoken text.
    HWND disks = item(rpc::IDC_PLAN_DISKS);
    const auto& rows = model.Rows(rpc::IDC_PLAN_DISKS);
    const auto& columns = model.At(rpc::IDC_PLAN_DISKS).columns;
    bool same = !rows.empty() && columns.size() == rpc::kPlannerColumns.size() &&
                SendMessageW(disks, LVM_GETITEMCOUNT, 0, 0) == static_cast<LRESULT>(rows.size());
    for (std::size_t k = 0; same && k < columns.size(); ++k) {
        wchar_t heading[64] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 64;
        SendMessageW(disks, LVM_GETCOLUMNW, k, reinterpret_cast<LPARAM>(&column));
        same = dk::win32::Narrow(heading) == columns[k].heading;
        for (std::size_t r = 0; same && r < rows.size(); ++r) {
            wchar_t cell[256] = {};
            LVITEMW sub{};
            sub.iSubItem = static_cast<int>(k);
            sub.pszText = cell;
            sub.cchTextMax = 256;
            SendMessageW(disks, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&sub));
            same = dk::win32::Narrow(cell) == rows[r].cells[k];
        }
    }
    check(same, "the disk list shows the model's headings and cells");

    // A row clicked is the model's pick; Down in the list steps it, as the kit says.
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(disks, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    ClickAt(view, disks, {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    const auto shownRow = [&] {
        return static_cast<int>(
            SendMessageW(disks, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    const bool picked = model.GetCurSel(rpc::IDC_PLAN_DISKS) == 2 && shownRow() == 2;
    AwaitEvent(view, [disks] { return GetFocus() == disks; });
    Press(view, VK_DOWN);
    check(picked && model.GetCurSel(rpc::IDC_PLAN_DISKS) == 3 && shownRow() == 3,
          "a row clicked in the disk list is picked, and Down picks the next");

    // A target out of range typed over the field's text is not applied.
    HWND target = item(rpc::IDC_PLAN_TARGET);
    const std::wstring needed = text(rpc::IDC_PLAN_TARGET_TB);
    Activate(view, planner); // a late activation of the dialog may have come since
    SendMessageW(planner, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    AwaitEvent(view, [target] { return GetFocus() == target; });
    Press(view, '0');
    const bool kept = text(rpc::IDC_PLAN_TARGET) == L"0" && text(rpc::IDC_PLAN_TARGET_TB) == needed;
    Press(view, VK_RETURN);
    check(kept && text(rpc::IDC_PLAN_TARGET) == L"30",
          "a target out of range is not applied, and Return shows the one in force");

    // The up-down's upper arrow, clicked, steps the target by one; Up in the field too;
    // a letter is not taken.
    HWND upDown = GetWindow(target, GW_HWNDNEXT);
    RECT arrows{};
    GetClientRect(upDown, &arrows);
    ClickAt(view, upDown, {arrows.right / 2, arrows.bottom / 4});
    const bool clicked =
        text(rpc::IDC_PLAN_TARGET) == L"31" && text(rpc::IDC_PLAN_TARGET_TB) != needed;
    Activate(view, planner);
    SetFocus(target);
    Press(view, VK_UP);
    const bool stepped =
        text(rpc::IDC_PLAN_TARGET) == L"32" && model.Text(rpc::IDC_PLAN_TARGET) == "32";
    SendMessageW(target, WM_CHAR, 'x', 1);
    Pump(view);
    check(clicked && stepped && text(rpc::IDC_PLAN_TARGET) == L"32",
          "the up-down's arrow and Up step the target, and a letter is not taken");

    // Tab from the target field reaches the bays, the layout and the spare disks, then
    // the disks; Escape closes the window. The planner active first: a busy machine's window system
    // may deliver activations late.
    Activate(view, planner);
    SetFocus(target);
    HWND bays = GetDlgItem(planner, rpc::IDC_PLAN_BAYS);
    Press(view, VK_TAB);
    const bool toBays = AwaitEvent(view, [bays] { return GetFocus() == bays; });
    bool tabbed = toBays;
    for (const int next : {rpc::IDC_PLAN_LAYOUT, rpc::IDC_PLAN_SPARES}) {
        HWND control = GetDlgItem(planner, next);
        Press(view, VK_TAB);
        tabbed = tabbed && AwaitEvent(view, [control] { return GetFocus() == control; });
    }
    Press(view, VK_TAB);
    tabbed = tabbed && AwaitEvent(view, [disks] { return GetFocus() == disks; });
    Press(view, VK_ESCAPE);
    const bool closed = AwaitEvent(view, [&] { return IsWindow(planner) == FALSE; });
    check(tabbed && closed && PlannerView(view) == nullptr,
          "Tab moves through the planner and Escape closes it");
    return failed;
}

// Files dropped on the window from the file manager: a DROPFILES block with the path.
void Drop(dk::win32::Win32DialogView& view, const std::wstring& path) {
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(),
                path.size() * sizeof(wchar_t)); // GHND zeroed the two ends
    GlobalUnlock(memory);
    // The window frees it (DragFinish).
    PostMessageW(static_cast<HWND>(view.Handle()), WM_DROPFILES, reinterpret_cast<WPARAM>(memory),
                 0);
    Pump(view);
}

int CheckPlans(dk::win32::Win32DialogView& view) {
    int failed = 0;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
        failed += ok ? 0 : 1;
    };
    HWND hwnd = static_cast<HWND>(view.Handle());
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    const auto inMenu = [menu](int id) {
        return GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1);
    };
    check(inMenu(rpc::IDM_OPEN_PLAN) && inMenu(rpc::IDM_SAVE_PLAN) && !inMenu(rpc::IDM_COPY_LINK),
          "the system menu offers Open plan and Save plan as, and no Copy link");

    std::vector<std::string> messages;
    view.SetMessageSink([&messages](std::string_view text) { messages.emplace_back(text); });
    // The planner again, from its item in the system menu.
    PostMessageW(hwnd, WM_SYSCOMMAND, rpc::IDM_DISK_PLANNER, 0);
    Pump(view);
    dk::win32::Win32DialogView* planner = PlannerView(view);
    if (planner == nullptr) {
        check(false, "the system menu's item opens the planner");
        return failed;
    }
    HWND site = static_cast<HWND>(planner->ControlHandle(rpc::IDC_PLAN_SITE));
    const auto channels = [&] {
        return SendMessageW(static_cast<HWND>(view.ControlHandle(rpc::IDC_RADIO_16CH)), BM_GETCHECK,
                            0, 0) == BST_CHECKED;
    };
    // Sixteen channels and a site, saved; then four channels and another site.
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(L"dropped.rpcplan", MAX_PATH, full, nullptr);
    const std::wstring path = full;
    SetWindowTextW(site, L"Hall \u00c4");
    view.RunCommandWithFile(rpc::IDM_SAVE_PLAN, dk::win32::Narrow(path));
    const bool sixteen = channels();
    SendMessageW(static_cast<HWND>(view.ControlHandle(rpc::IDC_RADIO_4CH)), BM_CLICK, 0, 0);
    SetWindowTextW(site, L"Yard");
    Pump(view);
    const bool changed = !channels();
    Drop(view, path);
    check(sixteen && changed && channels() && dk::win32::WindowText(site) == L"Hall \u00c4" &&
              messages.empty(),
          "a plan dropped on the window opens, and the planner shows its site");
    // Anything but a plan is not for this window.
    SendMessageW(static_cast<HWND>(view.ControlHandle(rpc::IDC_RADIO_4CH)), BM_CLICK, 0, 0);
    Pump(view);
    const std::wstring other = path.substr(0, path.size() - 8) + L".txt";
    CopyFileW(path.c_str(), other.c_str(), FALSE);
    Drop(view, other);
    check(!channels() && messages.empty(), "any other file dropped does nothing");
    DeleteFileW(path.c_str());
    DeleteFileW(other.c_str());
    view.SetMessageSink({});
    return failed;
}

// The dialog after CALCULATE and the planner beside it with a week's target, frames and
// all, as the screen shows them.
// The dialog and a window beside it, frames and all, saved as a 24-bit BMP.
bool SaveBoth(dk::win32::Win32DialogView& view, HWND dialog, HWND beside, const char* path) {
    RECT a{};
    RECT b{};
    GetWindowRect(dialog, &a);
    GetWindowRect(beside, &b);
    RECT both{};
    UnionRect(&both, &a, &b);
    RedrawWindow(nullptr, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(view);
    return SaveBmp(nullptr, both, path);
}

int PlannerShot(dk::win32::Win32DialogView& view, const char* path) {
    HWND dialog = static_cast<HWND>(view.Handle());
    SendMessageW(static_cast<HWND>(view.ControlHandle(rpc::IDC_CALCULATE)), BM_CLICK, 0, 0);
    Pump(view);
    Press(view, 'D', true);
    dk::win32::Win32DialogView* plannerView = PlannerView(view);
    if (plannerView == nullptr) return 1;
    HWND planner = static_cast<HWND>(plannerView->Handle());
    Activate(view, planner);
    SendMessageW(planner, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetDlgItem(planner, rpc::IDC_PLAN_TARGET)), TRUE);
    Press(view, '7');
    Press(view, VK_RETURN);
    return SaveBoth(view, dialog, planner, path) ? 0 : 1;
}

int CamerasShot(dk::win32::Win32DialogView& view, rpc::CRPCDlg& dlg, const char* path) {
    HWND dialog = static_cast<HWND>(view.Handle());
    SendMessageW(static_cast<HWND>(view.ControlHandle(rpc::IDC_CALCULATE)), BM_CLICK, 0, 0);
    Pump(view);
    Press(view, 'M', true);
    dk::win32::Win32DialogView* camerasView = view.ViewWith(rpc::IDC_CAM_NOTE);
    if (camerasView == nullptr || camerasView == &view) return 1;
    dlg.SetCamera(1, {"Yard", {rpc::RecordMode::Motion, 30, 12, std::nullopt}});
    dlg.SetCamera(2, {"Loading bay", {rpc::RecordMode::Schedule, 30, 12, 90}});
    HWND cameras = static_cast<HWND>(camerasView->Handle());
    Activate(view, cameras);
    return SaveBoth(view, dialog, cameras, path) ? 0 : 1;
}

int CheckInput(dk::win32::Win32DialogView& view) {
    int failed = 0;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
        failed += ok ? 0 : 1;
    };
    wchar_t label[64] = {};
    GetMenuStringW(GetSystemMenu(static_cast<HWND>(view.Handle()), FALSE), rpc::IDM_COPY_ESTIMATE,
                   label, 64, MF_BYCOMMAND);
    check(std::wstring(label) == L"Copy estimate\tCtrl+C",
          "the system menu shows the copy command and its shortcut");

    failed += CheckPlanner(view);
    failed += CheckPlans(view);
    return failed == 0 ? 0 : 1;
}

// The bytes of a file as the system reads them; nullopt when it cannot be opened.
std::optional<std::string> Contents(const std::string& path) {
    HANDLE h = CreateFileW(dk::win32::Widen(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) != FALSE && n > 0)
        bytes.append(buffer, n);
    CloseHandle(h);
    return bytes;
}

// A file with these bytes, written by the system alone.
bool Put(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileW(dk::win32::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
        written == bytes.size();
    return CloseHandle(h) != FALSE && ok;
}

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(dk::win32::Widen(dir + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(dk::win32::Narrow(name));
    } while (FindNextFileW(find, &found) != FALSE);
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text = "[";
    for (const std::string& name : names)
        text += (text.size() > 1 ? ", " : "") + name;
    return text + "]";
}

// Removes a folder and all it holds, read-only files too.
void RemoveTree(const std::string& dir) {
    for (const std::string& name : Listing(dir)) {
        const std::string path = dir + "\\" + name;
        const std::wstring wide = dk::win32::Widen(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            RemoveTree(path);
        } else {
            DeleteFileW(wide.c_str());
        }
    }
    RemoveDirectoryW(dk::win32::Widen(dir).c_str());
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int CheckFiles(const char* where) {
    wchar_t full[MAX_PATH] = {};
    if (GetFullPathNameW(dk::win32::Widen(where).c_str(), MAX_PATH, full, nullptr) == 0) {
        std::printf("FAIL files: no full path for %s\n", where);
        return 1;
    }
    const std::string dir = dk::win32::Narrow(full);
    RemoveTree(dir);
    if (CreateDirectoryW(full, nullptr) == FALSE) {
        std::printf("FAIL files: %s cannot be made afresh\n", dir.c_str());
        return 1;
    }
    const dk::FileKind plan{"Plan", ".rpcplan", "application/x-rpc-plan+json"};
    const auto at = [&dir](const char* name) { return dir + "\\" + name; };
    // What a check expected and what it found, shown short.
    const auto seen = [](const std::optional<std::string>& bytes) {
        return bytes
                   ? std::to_string(bytes->size()) + " bytes \"" + dk::Printable(*bytes, 40) + "\""
                   : std::string("no file");
    };
    int failed = 0;
    int ran = 0;
    const auto run = [&](const char* name, const std::string& problem) {
        ++ran;
        if (problem.empty()) {
            std::printf("PASS %s\n", name);
        } else {
            std::printf("FAIL %s: %s\n", name, problem.c_str());
            ++failed;
        }
        std::fflush(stdout);
    };
    // Bytes a text-mode write or a partial write would change: CR LF, a NUL, UTF-8 and
    // no line end at the close; the second is shorter, so an old tail would show.
    static const char kFirst[] = "{\r\n  \"site\": \"Halle \xc3\x84\",\n  \"x\": \"a\0b\"\n}";
    static const char kSecond[] = "{\"site\": \"Yard\"}\r\n\x1a tail";
    const std::string first = std::string(kFirst, sizeof kFirst - 1) + std::string(70000, 'q');
    const std::string second(kSecond, sizeof kSecond - 1);

    run("a new file is written with exactly the given bytes, and nothing else", [&] {
        const std::string path = at("new.rpcplan");
        const std::string error = dk::WriteDocument(path, first);
        if (!error.empty()) return "the save said: " + error;
        const std::optional<std::string> bytes = Contents(path);
        if (bytes != first) return "the file holds " + seen(bytes);
        std::string readError;
        if (dk::ReadDocument(path, plan, readError) != first)
            return "ReadDocument gives other bytes: " + readError;
        if (Listing(dir) != std::vector<std::string>{"new.rpcplan"})
            return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());

    run("an existing file is replaced with exactly the given bytes, and nothing else", [&] {
        const std::string path = at("new.rpcplan");
        const std::string error = dk::WriteDocument(path, second);
        if (!error.empty()) return "the save said: " + error;
        const std::optional<std::string> bytes = Contents(path);
        if (bytes != second) return "the file holds " + seen(bytes);
        if (Listing(dir) != std::vector<std::string>{"new.rpcplan"})
            return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());
    DeleteFileW(dk::win32::Widen(at("new.rpcplan")).c_str());

    run("a user's file named PATH.saving beside the document stays as it is", [&] {
        const std::string path = at("hall.rpcplan");
        const std::string beside = at("hall.rpcplan.saving");
        const std::string mine = "the user's own notes\r\n";
        if (!Put(path, first) || !Put(beside, mine)) return std::string("the files cannot be made");
        const std::string error = dk::WriteDocument(path, second);
        if (!error.empty()) return "the save said: " + error;
        if (Contents(beside) != mine) return "hall.rpcplan.saving holds " + seen(Contents(beside));
        if (Contents(path) != second) return "hall.rpcplan holds " + seen(Contents(path));
        const std::vector<std::string> both{"hall.rpcplan", "hall.rpcplan.saving"};
        if (Listing(dir) != both) return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());

    run("a read-only file is refused and keeps its content", [&] {
        const std::string path = at("locked.rpcplan");
        const std::wstring wide = dk::win32::Widen(path);
        if (!Put(path, first) || SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY) == FALSE)
            return std::string("the read-only file cannot be made");
        const std::string error = dk::WriteDocument(path, second);
        if (!EndsWith(error, ": cannot be written (the file is read-only)"))
            return "the save said: \"" + error + "\"";
        if (Contents(path) != first) return "the file holds " + seen(Contents(path));
        if ((GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY) == 0)
            return std::string("the file is no longer read-only");
        return std::string();
    }());

    run("a file saved through one of its hard links is seen new through the other", [&] {
        const std::string path = at("linked.rpcplan");
        const std::string other = at("other name.rpcplan");
        if (!Put(path, first) || CreateHardLinkW(dk::win32::Widen(other).c_str(),
                                                 dk::win32::Widen(path).c_str(), nullptr) == FALSE)
            return std::string("the hard link cannot be made");
        const std::string error = dk::WriteDocument(path, second);
        if (!error.empty()) return "the save said: " + error;
        std::string readError;
        const std::optional<std::string> read = dk::ReadDocument(other, plan, readError);
        if (read != second) return "the other name reads " + seen(read) + " " + readError;
        if (Contents(path) != second) return "the saved name holds " + seen(Contents(path));
        HANDLE h = CreateFileW(dk::win32::Widen(other).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known =
            h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info) != FALSE;
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (!known || info.nNumberOfLinks != 2)
            return "the file has " + std::to_string(info.nNumberOfLinks) + " names, not 2";
        return std::string();
    }());

    run("a save into a folder that does not exist says there is no such file", [&] {
        const std::vector<std::string> before = Listing(dir);
        const std::string error = dk::WriteDocument(at("nowhere\\plan.rpcplan"), second);
        if (!EndsWith(error, ": cannot be written (no such file)"))
            return "the save said: \"" + error + "\"";
        if (Listing(dir) != before) return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());

    run("opening a missing file says there is no such file", [&] {
        std::string error;
        const std::optional<std::string> bytes =
            dk::ReadDocument(at("missing.rpcplan"), plan, error);
        if (bytes) return "it opened, " + seen(bytes);
        if (!EndsWith(error, ": cannot be opened (no such file)"))
            return "it said: \"" + error + "\"";
        return std::string();
    }());

    run("opening a folder says it is a folder", [&] {
        std::string error;
        const std::optional<std::string> bytes = dk::ReadDocument(dir, plan, error);
        if (bytes) return "it opened, " + seen(bytes);
        if (!EndsWith(error, ": cannot be opened (a folder)")) return "it said: \"" + error + "\"";
        return std::string();
    }());

    run("a file another program holds without sharing its deletion is refused as in use", [&] {
        const std::string path = at("busy.rpcplan");
        if (!Put(path, first)) return std::string("the file cannot be made");
        const std::vector<std::string> before = Listing(dir);
        HANDLE held = CreateFileW(dk::win32::Widen(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) return std::string("the file cannot be held open");
        const std::string error = dk::WriteDocument(path, second);
        CloseHandle(held);
        if (!EndsWith(error, ": cannot be written (in use by another program)"))
            return "the save said: \"" + error + "\"";
        if (Contents(path) != first) return "the file holds " + seen(Contents(path));
        if (Listing(dir) != before) return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());

    run("a device or a pipe is neither written nor read", [&] {
        const std::string error = dk::WriteDocument("NUL", second);
        if (!EndsWith(error, ": cannot be written (not a regular file)"))
            return "saving to NUL said: \"" + error + "\"";
        const std::string pipeName =
            "\\\\.\\pipe\\rpc-files-probe-" + std::to_string(GetCurrentProcessId());
        HANDLE pipe = CreateNamedPipeW(dk::win32::Widen(pipeName).c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) return std::string("the pipe cannot be made");
        std::string readError;
        const std::optional<std::string> bytes = dk::ReadDocument(pipeName, plan, readError);
        CloseHandle(pipe);
        if (bytes) return "the pipe opened, " + seen(bytes);
        if (!EndsWith(readError, ": cannot be opened (not a regular file)"))
            return "opening the pipe said: \"" + readError + "\"";
        return std::string();
    }());

    run("a name that is not UTF-8 or holds a NUL is refused, and nothing is written", [&] {
        const std::vector<std::string> before = Listing(dir);
        for (const std::string& name : {at("bad\xff.rpcplan"), at("cut.rpcplan") + '\0' + ".txt"}) {
            const std::string error = dk::WriteDocument(name, second);
            if (!EndsWith(error, ": cannot be written (not a valid file name)"))
                return "the save said: \"" + error + "\"";
            std::string readError;
            if (dk::ReadDocument(name, plan, readError) ||
                !EndsWith(readError, ": cannot be opened (not a valid file name)"))
                return "opening said: \"" + readError + "\"";
        }
        if (Listing(dir) != before) return "the folder holds " + Joined(Listing(dir));
        return std::string();
    }());

    std::printf("files: all %d cases ran\n", ran);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

// How many pixels each text of a window needs beyond its control, with the control's
// own font as GDI draws it: by the control's place (its class and identifier, the same
// in every language). Labels wrap where their style lets them.
std::map<std::string, int> Overflows(HWND dialog) {
    std::map<std::string, int> over;
    const auto note = [](HWND h, LPARAM data) -> BOOL {
        auto& found = *reinterpret_cast<std::map<std::string, int>*>(data);
        wchar_t name[32] = {};
        GetClassNameW(h, name, 32);
        const std::wstring cls(name);
        const LONG style = GetWindowLongW(h, GWL_STYLE);
        const int length = GetWindowTextLengthW(h);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(h, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        RECT client{};
        GetClientRect(h, &client);
        HDC dc = GetDC(h);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const auto measure = [dc](const std::wstring& s, UINT flags, LONG width) {
            RECT r{0, 0, width, 0};
            DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, DT_CALCRECT | flags);
            return r;
        };
        std::optional<int> need;
        if (cls == L"Static" && !text.empty()) {
            if ((style & SS_CENTERIMAGE) != 0) {
                need = measure(text, DT_SINGLELINE | DT_NOPREFIX, 0).right - client.right;
            } else {
                const RECT r = measure(text, DT_WORDBREAK | DT_NOPREFIX, client.right);
                need = std::max(r.right - client.right, r.bottom - client.bottom);
            }
        } else if (cls == L"Button" && !text.empty()) {
            const LONG width = measure(text, DT_SINGLELINE, 0).right;
            switch (style & BS_TYPEMASK) {
            case BS_GROUPBOX:
                // The title stands between the frame's corners.
                need = width + 2 * metrics.tmAveCharWidth - client.right;
                break;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                need = width + GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2 -
                       client.right;
                break;
            default:
                need = width + 2 * GetSystemMetrics(SM_CXEDGE) - client.right;
            }
        } else if (cls == L"ComboBox") {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            GetComboBoxInfo(h, &info);
            LONG widest = 0;
            const LRESULT count = SendMessageW(h, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                std::wstring item(
                    static_cast<std::size_t>(SendMessageW(h, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
                SendMessageW(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
                item.resize(item.size() - 1);
                widest = std::max(widest, measure(item, DT_SINGLELINE | DT_NOPREFIX, 0).right);
            }
            need = widest - (info.rcItem.right - info.rcItem.left);
        } else if (cls == L"SysListView32") {
            const int list = GetDlgCtrlID(h);
            // How far a text drawn on this device needs more than column c has.
            const auto beyond = [h](HDC on, const wchar_t* text, int c) {
                RECT r{};
                DrawTextW(on, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                const LRESULT width =
                    SendMessageW(h, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0);
                return std::max(0, static_cast<int>(r.right + 12 - width));
            };
            // Each column's heading in its column, with the header's own font and margins.
            HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
            HDC headerDc = GetDC(header);
            const HGDIOBJ was = SelectObject(
                headerDc, reinterpret_cast<HGDIOBJ>(SendMessageW(header, WM_GETFONT, 0, 0)));
            const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            for (int c = 0; c < columns; ++c) {
                wchar_t heading[128] = {};
                LVCOLUMNW column{};
                column.mask = LVCF_TEXT;
                column.pszText = heading;
                column.cchTextMax = 128;
                SendMessageW(h, LVM_GETCOLUMNW, static_cast<WPARAM>(c),
                             reinterpret_cast<LPARAM>(&column));
                found["column " + std::to_string(c) + " of list " + std::to_string(list)] =
                    beyond(headerDc, heading, c);
            }
            SelectObject(headerDc, was);
            ReleaseDC(header, headerDc);
            // Each cell, in the list's font made bold (as a row that stands out draws it).
            LOGFONTW description{};
            GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)),
                       sizeof description, &description);
            description.lfWeight = FW_BOLD;
            const HFONT bold = CreateFontIndirectW(&description);
            const HGDIOBJ before = SelectObject(dc, bold);
            const int rows = static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    // The planner's bar: its text is spoken, not drawn.
                    if (list == rpc::IDC_PLAN_DISKS &&
                        c == static_cast<int>(rpc::kPlannerBarColumn))
                        continue;
                    wchar_t cell[256] = {};
                    LVITEMW item{};
                    item.iSubItem = c;
                    item.pszText = cell;
                    item.cchTextMax = 256;
                    SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(r),
                                 reinterpret_cast<LPARAM>(&item));
                    found["row " + std::to_string(r) + " cell " + std::to_string(c) + " of list " +
                          std::to_string(list)] = beyond(dc, cell, c);
                }
            }
            SelectObject(dc, before);
            DeleteObject(bold);
        }
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        if (need) {
            std::string place;
            for (const wchar_t c : cls)
                place += static_cast<char>(c);
            place += " " + std::to_string(GetDlgCtrlID(h));
            found[place] = std::max(0, *need);
        }
        return TRUE;
    };
    EnumChildWindows(dialog, note, reinterpret_cast<LPARAM>(&over));
    return over;
}

// The window in a language, with its disk planner and its comparison (of the table as
// it stands) beside it: the controls' identifiers tell the three apart.
std::map<std::string, int> OverflowsIn(const std::string& code) {
    theApp.UseLanguage(std::vector<std::string>{code});
    rpc::CRPCDlg dlg;
    if (!dlg.Create()) return {};
    dk::win32::Win32DialogView view(dlg, rpc::CalculatorWin32Resources());
    Pump(view);
    dlg.RunCommand(rpc::IDM_DISK_PLANNER);
    dlg.RunCommand(rpc::IDM_KEEP_COMPARISON);
    // B of sixteen channels, so that the comparison's rows say what only B counts.
    dlg.GetWindow().UserClick(rpc::IDC_RADIO_16CH);
    Pump(view);
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM data) -> BOOL {
            if (IsWindowVisible(h) != FALSE)
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    std::map<std::string, int> over;
    for (HWND window : windows)
        over.merge(Overflows(window));
    if (windows.size() != 3)
        std::printf("FAIL %s: %zu windows open\n", code.c_str(), windows.size());
    return over;
}

// A translation is never wider than its control where the English fits, and never
// wider than the English where the English itself does not.
int CheckFit() {
    const std::map<std::string, int> english = OverflowsIn("en");
    int failed = english.size() < 40 ? 1 : 0;
    if (failed != 0) std::printf("FAIL only %zu texts measured in English\n", english.size());
    int languages = 0;
    for (const char* code : {"de", "fr", "es", "it", "pl", "pt_BR"}) {
        const std::map<std::string, int> other = OverflowsIn(code);
        ++languages;
        if (other.size() != english.size()) {
            std::printf("FAIL %s: %zu texts measured, %zu in English\n", code, other.size(),
                        english.size());
            ++failed;
        }
        for (const auto& [place, pixels] : other) {
            const auto it = english.find(place);
            const int allowed = it == english.end() ? 0 : it->second;
            if (pixels > allowed) {
                std::printf("FAIL %s: the text of %s needs %d px more than its control has\n", code,
                            place.c_str(), pixels - allowed);
                ++failed;
            }
        }
    }
    theApp.UseLanguage(std::vector<std::string>{"en"});
    if (failed == 0)
        std::printf("fit: all %d languages, %zu texts each\n", languages, english.size());
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

class ProbeHost : public dk::ModalHost {
  public:
    ProbeHost(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void RunModalLoop(dk::CDialog& dialog) override {
        dk::win32::Win32DialogView view(dialog, rpc::CalculatorWin32Resources());
        if (!view.WindowExists()) return;
        Pump(view);
        HWND hwnd = static_cast<HWND>(view.Handle());
        if (m_argc >= 2 && std::strcmp(m_argv[1], "names") == 0) {
            m_exitCode = CheckNames(view, dialog.GetWindow());
        } else if (m_argc >= 2 && std::strcmp(m_argv[1], "place") == 0) {
            m_exitCode = CheckPlacement(view, dialog.GetWindow());
        } else if (m_argc >= 2 && std::strcmp(m_argv[1], "input") == 0) {
            m_exitCode = CheckInput(view);
        } else if (m_argc >= 3 && std::strcmp(m_argv[1], "shot") == 0) {
            RECT client{};
            GetClientRect(hwnd, &client);
            std::printf("dpi %d client %ld x %ld\n", Dpi(), client.right, client.bottom);
            SetForegroundWindow(hwnd);
            RedrawWindow(hwnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump(view);
            m_exitCode = SaveBmp(hwnd, client, m_argv[2]) ? 0 : 1;
        } else if (m_argc >= 3 && std::strcmp(m_argv[1], "planner-shot") == 0) {
            m_exitCode = PlannerShot(view, m_argv[2]);
        } else if (m_argc >= 3 && std::strcmp(m_argv[1], "cameras-shot") == 0) {
            m_exitCode = CamerasShot(view, static_cast<rpc::CRPCDlg&>(dialog), m_argv[2]);
        } else {
            std::fputs(
                "usage: win32_probe names | place | input | shot FILE.bmp | emf-text FILE.emf | "
                "emf-boxes FILE.emf | "
                "emf-shot FILE.emf OUT.bmp | "
                "planner-shot FILE.bmp | cameras-shot FILE.bmp | files DIR\n",
                stderr);
            m_exitCode = 2;
        }
        std::fflush(stdout);
    }
    int m_exitCode = 1;

  private:
    int m_argc;
    char** m_argv;
};

} // namespace

rpc::CRPCApp theApp;

int main(int argc, char** argv) {
    // Metafiles are read without the window.
    if (argc == 3 && std::strcmp(argv[1], "emf-text") == 0) return EmfText(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "emf-boxes") == 0) return EmfText(argv[2], true);
    if (argc == 4 && std::strcmp(argv[1], "emf-shot") == 0) return EmfShot(argv[2], argv[3], 1240);
    // Documents on the disk, without the window.
    if (argc == 3 && std::strcmp(argv[1], "files") == 0) return CheckFiles(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "fit") == 0) return CheckFit();
    // The window in a language: "--lang CODE" before the probe's words.
    if (argc >= 3 && std::strcmp(argv[1], "--lang") == 0) {
        theApp.UseLanguage(std::vector<std::string>{argv[2]});
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    ProbeHost host(argc, argv);
    theApp.Run(host);
    return host.m_exitCode;
}
