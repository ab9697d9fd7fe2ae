// The kit's headers come first: <windows.h> defines macros (TRUE, MSG, SetWindowText ...)
// that would rewrite the kit's own names.
#include "Win32PlannerWindow.h"

#include "Plan.h"
#include "PlannerText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

namespace {

using dk::win32::Narrow;
using dk::win32::Widen;
using dk::win32::WindowText;

constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr DWORD kNoControlId = 0xFFFF; // a label, which nothing addresses

// The layout in dialog units: the site on top, labels on the left, their values beside
// them, the disks below. Narrow enough to stand beside the calculator on a 1920-pixel screen.
constexpr short kMargin = 7;
constexpr short kValueX = 150;
constexpr short kWidth = 384;
constexpr short kTop = 16; // below the site's row
constexpr short kListTop = kTop + 97;
constexpr short kListWidth = kWidth - 2 * kMargin;
constexpr short kListHeight = 96;
constexpr short kHeight = kListTop + kListHeight + kMargin;

constexpr int kBarColumn = 3;
constexpr int kNotesColumn = 4;
// The widths of the columns before the notes; the notes take the rest, or their widest text.
constexpr std::array<int, kNotesColumn> kColumnWidths = {44, 38, 34, 88};
constexpr COLORREF kReachesColour = RGB(0x2e, 0x7d, 0x32);
constexpr COLORREF kShortColour = RGB(0x9e, 0x9e, 0x9e);
// Behind the used disk's and the smallest reaching disk's rows: a font's bold face may
// be faint or missing.
constexpr COLORREF kMarkedBackground = RGB(0xff, 0xf3, 0xc4);
// Posted after a move to a screen of another DPI, once the dialog manager has rescaled.
constexpr UINT kRescaled = WM_APP + 1;

struct PlannerItem {
    WORD atom;            // a predefined class, or 0 for a registered class by name
    std::string_view cls; // the registered class
    std::string_view text;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
};

constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
constexpr DWORD kSiteField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kTargetField = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
constexpr DWORD kTargetSpin =
    UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kDiskList = WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER;
constexpr short kLabelW = kValueX - kMargin - 4;

// Each label comes right before its value or field: a screen reader reads them in
// this order, and the system's accessibility proxy names a field after the label
// before it. The up-down takes the field before it as its buddy.
constexpr PlannerItem kPlannerItems[] = {
    {kStaticClass, {}, kPlannerSite, kLabel, kMargin, 9, kLabelW, 10, kNoControlId},
    {kEditClass, {}, {}, kSiteField, kValueX, 7, kWidth - kValueX - kMargin, 12, IDC_PLAN_SITE},
    {kStaticClass, {}, kPlannerRows, kLabel, kMargin, kTop + 7, kLabelW, 10, kNoControlId},
    {kStaticClass, {}, {}, kLabel, kValueX, kTop + 7, 80, 10, IDC_PLAN_ROWS},
    {kStaticClass, {}, kPlannerMbPerHour, kLabel, kMargin, kTop + 19, kLabelW, 10, kNoControlId},
    {kStaticClass, {}, {}, kLabel, kValueX, kTop + 19, 80, 10, IDC_PLAN_MB_PER_HOUR},
    {kStaticClass, {}, kPlannerGbPerDay, kLabel, kMargin, kTop + 31, kLabelW, 10, kNoControlId},
    {kStaticClass, {}, {}, kLabel, kValueX, kTop + 31, 80, 10, IDC_PLAN_GB_PER_DAY},
    {kStaticClass,
     {},
     kPlannerMbitPerSecond,
     kLabel,
     kMargin,
     kTop + 43,
     kLabelW,
     10,
     kNoControlId},
    {kStaticClass, {}, {}, kLabel, kValueX, kTop + 43, 80, 10, IDC_PLAN_MBIT_PER_SECOND},
    {kStaticClass, {}, kPlannerTarget, kLabel, kMargin, kTop + 57, kLabelW, 10, kNoControlId},
    {kEditClass, {}, {}, kTargetField, kValueX, kTop + 55, 44, 12, IDC_PLAN_TARGET},
    {0, "msctls_updown32", {}, kTargetSpin, 0, 0, 0, 0, IDC_PLAN_TARGET_SPIN},
    {kStaticClass, {}, kPlannerTargetTB, kLabel, kMargin, kTop + 71, kLabelW, 10, kNoControlId},
    {kStaticClass, {}, {}, kLabel, kValueX, kTop + 71, 80, 10, IDC_PLAN_TARGET_TB},
    {kStaticClass, {}, kPlannerDisks, kLabel, kMargin, kListTop - 10, 100, 10, kNoControlId},
    {0, "SysListView32", {}, kDiskList, kMargin, kListTop, kListWidth, kListHeight, IDC_PLAN_DISKS},
};

std::vector<std::uint8_t> BuildPlannerTemplate(const dk::DialogTemplate& font) {
    dk::win32::TemplateWriter w;
    w.Word(1);      // dlgVer
    w.Word(0xFFFF); // signature
    w.Dword(0);     // helpID
    w.Dword(0);
    // Shown by the view once placed.
    w.Dword(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    w.Word(static_cast<WORD>(std::size(kPlannerItems)));
    w.Short(0);
    w.Short(0);
    w.Short(kWidth);
    w.Short(kHeight);
    w.Word(0); // no menu
    w.Word(0); // the dialog class
    w.Text(kPlannerTitle);
    // The calculator's own font.
    w.Word(static_cast<WORD>(font.fontPoints));
    w.Word(static_cast<WORD>(font.fontWeight));
    w.Byte(font.fontItalic ? 1 : 0);
    w.Byte(DEFAULT_CHARSET);
    w.Text(font.fontFace);
    for (const PlannerItem& item : kPlannerItems) {
        w.AlignDword();
        w.Dword(0); // helpID
        w.Dword(0);
        w.Dword(WS_CHILD | WS_VISIBLE | item.style);
        w.Short(item.x);
        w.Short(item.y);
        w.Short(item.cx);
        w.Short(item.cy);
        w.Dword(item.id);
        if (item.atom != 0) {
            w.Word(0xFFFF);
            w.Word(item.atom);
        } else {
            w.Text(item.cls);
        }
        w.Text(item.text);
        w.Word(0); // no creation data
    }
    return w.Take();
}

// A target as typed (the field takes up to four digits): applied only in range.
std::optional<int> ParseTarget(const std::string& text) {
    int days = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, days);
    if (error != std::errc() || at != end || !IsValidTargetDays(days)) return std::nullopt;
    return days;
}

class Win32PlannerWindow : public dk::win32::OwnedWindow, public dk::WindowObserver {
  public:
    Win32PlannerWindow(CRPCDlg& dialog, HWND owner) : m_dialog(dialog) {
        const auto bytes = BuildPlannerTemplate(dialog.Template());
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                   reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner, &Proc,
                                   reinterpret_cast<LPARAM>(this));
        if (m_hwnd == nullptr) return;
        m_dialog.GetWindow().AddObserver(this);
        Refresh();
    }
    ~Win32PlannerWindow() override {
        if (m_dialog.HasWindow()) m_dialog.GetWindow().RemoveObserver(this);
        if (m_hwnd != nullptr && IsWindow(m_hwnd) != FALSE) {
            SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
            DestroyWindow(m_hwnd);
        }
        if (m_bold != nullptr) DeleteObject(m_bold);
    }
    Win32PlannerWindow(const Win32PlannerWindow&) = delete;
    Win32PlannerWindow& operator=(const Win32PlannerWindow&) = delete;

