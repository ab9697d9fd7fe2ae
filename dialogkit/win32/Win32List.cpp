// Report list views and edits of digits on the Win32 window. A list view is the
// system's SysListView32 in report mode: the model's columns and rows, only the cells
// that differ set and redrawn, its selected row the model's; a bar column and the
// rows that stand out are drawn through custom drawing. An edit of digits has an
// up-down beside it whose clicks are the kit's steps. The keys stay the kit's.
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace dk::win32 {

namespace {

COLORREF ColourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFFU, (rgb >> 8) & 0xFFU, rgb & 0xFFU);
}

int FormatOf(Align align) {
    switch (align) {
    case Align::Right:
        return LVCFMT_RIGHT;
    case Align::Center:
        return LVCFMT_CENTER;
    case Align::Left:
        break;
    }
    return LVCFMT_LEFT;
}

// A cell's rectangle in the list's client coordinates; the first column's is its
// label's (its bounds are the whole row's).
RECT CellRect(HWND list, int row, int column) {
    RECT r{};
    r.top = column;
    r.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

RECT RowRect(HWND list, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

// A part of the list to repaint: the list's own invalidation, and the dialog's region
// (an HRGN, or null) that is repainted after a batch with redrawing off.
void Invalidate(HWND list, const RECT* part, void* dirty) {
    RECT r{};
    if (part != nullptr) {
        r = *part;
    } else {
        GetClientRect(list, &r);
        InflateRect(&r, 2, 2); // and the border
    }
    InvalidateRect(list, part, TRUE);
    if (dirty == nullptr) return;
    MapWindowPoints(list, GetParent(list), reinterpret_cast<POINT*>(&r), 2);
    HRGN one = CreateRectRgnIndirect(&r);
    CombineRgn(static_cast<HRGN>(dirty), static_cast<HRGN>(dirty), one, RGN_OR);
    DeleteObject(one);
}

int SelectedRow(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// An edit's number as its up-down holds it; nullopt for text that is none.
std::optional<int> NumberOf(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

} // namespace

Win32DialogView::ListShown* Win32DialogView::Shown(int id) {
    for (auto& [listId, shown] : m_lists) {
        if (listId == id) return &shown;
    }
    m_lists.emplace_back(id, ListShown{});
    return &m_lists.back().second;
}

void Win32DialogView::DestroyListFonts() {
    for (auto& [id, shown] : m_lists) {
        if (shown.bold != nullptr) DeleteObject(static_cast<HFONT>(shown.bold));
        shown.bold = nullptr;
        shown.boldOf = nullptr;
    }
}

void Win32DialogView::SyncListView(void* raw, const ControlState& c, unsigned what, void* dirty) {
    HWND list = static_cast<HWND>(raw);
    ListShown& shown = *Shown(c.Id());
    if ((what & change::kRows) != 0) {
        // Columns: set where they differ from what is shown, added or taken off at the end.
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        auto existing = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        const auto columns = static_cast<int>(c.columns.size());
        bool relaid = false;
        for (int k = 0; k < columns; ++k) {
            const ListColumn& column = c.columns[static_cast<std::size_t>(k)];
            if (k < existing && static_cast<std::size_t>(k) < shown.columns.size() &&
                shown.columns[static_cast<std::size_t>(k)] == column) {
                continue;
            }
            RECT units{0, 0, column.width, 0};
            MapDialogRect(static_cast<HWND>(m_hwnd), &units);
            std::wstring heading = Widen(column.heading);
            LVCOLUMNW item{};
            item.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
            item.fmt = FormatOf(column.align);
            item.cx = units.right;
            item.pszText = heading.data();
            item.iSubItem = k;
            SendMessageW(list, k < existing ? LVM_SETCOLUMNW : LVM_INSERTCOLUMNW,
                         static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
            relaid = true;
        }
        existing = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        while (existing > columns) {
            SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(--existing), 0);
            relaid = true;
        }
        shown.columns = c.columns;
        // New columns: every cell is set anew.
        if (relaid) shown.rows.clear();

        // Rows: added or taken off at the end, then each cell that differs set. Only a
        // change of the columns or of the number of rows repaints the whole list.
        auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        const auto rows = static_cast<int>(c.rows.size());
        if (relaid || count != rows) Invalidate(list, nullptr, dirty);
        while (count > rows)
            SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(--count), 0);
        if (shown.rows.size() > c.rows.size()) shown.rows.resize(c.rows.size());
        for (int r = 0; r < rows; ++r) {
            const ListRow& row = c.rows[static_cast<std::size_t>(r)];
            const ListRow* before = static_cast<std::size_t>(r) < shown.rows.size()
                                        ? &shown.rows[static_cast<std::size_t>(r)]
                                        : nullptr;
            if (r >= count) {
                LVITEMW item{};
                item.iItem = r;
                SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
                ++count;
            }
            for (int k = 0; k < columns; ++k) {
                const auto column = static_cast<std::size_t>(k);
                const std::string& cell = row.cells[column];
                // A bar's cell holds what a screen reader speaks for it; it is drawn as
                // the bar (CustomDraw), so it repaints when the bar changes too.
                const bool textChanged = before == nullptr || before->cells[column] != cell;
                const bool barChanged =
                    c.columns[column].bar && (before == nullptr || !(before->bar == row.bar));
                if (textChanged) {
                    std::wstring text = Widen(cell);
                    LVITEMW item{};
                    item.iSubItem = k;
                    item.pszText = text.data();
                    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r),
                                 reinterpret_cast<LPARAM>(&item));
                }
                if ((textChanged || barChanged) && before != nullptr) {
                    const RECT cellRect = CellRect(list, r, k);
                    Invalidate(list, &cellRect, dirty);
                }
            }
            if (before != nullptr && before->strong != row.strong) {
                const RECT rowRect = RowRect(list, r);
                Invalidate(list, &rowRect, dirty);
            }
        }
        shown.rows = c.rows;
    }
    if ((what & (change::kRows | change::kSel)) != 0) {
        const int before = SelectedRow(list);
        SyncListSelection(list, c);
        const int after = SelectedRow(list);
        // The rows whose highlight changed repaint (custom-drawn bars included).
        for (const int row : {before, after}) {
            if (before == after || row < 0) continue;
            const RECT rowRect = RowRect(list, row);
            Invalidate(list, &rowRect, dirty);
        }
    }
}

