// The kit's headers come first: <windows.h> defines macros (TRUE, MSG, SetWindowText,
// BST_CHECKED ...) that would rewrite the kit's own names. Below it, this file uses
// the Windows spellings only and qualifies the kit's types.
#include "Win32View.h"

#include "Placement.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <map>

namespace dk::win32 {

namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;
// Common controls, named by their window classes.
constexpr std::string_view kListViewClass = "SysListView32";
constexpr std::string_view kUpDownClass = "msctls_updown32";
// Posted to a dialog's window by a modeless dialog's view when that dialog has ended:
// its view goes once the message that ended it has been handled.
constexpr UINT kCloseEnded = kCloseEndedMessage;

// Writes an extended dialog template (DLGTEMPLATEEX and its items) field by field.
class TemplateWriter {
  public:
    void Word(std::uint16_t w) { Raw(&w, sizeof w); }
    void Dword(std::uint32_t d) { Raw(&d, sizeof d); }
    void Short(std::int16_t s) { Raw(&s, sizeof s); }
    void Byte(std::uint8_t b) { m_bytes.push_back(b); }
    // A zero-terminated UTF-16 string.
    void Text(std::string_view utf8) {
        for (const wchar_t ch : Widen(utf8))
            Word(static_cast<WORD>(ch));
        Word(0);
    }
    void AlignDword() {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

  private:
    void Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    std::vector<std::uint8_t> m_bytes;
};

// The clipboard's text convention on Windows: CR LF line ends.
std::wstring WithCrLf(std::string_view utf8) {
    std::wstring wide = Widen(utf8);
    std::wstring out;
    out.reserve(wide.size() + wide.size() / 8);
    for (const wchar_t ch : wide) {
        if (ch == L'\n') out += L'\r';
        out += ch;
    }
    return out;
}

struct ItemStyle {
    WORD atom;            // a predefined class, or 0 for a class by name
    std::string_view cls; // the class by name
    DWORD style;
    DWORD exStyle;
};

ItemStyle StyleOf(const ControlTemplate& t) {
    DWORD style = WS_CHILD;
    DWORD exStyle = 0;
    if (!t.Has(style::kHidden)) style |= WS_VISIBLE;
    if (t.Has(style::kGroup)) style |= WS_GROUP;
    if (t.Has(style::kTabStop)) style |= WS_TABSTOP;
    WORD atom = kStaticClass;
    std::string_view cls;
    switch (t.kind) {
    case ControlKind::PushButton:
        atom = kButtonClass;
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::CheckBox:
        // The model decides the check mark, so the box itself does not toggle.
        atom = kButtonClass;
        style |= BS_CHECKBOX;
        break;
    case ControlKind::RadioButton:
        atom = kButtonClass;
        style |= BS_RADIOBUTTON;
        break;
    case ControlKind::GroupBox:
        atom = kButtonClass;
        style |= BS_GROUPBOX;
        break;
    case ControlKind::ComboBox:
        atom = kComboBoxClass;
        style |= CBS_DROPDOWNLIST;
        if (t.Has(style::kVScroll)) style |= WS_VSCROLL;
        break;
    case ControlKind::Edit:
        atom = kEditClass;
        if (t.Has(style::kReadOnly)) style |= ES_READONLY;
        if (t.Has(style::kAutoHScroll)) style |= ES_AUTOHSCROLL;
        if (t.Has(style::kBorder)) style |= WS_BORDER;
        if (t.Has(style::kCenter)) style |= ES_CENTER;
        if (t.Has(style::kRight)) style |= ES_RIGHT;
        // Digits only; its up-down follows it in the template.
        if (t.Has(style::kNumber)) style |= ES_NUMBER;
        break;
    case ControlKind::ListView:
        // A report of rows, one selected at a time, kept visible without the focus. The
        // model decides the order of the rows: the headings do not sort them.
        atom = 0;
        cls = kListViewClass;
        style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
        if (t.Has(style::kBorder)) style |= WS_BORDER;
        break;
    case ControlKind::Static:
        atom = kStaticClass;
        style |= SS_NOPREFIX;
        if (t.Has(style::kCenter)) style |= SS_CENTER;
        if (t.Has(style::kRight)) style |= SS_RIGHT;
        if (t.Has(style::kVCenter)) style |= SS_CENTERIMAGE;
        break;
    }
    if (t.Has(style::kExRight)) exStyle |= WS_EX_RIGHT;
    return {atom, cls, style, exStyle};
}

// The up-down beside an edit of digits: it takes the edit before it as its buddy and
// sits at its right edge, inside the edit's rectangle. It neither sets the edit's text
// nor takes the arrow keys: a click on it is the kit's step, the keys are the kit's.
DWORD UpDownStyle(const ControlTemplate& t) {
    DWORD style = WS_CHILD | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS;
    if (!t.Has(style::kHidden)) style |= WS_VISIBLE;
    return style;
}
constexpr short kUpDownWidth = 10; // dialog units

// Posted after a move to a screen of another DPI, once the dialog manager has rescaled.
constexpr UINT kRescaled = kRescaledMessage;

// Counts the messages of a view being handled.
struct Busy {
    explicit Busy(int& count) : m_count(count) { ++m_count; }
    ~Busy() { --m_count; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& m_count;
};

Win32DialogView* ViewOf(HWND hwnd) {
    return reinterpret_cast<Win32DialogView*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE; // the view sets the focus itself
    }
    Win32DialogView* view = ViewOf(hwnd);
    if (view == nullptr) return FALSE;
    return view->OnMessage(message, wParam, lParam);
}

bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton;
}

// The work area of the screen that shows most of the window.
RECT WorkAreaOf(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

} // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(), n,
                        nullptr, nullptr);
    return narrow;
}

