// Documents on the Windows desktop: the system's file dialogs (the kit reads and
// writes the files), message boxes, and a document dropped on the window.
#include "Files.h"
#include "Text.h"
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace dk::win32 {

namespace {

// Room for a long path in the file dialogs' answer.
constexpr DWORD kPathCapacity = 32768;

// "Plan (*.rpcplan)", then the pattern, each ended by a zero, and a zero for the end.
std::wstring Filter(const FileKind& kind) {
    const std::wstring pattern = L"*" + Widen(kind.extension);
    std::wstring filter = Widen(kind.name) + L" (" + pattern + L")";
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
    return filter; // c_str() adds the final zero
}

} // namespace

std::optional<std::string> Win32DialogView::AskForPath(bool save, const FileKind& kind,
                                                       const std::string& suggestedName) {
    std::wstring path(kPathCapacity, L'\0');
    const std::wstring suggested = Widen(suggestedName);
    std::copy_n(suggested.begin(), std::min<std::size_t>(suggested.size(), kPathCapacity - 1),
                path.begin());
    const std::wstring filter = Filter(kind);
    const std::wstring extension = Widen(kind.extension);
    const std::wstring defaultExtension = extension.substr(extension.empty() ? 0 : 1); // no dot
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = static_cast<HWND>(m_hwnd);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrDefExt = defaultExtension.c_str(); // added where the user types none
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_DONTADDTORECENT;
    if (save) {
        dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
    }
    const BOOL picked = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (picked == FALSE) return std::nullopt;
    path.resize(std::wcslen(path.c_str()));
    return Narrow(path);
}

void Win32DialogView::ShowMessage(std::string_view text) {
    if (m_messages) {
        m_messages(text);
        return;
    }
    const std::wstring caption = WindowText(m_hwnd);
    // The box breaks lines at blanks only: a long path is broken too, so all of it shows.
    MessageBoxW(WindowExists() ? static_cast<HWND>(m_hwnd) : nullptr,
                Widen(BreakLongRuns(text)).c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

void Win32DialogView::ShowInformation(std::string_view text) {
    if (m_messages) {
        m_messages(text);
        return;
    }
    const std::wstring caption = WindowText(m_hwnd);
    MessageBoxW(WindowExists() ? static_cast<HWND>(m_hwnd) : nullptr,
                Widen(BreakLongRuns(text)).c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

CloseAnswer Win32DialogView::AskUserBeforeClose(std::string_view question) {
    // Yes saves, No does not, as the classic question before closing a document.
    const std::wstring caption = WindowText(m_hwnd);
    switch (MessageBoxW(WindowExists() ? static_cast<HWND>(m_hwnd) : nullptr,
                        Widen(std::string(question)).c_str(), caption.c_str(),
                        MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return CloseAnswer::Save;
    case IDNO:
        return CloseAnswer::Discard;
    default:
        return CloseAnswer::Cancel;
    }
}

bool Win32DialogView::RunCommandWithFile(int commandId, const std::string& path) {
    const bool ran = m_dialog.RunCommandWithFile(commandId, path);
    AfterUserAction();
    return ran;
}

void Win32DialogView::DropFiles(void* raw) {
    HDROP drop = static_cast<HDROP>(raw);
    std::vector<std::string> names;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFFU, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        names.push_back(Narrow(path));
    }
    DragFinish(drop);
    // The dialog decides what a drop opens.
    if (!m_dialog.AcceptsDrop(names)) return;
    SetForegroundWindow(static_cast<HWND>(m_hwnd));
    m_dialog.UserDrop(names);
    AfterUserAction();
}

} // namespace dk::win32
