#include "LogoBox.h"

namespace rpc {

bool LogoBox::OnPaint() {
    // The static control's own text painting does not run: the panel shows its background.
    return m_pImage != nullptr;
}

} // namespace rpc