std::wstring WindowText(void* hwnd) {
    HWND h = static_cast<HWND>(hwnd);
    const int length = GetWindowTextLengthW(h);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(h, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

namespace {

// The bytes of an extended dialog template (DLGTEMPLATEEX and its items), with an
// up-down after each edit of digits.
std::vector<std::uint8_t> BuildDialogTemplate(const DialogTemplate& tmpl) {
    TemplateWriter w;
    DWORD style = DS_SETFONT | DS_MODALFRAME;
    if ((tmpl.frameStyles & frame::kPopup) != 0) style |= WS_POPUP;
    if ((tmpl.frameStyles & frame::kCaption) != 0) style |= WS_CAPTION;
    if ((tmpl.frameStyles & frame::kSysMenu) != 0) style |= WS_SYSMENU;
    if ((tmpl.frameStyles & frame::kMinimizeBox) != 0) style |= WS_MINIMIZEBOX;
    if ((tmpl.frameStyles & frame::kMaximizeBox) != 0) style |= WS_MAXIMIZEBOX;
    if ((tmpl.frameStyles & frame::kResizable) != 0) style |= WS_THICKFRAME;
    // Shown once the view has brought every control into the model's state.
    const DWORD exStyle = (tmpl.frameStyles & frame::kAppWindow) != 0 ? WS_EX_APPWINDOW : 0;
    w.Word(1);      // dlgVer
    w.Word(0xFFFF); // signature
    w.Dword(0);     // helpID
    w.Dword(exStyle);
    w.Dword(style);
    const auto numbers =
        std::count_if(tmpl.controls.begin(), tmpl.controls.end(), [](const ControlTemplate& c) {
            return c.kind == ControlKind::Edit && c.Has(style::kNumber);
        });
    w.Word(static_cast<WORD>(tmpl.controls.size() + static_cast<std::size_t>(numbers)));
    w.Short(static_cast<short>(tmpl.x));
    w.Short(static_cast<short>(tmpl.y));
    w.Short(static_cast<short>(tmpl.w));
    w.Short(static_cast<short>(tmpl.h));
    w.Word(0); // no menu
    w.Word(0); // the dialog class
    w.Text(Tr(tmpl.caption));
    w.Word(static_cast<WORD>(tmpl.fontPoints));
    w.Word(static_cast<WORD>(tmpl.fontWeight));
    w.Byte(tmpl.fontItalic ? 1 : 0);
    w.Byte(DEFAULT_CHARSET);
    w.Text(tmpl.fontFace);
    for (const auto& c : tmpl.controls) {
        w.AlignDword();
        const ItemStyle s = StyleOf(c);
        w.Dword(0); // helpID
        w.Dword(s.exStyle);
        w.Dword(s.style);
        w.Short(static_cast<short>(c.x));
        w.Short(static_cast<short>(c.y));
        w.Short(static_cast<short>(c.w));
        w.Short(static_cast<short>(c.h));
        w.Dword(static_cast<DWORD>(c.id));
        if (s.atom != 0) {
            w.Word(0xFFFF);
            w.Word(s.atom);
        } else {
            w.Text(s.cls);
        }
        const bool textless = c.kind == ControlKind::ComboBox || c.kind == ControlKind::ListView;
        w.Text(textless ? std::string_view{} : Tr(c.text));
        w.Word(0); // no creation data
        if (c.kind == ControlKind::Edit && c.Has(style::kNumber)) {
            // Nothing addresses the up-down by identifier: its buddy names it.
            w.AlignDword();
            w.Dword(0); // helpID
            w.Dword(0);
            w.Dword(UpDownStyle(c));
            w.Short(static_cast<short>(c.x + c.w - kUpDownWidth));
            w.Short(static_cast<short>(c.y));
            w.Short(kUpDownWidth);
            w.Short(static_cast<short>(c.h));
            w.Dword(static_cast<DWORD>(kNoId));
            w.Text(kUpDownClass);
            w.Word(0); // no text
            w.Word(0); // no creation data
        }
    }
    return w.Take();
}

} // namespace

namespace {
// Where each window beside the dialog stood, and how large it was, when it last closed,
// by its template.
std::map<int, RECT>& SidePlaces() {
    static std::map<int, RECT> places;
    return places;
}
} // namespace

Win32DialogView::Win32DialogView(CDialog& dialog, ViewResources resources, Win32DialogView* owner)
    : m_dialog(dialog), m_resources(std::move(resources)), m_owner(owner),
      m_model(&dialog.GetWindow()) {
    RegisterCommonControls();
    const auto bytes = BuildDialogTemplate(m_dialog.GetWindow().Template());
    HWND hwnd = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
        owner != nullptr ? static_cast<HWND>(owner->m_hwnd) : nullptr, &DialogProc,
        reinterpret_cast<LPARAM>(this));
    m_hwnd = hwnd;
    if (hwnd == nullptr) return;
    for (const auto& control : m_dialog.GetWindow().Controls()) {
        // Full-row selection: a row is picked wherever it is clicked; a cell cut short
        // unfolds its whole text under the mouse (label tips).
        if (control.Kind() == ControlKind::ListView) {
            constexpr WPARAM kStyles = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
            SendMessageW(static_cast<HWND>(ControlHandle(control.Id())),
                         LVM_SETEXTENDEDLISTVIEWSTYLE, kStyles, kStyles);
        }
    }
    const auto count = static_cast<int>(m_dialog.GetWindow().Controls().size());
    for (int i = 0; i < count; ++i)
        Sync(i, ~0U);
    SyncCaption();
    SyncIcon();
    ApplyAccessibleNames();
    m_dialog.GetWindow().SetObserver(this);
    m_dialog.SetShell(this);
    // The commands beyond the template take the system menu's place for them, below its own.
    if (HMENU menu = GetSystemMenu(hwnd, FALSE);
        menu != nullptr && !m_dialog.CommandHost().Commands().All().empty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendCommands(menu);
    }

    if (owner == nullptr) {
        CreateMenuBar();
    } else {
        MakeResizable();
    }

    // Files dropped from the file manager; the dialog decides what a drop opens (the
    // owner's, where a modeless dialog stands).
    DragAcceptFiles(hwnd, TRUE);

    FitToWorkArea();
    // A modeless dialog's window shows once its owner's view has placed it.
    if (owner != nullptr) return;
    ShowWindow(hwnd, SW_SHOW);
    FollowFocus();
}

Win32DialogView::~Win32DialogView() {
    m_owned.clear(); // their windows are owned by this one
    if (m_owner != nullptr && WindowExists()) {
        RECT r{};
        if (GetWindowRect(static_cast<HWND>(m_hwnd), &r) != FALSE)
            SidePlaces()[m_dialog.Template().id] = r;
    }
    // The dialog may have a window made anew since, with a view of its own.
    if (m_dialog.HasWindow() && &m_dialog.GetWindow() == m_model)
        m_dialog.GetWindow().SetObserver(nullptr);
    if (&m_dialog.GetShell() == this) m_dialog.SetShell(nullptr);
    ClearAccessibleNames();
    DestroyListFonts();
    if (m_hwnd != nullptr && IsWindow(static_cast<HWND>(m_hwnd))) {
        SetWindowLongPtrW(static_cast<HWND>(m_hwnd), DWLP_USER, 0);
        DestroyWindow(static_cast<HWND>(m_hwnd));
    }
    if (m_bigIcon != nullptr) DestroyIcon(static_cast<::HICON>(m_bigIcon));
    if (m_smallIcon != nullptr) DestroyIcon(static_cast<::HICON>(m_smallIcon));
}

void Win32DialogView::RegisterCommonControls() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}

