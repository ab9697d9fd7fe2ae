// The logo panel: a static control without a picture, so it shows only its
// background.
#pragma once

#include "Controls.h"

namespace rpc {

class LogoBox : public dk::CStatic {
  public:
    LogoBox() = default;
    ~LogoBox() override = default;
    LogoBox(const LogoBox&) = delete;
    LogoBox& operator=(const LogoBox&) = delete;
};

} // namespace rpc
