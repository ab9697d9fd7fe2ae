// Spoken names for the Win32 controls whose visible label stands elsewhere (lists,
// outputs, enable boxes, the text-less radios): the system's accessibility proxies
// take a control's name from its own text or the static before it, which for these
// controls is empty or another control's label. Dynamic annotation
// (IAccPropServices::SetHwndPropStr with PROPID_ACC_NAME) gives each its own.
#include "Language.h"
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// initguid.h first: this file defines the GUIDs it uses.
#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace dk::win32 {

void Win32DialogView::ApplyAccessibleNames() {
    if (!m_resources.accessibleName || !WindowExists()) return;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_comStarted = SUCCEEDED(init); // S_FALSE too: every success is balanced
    IAccPropServices* props = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&props)))) {
        return; // no accessibility service: the controls keep their default names
    }
    m_accProps = props;
    for (const auto& control : m_dialog.Template().controls) {
        if (control.id == kNoId) continue;
        const std::string name = m_resources.accessibleName(control.id);
        HWND h = static_cast<HWND>(ControlHandle(control.id));
        if (name.empty() || h == nullptr) continue;
        const std::wstring wide = Widen(name);
        props->SetHwndPropStr(h, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                              wide.c_str());
    }
}

void Win32DialogView::ShowDimmed(void* control, bool dimmed) {
    auto* props = static_cast<IAccPropServices*>(m_accProps);
    if (props == nullptr) return;
    HWND h = static_cast<HWND>(control);
    if (dimmed) {
        const std::wstring wide = Widen(std::string(Tr("out of date")));
        props->SetHwndPropStr(h, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              PROPID_ACC_DESCRIPTION, wide.c_str());
    } else {
        MSAAPROPID description = PROPID_ACC_DESCRIPTION;
        props->ClearHwndProps(h, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &description, 1);
    }
}

void Win32DialogView::ClearAccessibleNames() {
    if (auto* props = static_cast<IAccPropServices*>(m_accProps)) {
        if (WindowExists()) {
            MSAAPROPID kept[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
            // The template's controls: the dialog's window may be gone already.
            for (const auto& control : m_dialog.Template().controls) {
                HWND h = static_cast<HWND>(ControlHandle(control.id));
                if (h != nullptr) {
                    props->ClearHwndProps(h, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kept,
                                          2);
                }
            }
        }
        props->Release();
        m_accProps = nullptr;
    }
    if (m_comStarted) {
        CoUninitialize();
        m_comStarted = false;
    }
}

} // namespace dk::win32