bool Win32DialogView::WindowExists() const {
    return m_hwnd != nullptr && IsWindow(static_cast<HWND>(m_hwnd));
}

void* Win32DialogView::ControlHandle(int id) const {
    if (id == kNoId || !WindowExists()) return nullptr;
    return GetDlgItem(static_cast<HWND>(m_hwnd), id);
}

void Win32DialogView::Apply(const ChangeBatch& batch) {
    if (!WindowExists()) return;
    // One pass with redrawing off; the window is repainted once at the end.
    HWND hwnd = static_cast<HWND>(m_hwnd);
    const bool visible = IsWindowVisible(hwnd) != FALSE;
    if (visible) SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    // Repaint where the batch changed something (shown, hidden or redrawn controls),
    // not the whole dialog; a list view adds the cells it changed.
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    for (const auto& entry : batch.controls)
        Sync(entry.index, entry.what, changed);
    if (batch.caption) SyncCaption();
    if (batch.icon) SyncIcon();
    if (visible) {
        SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
        for (const auto& entry : batch.controls) {
            const ControlState& c =
                m_dialog.GetWindow().Controls()[static_cast<std::size_t>(entry.index)];
            HWND h = static_cast<HWND>(ControlHandle(c.Id()));
            if (h == nullptr) continue;
            if (c.Kind() == ControlKind::ListView &&
                (entry.what & (change::kVisible | change::kEnabled)) == 0)
                continue;
            RECT r{};
            GetWindowRect(h, &r);
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
            HRGN one = CreateRectRgnIndirect(&r);
            CombineRgn(changed, changed, one, RGN_OR);
            DeleteObject(one);
        }
        RedrawWindow(hwnd, nullptr, batch.caption || batch.icon ? nullptr : changed,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    DeleteObject(changed);
    if (batch.focus) FollowFocus();
}

void Win32DialogView::FollowFocus() {
    const Window& model = m_dialog.GetWindow();
    HWND target = static_cast<HWND>(ControlHandle(model.Focus()));
    if (target == nullptr) return;
    if (GetFocus() != target) {
        // A radio taking the focus reports a click of its own; the model has already
        // decided what the move does.
        m_syncing = true;
        SendMessageW(static_cast<HWND>(m_hwnd), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target),
                     TRUE);
        m_syncing = false;
    }
    if (model.At(model.Focus()).Kind() == ControlKind::Edit) {
        const TextRange sel = model.EditSelection(model.Focus());
        SendMessageW(target, EM_SETSEL, static_cast<WPARAM>(sel.start), sel.end);
    }
}

void Win32DialogView::Sync(int index, unsigned what, void* dirty) {
    const ControlState& c = m_dialog.GetWindow().Controls()[static_cast<std::size_t>(index)];
    HWND h = static_cast<HWND>(ControlHandle(c.Id()));
    if (h == nullptr) return;
    m_syncing = true;
    if ((what & change::kVisible) != 0) ShowWindow(h, c.visible ? SW_SHOWNA : SW_HIDE);
    if ((what & change::kEnabled) != 0) EnableWindow(h, c.enabled ? TRUE : FALSE);
    if (c.Kind() == ControlKind::ListView) {
        SyncListView(h, c, what, dirty);
    } else if (c.Kind() == ControlKind::ComboBox) {
        if ((what & change::kItems) != 0) {
            SendMessageW(h, CB_RESETCONTENT, 0, 0);
            for (const auto& item : c.items) {
                const std::wstring wide = Widen(item);
                SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            }
        }
        if ((what & (change::kItems | change::kSel)) != 0) {
            SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(c.sel), 0);
        }
    } else {
        if ((what & change::kText) != 0) {
            const std::wstring wide = Widen(c.text);
            if (WindowText(h) != wide) SetWindowTextW(h, wide.c_str());
        }
        if ((what & change::kCheck) != 0) {
            SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(c.check), 0);
        }
        if (c.Kind() == ControlKind::Edit && c.tmpl->Has(style::kNumber)) SyncUpDown(h, c, what);
    }
    if ((what & change::kDimmed) != 0) {
        // Redrawn in the grey of WM_CTLCOLORSTATIC, and described to a screen reader.
        ShowDimmed(h, c.dimmed);
        InvalidateRect(h, nullptr, TRUE);
    }
    m_syncing = false;
}

