// The logo panel: a static control that owns an optional picture and paints
// the panel itself. Nothing gives it a picture, so it never draws one.
#pragma once

#include "Controls.h"
#include "Graphics.h"

#include <memory>

namespace rpc {

class LogoBox : public dk::CStatic {
  public:
    LogoBox() = default;
    ~LogoBox() override = default;
    LogoBox(const LogoBox&) = delete;
    LogoBox& operator=(const LogoBox&) = delete;

    [[nodiscard]] static constexpr const char* RuntimeClassName() { return "LogoBox"; }
    [[nodiscard]] bool HasPicture() const { return m_pImage != nullptr; }
    // Paints the panel: nothing to draw without a picture. Returns whether anything was drawn.
    bool OnPaint();

  private:
    std::unique_ptr<dk::gfx::Image> m_pImage;
};

} // namespace rpc
