// A page printed on the Windows desktop: the system's print dialog (its PDF printer
// saves a PDF), or an enhanced metafile straight away; one GDI drawing function for
// any device context, text as text.
#include "Win32View.h"

#include "Files.h"
#include "Language.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <utility>

namespace dk::win32 {

namespace {

// The typeface of the printed page; the system maps it where it is missing.
constexpr wchar_t kPageFace[] = L"Arial";

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// A page's lengths in the drawing's logical units: hundredths of a millimetre.
constexpr double kUnitsPerMm = 100;

int Units(double mm) {
    return Round(mm * kUnitsPerMm);
}

// The fonts of one drawing, made as the page asks for them and deleted with it.
class PageFonts {
  public:
    PageFonts() = default;
    ~PageFonts() {
        for (const auto& entry : m_fonts)
            DeleteObject(entry.second);
    }
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;

    HFONT Get(double points, bool bold) {
        const std::pair<int, bool> key{Round(points * 10), bold};
        auto found = m_fonts.find(key);
        if (found != m_fonts.end()) return found->second;
        LOGFONTW lf{};
        lf.lfHeight = -Units(points * 25.4 / 72); // the em height
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::wcsncpy(lf.lfFaceName, kPageFace, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&lf);
        m_fonts.emplace(key, font);
        return font;
    }

  private:
    std::map<std::pair<int, bool>, HFONT> m_fonts;
};

UINT FormatOf(PageAlign align) {
    switch (align) {
    case PageAlign::Right:
        return DT_RIGHT;
    case PageAlign::Center:
        return DT_CENTER;
    case PageAlign::Left:
        break;
    }
    return DT_LEFT;
}

COLORREF ColorOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFFU, (rgb >> 8) & 0xFFU, rgb & 0xFFU);
}

// How a device context maps the page: `hundredths` hundredths of a millimetre are
// `dots` device units, across and down, and the device's origin lies `origin` device
// units from the paper's top left corner (a printer's unprintable margin).
struct DeviceScale {
    SIZE hundredths{};
    SIZE dots{};
    POINT origin{};
    int top = 0; // where the page begins, in hundredths of a millimetre (pages one below another)
};

// Draws the page on dc in logical units of a hundredth of a millimetre, so a
// metafile keeps the page's measures whatever its reference device.
void DrawPage(HDC dc, const Page& page, const DeviceScale& scale) {
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, scale.hundredths.cx, scale.hundredths.cy, nullptr);
    SetViewportExtEx(dc, scale.dots.cx, scale.dots.cy, nullptr);
    SetViewportOrgEx(dc, -scale.origin.x, -scale.origin.y, nullptr);
    SetWindowOrgEx(dc, 0, -scale.top, nullptr);
    for (const PageBox& box : page.boxes) {
        HBRUSH brush = CreateSolidBrush(ColorOf(box.rgb));
        const RECT r{Units(box.x), Units(box.y), Units(box.x + box.w), Units(box.y + box.h)};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    for (const PageRule& rule : page.rules) {
        HPEN pen = CreatePen(PS_SOLID, std::max(1, Units(rule.width)), RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, Units(rule.x1), Units(rule.y1), nullptr);
        LineTo(dc, Units(rule.x2), Units(rule.y2));
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    PageFonts fonts;
    for (const PageText& text : page.texts) {
        SelectObject(dc, fonts.Get(text.points, text.bold));
        RECT r{Units(text.x), Units(text.y), Units(text.x + text.w), Units(text.y + text.h)};
        const std::wstring wide = Widen(text.text);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
                  FormatOf(text.align) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    RestoreDC(dc, saved); // selects the fonts out before they are deleted
}

// The pages as one print job on dc; false where the device refused it.
bool PrintOn(HDC dc, const Document& document, const std::wstring& title,
             const DeviceScale& scale) {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title.c_str();
    if (StartDocW(dc, &doc) <= 0) return false;
    for (const Page& page : document.pages) {
        if (StartPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
        DrawPage(dc, page, scale);
        if (EndPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
    }
    return EndDoc(dc) > 0;
}

// Printer settings asking for the page's paper, portrait; the print dialog starts
// from them. Null where they cannot be made (the printer's own then stand).
HGLOBAL PaperSettings(const Page& page) {
    HGLOBAL settings = GlobalAlloc(GHND, sizeof(DEVMODEW));
    if (settings == nullptr) return nullptr;
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(settings));
    mode->dmSize = sizeof(DEVMODEW);
    mode->dmSpecVersion = DM_SPECVERSION;
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    mode->dmPaperSize = page.IsLetter() ? DMPAPER_LETTER : DMPAPER_A4;
    GlobalUnlock(settings);
    return settings;
}

} // namespace

bool Win32DialogView::PaperIsLetter() const {
    // The user's paper from the regional settings: 1 is US Letter, 9 is A4.
    wchar_t paper[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE, paper, 8) <= 0) return false;
    return std::wcscmp(paper, L"1") == 0;
}

void Win32DialogView::PrintDocument(const Document& document) {
    if (document.pages.empty()) return;
    const Page& page = document.pages.front();
    const std::wstring title = Widen(document.title);
    if (m_printTo) {
        const std::string shown = *m_printTo;
        m_printTo.reset();
        // The picture's frame is the paper, in hundredths of a millimetre, the pages one
        // below the other; the metafile keeps the screen's resolution, which it records
        // as its reference.
        double height = 0;
        for (const Page& each : document.pages)
            height += each.height;
        const RECT frame{0, 0, Round(page.width * 100), Round(height * 100)};
        // The picture is made in memory and saved as a document is: the file's rules and
        // messages are the plans'.
        HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, title.c_str());
        if (dc == nullptr) {
            ShowMessage(Tr("The page could not be printed."));
            return;
        }
        // The metafile maps its reference device's millimetres to its pixels so.
        DeviceScale scale;
        scale.hundredths = {GetDeviceCaps(dc, HORZSIZE) * 100, GetDeviceCaps(dc, VERTSIZE) * 100};
        scale.dots = {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
        for (const Page& each : document.pages) {
            DrawPage(dc, each, scale);
            scale.top += Round(each.height * 100);
        }
        HENHMETAFILE written = CloseEnhMetaFile(dc);
        if (written == nullptr) {
            ShowMessage(Tr("The page could not be printed."));
            return;
        }
        std::string bytes(GetEnhMetaFileBits(written, 0, nullptr), '\0');
        GetEnhMetaFileBits(written, static_cast<UINT>(bytes.size()),
                           reinterpret_cast<BYTE*>(bytes.data()));
        DeleteEnhMetaFile(written);
        const std::string error = WriteDocument(shown, bytes);
        if (!error.empty()) ShowMessage(error);
        return;
    }

    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = static_cast<HWND>(m_hwnd);
    dialog.hDevMode = PaperSettings(page);
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE |
                   PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT shown = PrintDlgExW(&dialog);
    const bool print = SUCCEEDED(shown) && dialog.dwResultAction == PD_RESULT_PRINT;
    bool printed = true;
    if (print && dialog.hDC != nullptr) {
        HDC dc = dialog.hDC;
        DeviceScale scale; // an inch is 2540 hundredths of a millimetre
        scale.hundredths = {2540, 2540};
        scale.dots = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
        scale.origin = {GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
        printed = PrintOn(dc, document, title, scale);
    } else if (print || FAILED(shown)) {
        printed = false;
    }
    if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    // TRANSLATORS: said when the printer or the system refused the page.
    if (!printed) ShowMessage(Tr("The page could not be printed."));
}

} // namespace dk::win32