void Win32DialogView::SyncCaption() {
    if (WindowExists()) {
        SetWindowTextW(static_cast<HWND>(m_hwnd), Widen(m_dialog.GetWindow().Caption()).c_str());
    }
}

void Win32DialogView::SyncIcon() {
    const int id = m_dialog.GetWindow().IconId();
    if (id == 0 || !WindowExists()) return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The icon group's image nearest to the size this window's DPI asks for.
    auto load = [&](bool bigIcon) {
        const int size = IconSize(bigIcon);
        return LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    };
    void* big = load(true);
    void* small = load(false);
    HWND hwnd = static_cast<HWND>(m_hwnd);
    if (big != nullptr) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small != nullptr)
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (m_bigIcon != nullptr) DestroyIcon(static_cast<::HICON>(m_bigIcon));
    if (m_smallIcon != nullptr) DestroyIcon(static_cast<::HICON>(m_smallIcon));
    m_bigIcon = big;
    m_smallIcon = small;
}

void Win32DialogView::FitToWorkArea() {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    const RECT area = WorkAreaOf(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    m_content = {client.right, client.bottom};
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const PlaceFrame frame{origin.x - outer.left, origin.y - outer.top,
                           outer.right - origin.x - client.right,
                           outer.bottom - origin.y - client.bottom};
    const Placement placed =
        PlaceInWorkArea({client.right, client.bottom},
                        {area.left, area.top, area.right - area.left, area.bottom - area.top},
                        frame, {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)});
    if (placed.scrollX || placed.scrollY) {
        // Too small a screen: the window takes the work area and the dialog scrolls.
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        if (placed.scrollY) style |= WS_VSCROLL;
        if (placed.scrollX) style |= WS_HSCROLL;
        SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    }
    SetWindowPos(hwnd, nullptr, placed.client.x - frame.left, placed.client.y - frame.top,
                 placed.client.w + frame.left + frame.right,
                 placed.client.h + frame.top + frame.bottom, SWP_NOZORDER | SWP_FRAMECHANGED);
    UpdateScrollBars();
}

