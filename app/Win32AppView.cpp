/*
 * Gives the Windows view AccessibleNameOf as its lookup for control names.
 */
#include "Win32AppView.h"

#include "AccessibleNames.h"
#include "res/Resource.h"

namespace rpc {

dk::win32::ViewResources CalculatorWin32Resources() {
    return {&AccessibleNameOf};
}

} // namespace rpc
