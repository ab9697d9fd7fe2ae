#include "Win32AppView.h"

#include "AccessibleNames.h"
#include "Plan.h"
#include "res/Resource.h"

namespace rpc {

dk::win32::ViewResources CalculatorWin32Resources() {
    return {&AccessibleNameOf, IDM_OPEN_PLAN, kPlanExtension};
}

} // namespace rpc