void Win32DialogView::UpdateScrollBars() {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const auto update = [&](int bar, int content, int page, int& position) {
        const int newPosition = std::clamp(position, 0, std::max(0, content - page));
        ScrollBy(bar == SB_HORZ ? position - newPosition : 0,
                 bar == SB_VERT ? position - newPosition : 0);
        position = newPosition;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = content - 1;
        info.nPage = static_cast<UINT>(page);
        info.nPos = position;
        SetScrollInfo(hwnd, bar, &info, TRUE);
    };
    if ((style & WS_VSCROLL) != 0) update(SB_VERT, m_content.cy, client.bottom, m_scroll.y);
    if ((style & WS_HSCROLL) != 0) update(SB_HORZ, m_content.cx, client.right, m_scroll.x);
}

void Win32DialogView::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    ScrollWindowEx(static_cast<HWND>(m_hwnd), dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void Win32DialogView::ScrollTo(int bar, int position) {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const int page = bar == SB_VERT ? client.bottom : client.right;
    const int content = bar == SB_VERT ? m_content.cy : m_content.cx;
    int& current = bar == SB_VERT ? m_scroll.y : m_scroll.x;
    const int target = std::clamp(position, 0, std::max(0, content - page));
    if (target == current) return;
    ScrollBy(bar == SB_HORZ ? current - target : 0, bar == SB_VERT ? current - target : 0);
    current = target;
    SetScrollPos(hwnd, bar, target, TRUE);
}

void Win32DialogView::OnScroll(int bar, unsigned request) {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(hwnd, bar, &info);
    const int line = 16;
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    ScrollTo(bar, position);
}

void Win32DialogView::EnsureVisible(void* control) {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    HWND h = static_cast<HWND>(control);
    if (h == nullptr || GetParent(h) != hwnd) return;
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    RECT client{};
    GetClientRect(hwnd, &client);
    if (r.top < 0) ScrollTo(SB_VERT, m_scroll.y + r.top);
    if (r.bottom > client.bottom) ScrollTo(SB_VERT, m_scroll.y + r.bottom - client.bottom);
    if (r.left < 0) ScrollTo(SB_HORZ, m_scroll.x + r.left);
    if (r.right > client.right) ScrollTo(SB_HORZ, m_scroll.x + r.right - client.right);
}

void Win32DialogView::SetClipboardText(std::string_view utf8) {
    if (!WindowExists()) return;
    const std::wstring text = WithCrLf(utf8);
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return;
    if (void* p = GlobalLock(memory)) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(p));
        GlobalUnlock(memory);
    }
    if (OpenClipboard(static_cast<HWND>(m_hwnd)) == FALSE) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory only once it took it.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    CloseClipboard();
}

void Win32DialogView::AfterUserAction() {
    if (m_dialog.IsOpen()) return;
    if (m_owner != nullptr) {
        // A modeless dialog has ended: its owner's view closes this one once the message
        // being handled is done with.
        if (WindowExists()) ShowWindow(static_cast<HWND>(m_hwnd), SW_HIDE);
        if (m_owner->WindowExists())
            PostMessageW(static_cast<HWND>(m_owner->m_hwnd), kCloseEnded, 0, 0);
        return;
    }
    // The dialog has ended: the modeless dialogs it owns go with it (their views with
    // this one).
    for (const auto& view : m_owned) {
        if (view->WindowExists()) ShowWindow(static_cast<HWND>(view->m_hwnd), SW_HIDE);
    }
    if (WindowExists()) ShowWindow(static_cast<HWND>(m_hwnd), SW_HIDE);
}

void Win32DialogView::AfterUserAction(int id) {
    if (m_dialog.HasWindow()) {
        const int index = m_dialog.GetWindow().IndexOf(id);
        if (index >= 0) Sync(index, change::kUserChangeable);
    }
    AfterUserAction();
}