void Win32DialogView::SyncListSelection(void* raw, const ControlState& c) {
    HWND list = static_cast<HWND>(raw);
    if (SelectedRow(list) == c.sel) return;
    const bool syncing = m_syncing;
    m_syncing = true; // no notification of these reaches the model
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    if (c.sel >= 0 && c.sel < static_cast<int>(c.rows.size())) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(c.sel),
                     reinterpret_cast<LPARAM>(&item));
        SendMessageW(list, LVM_SETSELECTIONMARK, 0, c.sel);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(c.sel), FALSE);
    }
    m_syncing = syncing;
}

void Win32DialogView::SyncUpDown(void* edit, const ControlState& c, unsigned what) {
    HWND upDown = nullptr;
    // The up-down follows its edit in the template, so in the order of the windows.
    for (HWND h = GetWindow(static_cast<HWND>(edit), GW_HWNDNEXT); h != nullptr;
         h = GetWindow(h, GW_HWNDNEXT)) {
        if (reinterpret_cast<HWND>(SendMessageW(h, UDM_GETBUDDY, 0, 0)) == edit) {
            wchar_t name[32] = {};
            GetClassNameW(h, name, 32);
            if (lstrcmpiW(name, L"msctls_updown32") == 0) upDown = h;
        }
        break;
    }
    if (upDown == nullptr) return;
    if ((what & change::kVisible) != 0) ShowWindow(upDown, c.visible ? SW_SHOWNA : SW_HIDE);
    if ((what & change::kEnabled) != 0) EnableWindow(upDown, c.enabled ? TRUE : FALSE);
    // Its range is the model's, so that an arrow's step has the model's direction; its
    // position the edit's number, so that it stops at the range's ends as the edit does.
    SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(c.rangeMin), c.rangeMax);
    if (const auto number = NumberOf(c.text)) SendMessageW(upDown, UDM_SETPOS32, 0, *number);
}

std::optional<std::intptr_t> Win32DialogView::OnNotify(std::intptr_t lParam) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (!m_dialog.IsOpen()) return std::nullopt;
    Window& model = m_dialog.GetWindow();
    if (header.code == UDN_DELTAPOS) {
        // A click on an arrow of an edit's up-down: the kit's step; the up-down itself
        // changes nothing (a nonzero result).
        const auto& change = *reinterpret_cast<const NMUPDOWN*>(lParam);
        HWND buddy = reinterpret_cast<HWND>(SendMessageW(header.hwndFrom, UDM_GETBUDDY, 0, 0));
        const int id = buddy != nullptr ? GetDlgCtrlID(buddy) : kNoId;
        if (!model.Exists(id) || model.At(id).Kind() != ControlKind::Edit) return std::nullopt;
        if (!m_syncing && change.iDelta != 0) {
            model.UserStep(id, change.iDelta);
            AfterUserAction(id);
            ShowEditSelection();
        }
        return 1;
    }
    const int id = static_cast<int>(header.idFrom);
    if (!model.Exists(id) || model.At(id).Kind() != ControlKind::ListView) return std::nullopt;
    HWND list = static_cast<HWND>(ControlHandle(id));
    if (header.hwndFrom != list) return std::nullopt;
    if (header.code == NM_CUSTOMDRAW) return CustomDraw(reinterpret_cast<void*>(lParam));
    if (header.code == LVN_ITEMCHANGED && !m_syncing) {
        const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change.uChanged & LVIF_STATE) == 0 ||
            ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) == 0) {
            return std::nullopt;
        }
        if ((change.uNewState & LVIS_SELECTED) != 0) {
            // The user's pick (a click, a key the list keeps for itself).
            if (change.iItem != model.At(id).sel) {
                model.UserPick(id, change.iItem);
                AfterUserAction(id);
            }
        } else {
            // A row let go: once the list is done with the click, it shows the model's
            // row again unless the click picked another.
            PostMessageW(static_cast<HWND>(m_hwnd), kListResyncMessage, static_cast<WPARAM>(id), 0);
        }
        return 0;
    }
    return std::nullopt;
}

