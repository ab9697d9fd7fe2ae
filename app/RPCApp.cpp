/*
 * Keeps the graphics library started for the application object's lifetime and runs the main
 * dialog within it.
 */
#include "RPCApp.h"

#include "Graphics.h"
#include "RPCDlg.h"
#include "res/Template102.h"

namespace rpc {

CRPCApp::CRPCApp() {
    SetIconResources(kIconResources);
    const dk::gfx::StartupInput input{};
    (void)dk::gfx::Startup(&m_gdiplusToken, &input, nullptr);
}

CRPCApp::~CRPCApp() {
    dk::gfx::Shutdown(m_gdiplusToken);
}

dk::BOOL CRPCApp::InitInstance() {
    CRPCDlg dlg;
    m_pMainWnd = &dlg;
    (void)dlg.DoModal();
    // Cleared because dlg is destroyed when this function returns.
    m_pMainWnd = nullptr;
    return dk::FALSE;
}

} // namespace rpc