bool Win32DialogView::ShowsOpenDialog() const {
    return m_dialog.IsOpen() && &m_dialog.GetWindow() == m_model;
}

std::vector<Win32DialogView*> Win32DialogView::OwnedViews() const {
    std::vector<Win32DialogView*> views;
    for (const auto& view : m_owned) {
        if (view->ShowsOpenDialog()) views.push_back(view.get());
    }
    return views;
}

const Win32DialogView* Win32DialogView::ViewWith(int id) const {
    if (m_dialog.HasWindow() && m_dialog.GetWindow().Exists(id)) return this;
    for (const Win32DialogView* owned : OwnedViews()) {
        if (owned->m_dialog.GetWindow().Exists(id)) return owned;
    }
    return nullptr;
}

Win32DialogView* Win32DialogView::ViewWith(int id) {
    return const_cast<Win32DialogView*>(std::as_const(*this).ViewWith(id));
}

void Win32DialogView::CloseEndedDialogs() {
    std::vector<CDialog*> ended;
    std::erase_if(m_owned, [&ended](const std::unique_ptr<Win32DialogView>& view) {
        CDialog& dialog = view->m_dialog;
        const bool current = dialog.HasWindow() && &dialog.GetWindow() == view->m_model;
        // Not under a message of its own (a message box it shows runs the loop).
        if (view->ShowsOpenDialog() || view->m_busy > 0) return false;
        if (current) ended.push_back(&dialog);
        return true;
    });
    for (CDialog* dialog : ended) {
        if (!dialog->IsOpen()) dialog->DestroyWindow();
    }
}

void Win32DialogView::ShowDialog(CDialog& dialog) {
    if (!m_dialog.IsOpen() || !dialog.IsOpen() || !WindowExists()) return;
    CloseEndedDialogs(); // a view made for an earlier window of this dialog too
    const auto shown = std::find_if(m_owned.begin(), m_owned.end(),
                                    [&dialog](const std::unique_ptr<Win32DialogView>& v) {
                                        return &v->m_dialog == &dialog && v->ShowsOpenDialog();
                                    });
    if (shown != m_owned.end()) {
        // Shown already: to the front.
        HWND h = static_cast<HWND>((*shown)->m_hwnd);
        ShowWindow(h, SW_SHOW);
        SetForegroundWindow(h);
        return;
    }
    auto view = std::make_unique<Win32DialogView>(dialog, m_resources, this);
    if (!view->WindowExists()) return;
    Win32DialogView& made = *view;
    m_owned.push_back(std::move(view));
    made.ShowBeside(*this);
}

void Win32DialogView::KeepClientSize(void* window, const void* measured) {
    HWND hwnd = static_cast<HWND>(window);
    const RECT& before = *static_cast<const RECT*>(measured);
    RECT after{};
    GetClientRect(hwnd, &after);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + before.right - after.right,
                 outer.bottom - outer.top + before.bottom - after.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogView::MakeResizable() {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    RECT before{};
    GetClientRect(hwnd, &before);
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_THICKFRAME);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The sizing border takes its room from the window, not from the client area.
    KeepClientSize(hwnd, &before);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    m_leastSize = {outer.right - outer.left, outer.bottom - outer.top};
    m_madeWidth = before.right;
    for (const ControlState& control : m_dialog.GetWindow().Controls()) {
        if (control.Kind() != ControlKind::ListView) continue;
        HWND h = GetDlgItem(hwnd, control.Id());
        RECT r{};
        if (h == nullptr || GetWindowRect(h, &r) == FALSE) continue;
        m_wideningLists.emplace_back(h, r.right - r.left);
    }
}