void Win32DialogView::ShowEditSelection() {
    const Window& model = m_dialog.GetWindow();
    const int id = model.Focus();
    HWND h = static_cast<HWND>(ControlHandle(id));
    if (h == nullptr || model.At(id).Kind() != ControlKind::Edit || GetFocus() != h) return;
    const TextRange sel = model.EditSelection(id);
    SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(sel.start), sel.end);
}

std::intptr_t Win32DialogView::CustomDraw(void* raw) {
    auto& draw = *static_cast<NMLVCUSTOMDRAW*>(raw);
    const auto id = static_cast<int>(draw.nmcd.hdr.idFrom);
    const ControlState& c = m_dialog.GetWindow().At(id);
    const auto row = static_cast<int>(draw.nmcd.dwItemSpec);
    const bool inside = row >= 0 && row < static_cast<int>(c.rows.size());
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        if (!inside) return CDRF_DODEFAULT;
        const bool subItem = (draw.nmcd.dwDrawStage & CDDS_SUBITEM) != 0;
        if (subItem && draw.iSubItem >= 0 && draw.iSubItem < static_cast<int>(c.columns.size()) &&
            c.columns[static_cast<std::size_t>(draw.iSubItem)].bar) {
            DrawBar(raw, c, row, draw.iSubItem);
            return CDRF_SKIPDEFAULT;
        }
        // A row that stands out: bold, on a tint (a font's bold face may be faint). Each
        // cell is drawn with the font selected for it.
        HWND list = draw.nmcd.hdr.hwndFrom;
        // The selection shows while the list has the focus only, as a list without
        // LVS_SHOWSELALWAYS shows it on Windows (some list views draw it regardless).
        if (GetFocus() != list && (draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
            draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
            draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        }
        auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
        const bool strong = c.rows[static_cast<std::size_t>(row)].strong;
        if (strong) {
            ListShown& shown = *Shown(id);
            if (shown.bold == nullptr || shown.boldOf != font) {
                // Made again when the list's font changes (another DPI).
                LOGFONTW description{};
                GetObjectW(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT),
                           sizeof description, &description);
                description.lfWeight = FW_BOLD;
                if (shown.bold != nullptr) DeleteObject(static_cast<HFONT>(shown.bold));
                shown.bold = CreateFontIndirectW(&description);
                shown.boldOf = font;
            }
            font = static_cast<HFONT>(shown.bold);
            draw.clrTextBk = ColourOf(kStrongRowRgb);
        }
        if (font != nullptr) SelectObject(draw.nmcd.hdc, font);
        return CDRF_NEWFONT | (subItem ? 0 : CDRF_NOTIFYSUBITEMDRAW);
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void Win32DialogView::DrawBar(void* raw, const ControlState& c, int row, int column) {
    auto& draw = *static_cast<NMLVCUSTOMDRAW*>(raw);
    HWND list = draw.nmcd.hdr.hwndFrom;
    HDC dc = draw.nmcd.hdc;
    const ListRow& shown = c.rows[static_cast<std::size_t>(row)];
    const RECT cell = CellRect(list, row, column);
    // The cell's background as the row has it: the highlight of the selected row while
    // the list has the focus (without it, no selection shows), the tint of a row that
    // stands out.
    const bool selected = row == c.sel && GetFocus() == list;
    if (selected) {
        FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
    } else if (shown.strong) {
        HBRUSH tint = CreateSolidBrush(ColourOf(kStrongRowRgb));
        FillRect(dc, &cell, tint);
        DeleteObject(tint);
    } else {
        FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
    }
    // The bar across its share of the cell, inside a margin; the mark a line across.
    const int inset = std::max(2, static_cast<int>(cell.bottom - cell.top) / 5);
    const RECT area{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
    const auto across = [&area](double share) {
        return area.left + static_cast<int>((area.right - area.left) * share);
    };
    const RECT bar{area.left, area.top, across(shown.bar.Share()), area.bottom};
    HBRUSH fill = CreateSolidBrush(ColourOf(shown.bar.Rgb()));
    FillRect(dc, &bar, fill);
    DeleteObject(fill);
    const int x = across(shown.bar.MarkShare());
    const int thickness = std::max(2, inset / 2);
    const RECT mark{x - thickness / 2, cell.top + 1, x - thickness / 2 + thickness,
                    cell.bottom - 1};
    FillRect(dc, &mark, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

} // namespace dk::win32
