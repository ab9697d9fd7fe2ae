#include "Win32AppView.h"

#include "AccessibleNames.h"
#include "Plan.h"
#include "Win32PlannerWindow.h"
#include "res/Resource.h"

namespace rpc {

dk::win32::ViewResources CalculatorWin32Resources() {
    return {&AccessibleNameOf,
            {IDW_DISK_PLANNER},
            [](dk::CDialog& dialog, int windowId,
               void* owner) -> std::unique_ptr<dk::win32::OwnedWindow> {
                if (windowId != IDW_DISK_PLANNER) return nullptr;
                return MakeWin32PlannerWindow(static_cast<CRPCDlg&>(dialog), owner);
            },
            IDM_OPEN_PLAN,
            kPlanExtension};
}

} // namespace rpc