void Win32DialogView::ShowBeside(const Win32DialogView& owner) {
    HWND hwnd = static_cast<HWND>(m_hwnd);
    HWND ownerWindow = static_cast<HWND>(owner.m_hwnd);
    if (const auto kept = SidePlaces().find(m_dialog.Template().id); kept != SidePlaces().end()) {
        // Where the user left it, this session.
        const RECT& r = kept->second;
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        FollowFocus();
        return;
    }
    const RECT area = WorkAreaOf(ownerWindow);
    RECT outer{};
    GetWindowRect(ownerWindow, &outer);
    RECT own{};
    GetWindowRect(hwnd, &own);
    // The owner's results (its read-only fields) stay in view where they can.
    std::vector<PlaceRect> results;
    for (const ControlState& c : owner.m_dialog.GetWindow().Controls()) {
        if (c.Id() == kNoId || !c.visible || c.Kind() != ControlKind::Edit ||
            !c.tmpl->Has(style::kReadOnly)) {
            continue;
        }
        HWND control = GetDlgItem(ownerWindow, c.Id());
        if (control == nullptr) continue;
        RECT r{};
        GetWindowRect(control, &r);
        results.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    // Never over a window beside the dialog already.
    std::vector<PlaceRect> others;
    for (const auto& other : owner.m_owned) {
        HWND h = static_cast<HWND>(other->m_hwnd);
        if (other.get() == this || h == nullptr || IsWindowVisible(h) == FALSE) continue;
        RECT r{};
        GetWindowRect(h, &r);
        others.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    const PlaceRect at = PlaceBeside(
        {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top},
        {own.right - own.left, own.bottom - own.top},
        {area.left, area.top, area.right - area.left, area.bottom - area.top}, results, others);
    SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    FollowFocus();
}

std::intptr_t Win32DialogView::OnMessage(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
    const Busy busy(m_busy);
    switch (message) {
    case WM_COMMAND: {
        if (m_syncing || !m_dialog.IsOpen()) return FALSE;
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (lParam == 0) return MenuCommand(id) ? TRUE : FALSE; // a menu item
        Window& model = m_dialog.GetWindow();
        if (!model.Exists(id)) return FALSE;
        const ControlKind kind = model.At(id).Kind();
        HWND h = reinterpret_cast<HWND>(lParam);
        if (code == BN_CLICKED && IsButtonKind(kind)) {
            model.UserClick(id);
        } else if (code == CBN_SELCHANGE && kind == ControlKind::ComboBox) {
            const auto sel = static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
            if (sel >= 0) model.UserPick(id, sel);
        } else if ((code == CBN_DROPDOWN || code == CBN_CLOSEUP) && kind == ControlKind::ComboBox) {
            // While its entries are open, the list has the keys and the wheel to itself.
            model.UserListDropped(id, code == CBN_DROPDOWN);
            return TRUE;
        } else if (code == EN_KILLFOCUS && kind == ControlKind::Edit) {
            // The real focus left the edit: for another control of the dialog, or for
            // none of them (a click elsewhere, another window).
            HWND now = GetFocus();
            while (now != nullptr && GetParent(now) != static_cast<HWND>(m_hwnd))
                now = GetParent(now);
            const int to = now != nullptr ? GetDlgCtrlID(now) : kNoId;
            if (m_dialog.UserFocusLeft(id, model.Exists(to) ? to : kNoId)) AfterUserAction(id);
            return TRUE;
        } else if (code == EN_CHANGE && kind == ControlKind::Edit) {
            const std::wstring typed = WindowText(h);
            model.UserType(id, Narrow(typed));
            AfterUserAction(id);
            // Where the model took out what the edit does not take (a letter in an edit
            // of digits, text past its limit), the caret stands where the model has it.
            if (m_dialog.IsOpen() && WindowText(h) != typed) ShowEditSelection();
            return TRUE;
        } else {
            return FALSE;
        }
        AfterUserAction(id);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        // A read-only edit drawn as out of date: grey text on the dialog's face.
        HWND h = reinterpret_cast<HWND>(lParam);
        const int id = GetDlgCtrlID(h);
        if (!m_dialog.HasWindow() || !m_dialog.GetWindow().Exists(id) ||
            !m_dialog.GetWindow().At(id).dimmed)
            return FALSE;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_3DFACE));
        return reinterpret_cast<std::intptr_t>(GetSysColorBrush(COLOR_3DFACE));
    }
    case WM_NOTIFY:
        if (const auto result = OnNotify(lParam)) {
            SetWindowLongPtrW(static_cast<HWND>(m_hwnd), DWLP_MSGRESULT, *result);
            return TRUE;
        }
        return FALSE;
    case kCloseEnded:
        CloseEndedDialogs();
        return TRUE;
    case kListResyncMessage:
        if (m_dialog.IsOpen()) {
            const int index = m_dialog.GetWindow().IndexOf(static_cast<int>(wParam));
            if (index >= 0) Sync(index, change::kSel);
        }
        return TRUE;
    case WM_SYSCOMMAND:
        // The system menu keeps the low four bits of an item's identifier for itself.
        return MenuCommand(static_cast<int>(wParam & 0xFFF0U)) ? TRUE : FALSE;
    case WM_INITMENUPOPUP:
        EnableCommands(reinterpret_cast<HMENU>(wParam));
        return FALSE; // the system menu's own items too
    case WM_CONTEXTMENU:
        // A right click on the dialog: the menu opens with nothing highlighted. The
        // keyboard's menu keys reach the kit as keys.
        if (lParam == -1 ||
            SendMessageW(static_cast<HWND>(m_hwnd), WM_NCHITTEST, 0, lParam) != HTCLIENT)
            return FALSE;
        m_dialog.OpenMenu(CommandMenu::Start::None);
        ShowCommandMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) {
            const ::MSG idle{static_cast<HWND>(m_hwnd), WM_ENTERIDLE, wParam, lParam, 0, {}};
            MenuInput(&idle);
        }
        return TRUE;
    case WM_MENUSELECT:
        // The mouse moves the highlight of the command menu: the kit's follows.
        if (OpenMenuHandle() != nullptr && reinterpret_cast<HMENU>(lParam) == OpenMenuHandle() &&
            HIWORD(wParam) != 0xFFFF) {
            const auto& items = m_dialog.Menu().Items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].id == LOWORD(wParam)) m_dialog.MenuPoint(static_cast<int>(i));
            }
        }
        return FALSE;
    case WM_DROPFILES:
        if (m_owner != nullptr) {
            // The document is the owner's, dropped where its modeless dialog stands.
            m_owner->OnMessage(message, wParam, lParam);
        } else if (m_dialog.IsOpen()) {
            DropFiles(reinterpret_cast<HDROP>(wParam));
        } else {
            DragFinish(reinterpret_cast<HDROP>(wParam));
        }
        return TRUE;
    case WM_CLOSE:
        // The close box, the system menu's Close and Alt+F4 all arrive here.
        m_dialog.UserClose();
        AfterUserAction();
        return TRUE;
    case WM_PAINT:
        m_dialog.Paint();
        return FALSE; // the dialog manager paints
    case WM_DPICHANGED:
        OnDpiChanged(wParam, lParam);
        PostMessageW(static_cast<HWND>(m_hwnd), kRescaled, 0, 0);
        return FALSE; // the dialog manager also rescales its controls and font
    case kRescaled:
        // The lists' columns in dialog units at the new font.
        for (const auto& control : m_dialog.GetWindow().Controls()) {
            if (control.Kind() == ControlKind::ListView) {
                if (ListShown* shown = Shown(control.Id())) shown->columns.clear();
                Sync(m_dialog.GetWindow().IndexOf(control.Id()), change::kRows);
            }
        }
        return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (lParam != 0) return FALSE; // a scroll bar control's own message
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return TRUE;
    case WM_SIZE:
        if (m_content.cx > 0) UpdateScrollBars();
        // A window beside the dialog made wider: its lists widen with it.
        for (const auto& [list, width] : m_wideningLists) {
            HWND h = static_cast<HWND>(list);
            RECT r{};
            GetWindowRect(h, &r);
            const int extra = std::max(0, static_cast<int>(LOWORD(lParam)) - m_madeWidth);
            SetWindowPos(h, nullptr, 0, 0, width + extra, r.bottom - r.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return FALSE;
    case WM_GETMINMAXINFO:
        // Never smaller than the template, nor taller.
        if (m_leastSize.cx > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {m_leastSize.cx, m_leastSize.cy};
            info->ptMaxTrackSize.y = m_leastSize.cy;
            return TRUE;
        }
        return FALSE;
    default:
        (void)lParam;
        return FALSE;
    }
}