    [[nodiscard]] void* Handle() const override { return m_hwnd; }

    void Apply(const dk::ChangeBatch& /*batch*/) override {
        // Any change of the channel table may change the figures; computing them is cheap.
        Refresh();
    }

  private:
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
            auto* self = reinterpret_cast<Win32PlannerWindow*>(lParam);
            self->m_hwnd = hwnd;
            self->Init();
            return TRUE; // the focus goes to the first field, the site's
        }
        auto* self = reinterpret_cast<Win32PlannerWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
        if (self == nullptr) return FALSE;
        return self->OnMessage(message, wParam, lParam);
    }

    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

    // Dialog units across, in pixels at the window's DPI and font.
    [[nodiscard]] int PixelsAcross(int units) const {
        RECT r{0, 0, units, 0};
        MapDialogRect(m_hwnd, &r);
        return r.right;
    }

    void Init() {
        HWND list = Item(IDC_PLAN_DISKS);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                     LVS_EX_FULLROWSELECT);
        for (std::size_t c = 0; c < kPlannerColumns.size(); ++c) {
            std::wstring heading = Widen(kPlannerColumns[c]);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
            column.fmt = c == 1 || c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT; // figures line up
            column.pszText = heading.data();
            column.iSubItem = static_cast<int>(c);
            SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(Item(IDC_PLAN_SITE), EM_LIMITTEXT, kMaxSiteCharacters, 0);
        ShowSite();
        SendMessageW(Item(IDC_PLAN_TARGET), EM_LIMITTEXT, 4, 0);
        SendMessageW(Item(IDC_PLAN_TARGET_SPIN), UDM_SETRANGE32, kMinTargetDays, kMaxTargetDays);
        ShowTarget(m_dialog.TargetDays());
    }

    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
            case IDC_PLAN_SITE:
                if (HIWORD(wParam) == EN_CHANGE && !m_syncing)
                    m_dialog.SetSite(Narrow(WindowText(Item(IDC_PLAN_SITE))));
                return TRUE;
            case IDC_PLAN_TARGET:
                if (HIWORD(wParam) == EN_CHANGE && !m_syncing) TargetTyped();
                if (HIWORD(wParam) == EN_KILLFOCUS) SettleTarget();
                return TRUE;
            case IDOK: // Return in a field
                SettleTarget();
                return TRUE;
            case IDCANCEL: // Escape, the close box
                ShowWindow(m_hwnd, SW_HIDE);
                return TRUE;
            default:
                return FALSE;
            }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom != IDC_PLAN_DISKS || header->code != NM_CUSTOMDRAW) return FALSE;
            SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT,
                              CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
            return TRUE;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            PostMessageW(m_hwnd, kRescaled, 0, 0);
            return FALSE; // the dialog manager rescales the controls and the font
        }
        case kRescaled:
            SizeColumns();
            return TRUE;
        default:
            (void)wParam;
            return FALSE;
        }
    }

    void SetText(int id, const std::string& utf8) {
        const std::wstring wide = Widen(utf8);
        if (WindowText(Item(id)) != wide) SetWindowTextW(Item(id), wide.c_str());
    }

    void ShowTarget(int days) {
        m_syncing = true;
        SendMessageW(Item(IDC_PLAN_TARGET_SPIN), UDM_SETPOS32, 0, days);
        SetText(IDC_PLAN_TARGET, std::to_string(days));
        m_syncing = false;
    }

    // A plan opened since brings its own site.
    void ShowSite() {
        m_syncing = true;
        SetText(IDC_PLAN_SITE, m_dialog.Site());
        m_syncing = false;
    }

    void TargetTyped() {
        const std::optional<int> days = ParseTarget(Narrow(WindowText(Item(IDC_PLAN_TARGET))));
        if (days && m_dialog.SetTargetDays(*days)) Refresh();
    }

    // Return or the focus leaving the field: it shows the target in force, which is
    // the last valid one typed.
    void SettleTarget() {
        if (m_dialog.HasWindow()) ShowTarget(m_dialog.TargetDays());
    }

    void Refresh() {
        if (m_hwnd == nullptr || !m_dialog.HasWindow()) return;
        m_plan = m_dialog.PlanNow();
        ShowSite();
        SetText(IDC_PLAN_ROWS, std::to_string(m_plan.rows));
        SetText(IDC_PLAN_MB_PER_HOUR, PlannerFigure(m_plan.mbPerHour));
        SetText(IDC_PLAN_GB_PER_DAY, PlannerFigure(m_plan.gbPerDay));
        SetText(IDC_PLAN_MBIT_PER_SECOND, PlannerFigure(m_plan.mbitPerSecond));
        // Never under the user's typing: the field settles when they leave it.
        if (GetFocus() != Item(IDC_PLAN_TARGET)) ShowTarget(m_plan.targetDays);
        SetText(IDC_PLAN_TARGET_TB, PlannerFigure(m_plan.targetTB));

        HWND list = Item(IDC_PLAN_DISKS);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        const auto rows = static_cast<int>(m_plan.disks.size());
        while (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > rows)
            SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(rows), 0);
        for (int r = 0; r < rows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            const PlannedDisk& d = m_plan.disks[i];
            const std::string cells[] = {d.size, PlannerFigure(d.hours), PlannerFigure(d.days),
                                         std::string(), PlannerNotes(m_plan, i)};
            if (r >= SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) {
                LVITEMW item{};
                item.iItem = r;
                SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            }
            for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
                std::wstring text = Widen(cells[c]);
                LVITEMW item{};
                item.iSubItem = c;
                item.pszText = text.data();
                SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r),
                             reinterpret_cast<LPARAM>(&item));
            }
        }
        SizeColumns();
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        // The bars and the bold rows change with the figures, not only with the texts.
        InvalidateRect(list, nullptr, TRUE);
    }

    [[nodiscard]] bool Marked(std::size_t row) const {
        return row < m_plan.disks.size() &&
               (m_plan.disks[row].used || m_plan.smallestReaching == static_cast<int>(row));
    }

    [[nodiscard]] HFONT ListFont() const {
        return reinterpret_cast<HFONT>(SendMessageW(Item(IDC_PLAN_DISKS), WM_GETFONT, 0, 0));
    }

    // The list's font in bold, made again when the list's font changes (another DPI).
    HFONT BoldFont() {
        HFONT font = ListFont();
        if (m_bold != nullptr && font == m_boldOf) return m_bold;
        LOGFONTW description{};
        GetObjectW(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof description,
                   &description);
        description.lfWeight = FW_BOLD;
        if (m_bold != nullptr) DeleteObject(m_bold);
        m_bold = CreateFontIndirectW(&description);
        m_boldOf = font;
        return m_bold;
    }

    void SizeColumns() {
        HWND list = Item(IDC_PLAN_DISKS);
        int used = 0;
        for (int c = 0; c < kNotesColumn; ++c) {
            const int width = PixelsAcross(kColumnWidths[static_cast<std::size_t>(c)]);
            SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), width);
            used += width;
        }
        // The notes in full, each in the font it is drawn in.
        int widest = 0;
        HDC dc = GetDC(list);
        const HGDIOBJ old = SelectObject(dc, ListFont());
        for (std::size_t r = 0; r < m_plan.disks.size(); ++r) {
            SelectObject(dc, Marked(r) ? BoldFont() : ListFont());
            const std::wstring notes = Widen(PlannerNotes(m_plan, r));
            SIZE size{};
            GetTextExtentPoint32W(dc, notes.c_str(), static_cast<int>(notes.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        RECT client{};
        GetClientRect(list, &client);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, kNotesColumn,
                     std::max<LONG>(client.right - used, widest + PixelsAcross(8)));
    }

    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) {
        const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
        switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return Mark(draw, row) | CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (draw.iSubItem == kBarColumn) {
                DrawBar(draw.nmcd.hdc, row);
                return CDRF_SKIPDEFAULT;
            }
            return Mark(draw, row);
        default:
            return CDRF_DODEFAULT;
        }
    }

    // The used disk and the smallest that reaches the target stand out: bold, on a tint.
    LRESULT Mark(NMLVCUSTOMDRAW& draw, std::size_t row) {
        const bool marked = Marked(row);
        SelectObject(draw.nmcd.hdc, marked ? BoldFont() : ListFont());
        if (marked) draw.clrTextBk = kMarkedBackground;
        return CDRF_NEWFONT;
    }

    // A disk's days as a bar across the cell, green where they reach the target, with
    // the target as a line; every bar on one scale, the longest-lasting disk or the
    // target, whichever is more.
    void DrawBar(HDC dc, std::size_t row) {
        if (row >= m_plan.disks.size()) return;
        HWND list = Item(IDC_PLAN_DISKS);
        RECT cell{};
        cell.top = kBarColumn;
        cell.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        const bool selected =
            GetFocus() == list &&
            (SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        if (selected || !Marked(row)) {
            FillRect(dc, &cell, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        } else {
            HBRUSH tint = CreateSolidBrush(kMarkedBackground);
            FillRect(dc, &cell, tint);
            DeleteObject(tint);
        }
        double scale = m_plan.targetDays;
        for (const PlannedDisk& d : m_plan.disks)
            scale = std::max(scale, d.days);
        const int inset = std::max(2, static_cast<int>(cell.bottom - cell.top) / 5);
        const RECT area{cell.left + inset, cell.top + inset, cell.right - inset,
                        cell.bottom - inset};
        const auto across = [&](double share) {
            return area.left +
                   static_cast<int>((area.right - area.left) * std::clamp(share, 0.0, 1.0));
        };
        const PlannedDisk& d = m_plan.disks[row];
        const RECT bar{area.left, area.top, across(d.days / scale), area.bottom};
        HBRUSH brush = CreateSolidBrush(d.reaches ? kReachesColour : kShortColour);
        FillRect(dc, &bar, brush);
        DeleteObject(brush);
        const int x = across(m_plan.targetDays / scale);
        const int thickness = std::max(2, inset / 2);
        const RECT line{x - thickness / 2, cell.top + 1, x - thickness / 2 + thickness,
                        cell.bottom - 1};
        FillRect(dc, &line, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }

    CRPCDlg& m_dialog;
    HWND m_hwnd = nullptr;
    DiskPlan m_plan; // as shown
    HFONT m_bold = nullptr;
    HFONT m_boldOf = nullptr; // the list's font the bold one was made from
    bool m_syncing = false;   // a field's text set by code, not typed
};

} // namespace

std::unique_ptr<dk::win32::OwnedWindow> MakeWin32PlannerWindow(CRPCDlg& dialog, void* owner) {
    // The up-down and the list view are common controls: their classes are registered here.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    auto window = std::make_unique<Win32PlannerWindow>(dialog, static_cast<HWND>(owner));
    if (window->Handle() == nullptr) return nullptr;
    return window;
}

} // namespace rpc
