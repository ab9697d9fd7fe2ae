// The application object: starts the graphics library, runs the main dialog
// modally and shuts the library down at exit.
#pragma once

#include "Dialog.h"

#include <cstdint>

namespace rpc {

class CRPCApp : public dk::CWinApp {
  public:
    CRPCApp();
    ~CRPCApp() override;
    CRPCApp(const CRPCApp&) = delete;
    CRPCApp& operator=(const CRPCApp&) = delete;

    dk::BOOL InitInstance() override;

    std::uintptr_t m_gdiplusToken = 0;
};

} // namespace rpc