bool Win32DialogView::RouteInput(void* raw) {
    const Busy busy(m_busy);
    for (const auto& owned : m_owned) {
        if (owned->ShowsOpenDialog() && owned->RouteInput(raw)) return true;
    }
    return Wheel(raw) || KeyPress(raw);
}

void Win32DialogView::ProcessMessage(void* raw) {
    ::MSG& msg = *static_cast<::MSG*>(raw);
    // The kit is the dialog manager here, for this window and the modeless dialogs'
    // beside it: the system's (IsDialogMessage) would apply its own navigation to the
    // keys the kit leaves to the focused control.
    if (!RouteInput(raw)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // On a window that scrolls, the control that takes the focus scrolls into view.
    if (HWND focus = GetFocus(); focus != m_lastFocus && WindowExists()) {
        m_lastFocus = focus;
        EnsureVisible(focus);
        for (const auto& owned : m_owned)
            owned->EnsureVisible(focus);
    }
}

void Win32DialogView::PumpPending() {
    ::MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ProcessMessage(&msg);
}

void Win32DialogView::RunUntilEnded() {
    ::MSG msg{};
    while (m_dialog.IsOpen() && GetMessageW(&msg, nullptr, 0, 0) > 0)
        ProcessMessage(&msg);
}

void Win32ModalHost::RunModalLoop(CDialog& dialog) {
    Win32DialogView view(dialog, m_resources);
    if (!view.WindowExists()) return; // the dialog could not be created: end as after a close
    if (m_afterShow) {
        // The window is drawn before the action may ask the user anything.
        view.PumpPending();
        m_afterShow(view);
    }
    view.RunUntilEnded();
}

} // namespace dk::win32
