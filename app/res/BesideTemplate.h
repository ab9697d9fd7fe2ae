// What every window beside the calculator shares in its template: the dialog font and
// a frame with a caption and a close box, placed by the view beside the dialog.
#pragma once

#include "Template.h"

#include <span>
#include <string_view>

namespace rpc {

[[nodiscard]] constexpr dk::DialogTemplate
BesideTemplate(int id, std::string_view caption, int w, int h,
               std::span<const dk::ControlTemplate> controls) {
    return {id,
            caption,
            0,
            0,
            w,
            h,
            "Microsoft Sans Serif",
            8,
            400,
            false,
            dk::frame::kPopup | dk::frame::kCaption | dk::frame::kSysMenu | dk::frame::kModalFrame,
            controls};
}

} // namespace rpc
