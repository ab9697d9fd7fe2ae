// Random user actions on a window, for tests that hold a rule over many sessions: a
// pick, a typed text or a click on a visible, enabled control, CALCULATE left out.
#pragma once

#include "Window.h"

#include <random>
#include <string>
#include <vector>

namespace rpc::testing {

inline void RandomActions(dk::Window& w, std::mt19937& random, int steps, int leaveOut) {
    static const std::vector<std::string> kTyped = {"750", "0", "12",        " 3000",
                                                    "-5",  "x", "2147483647"};
    for (int step = 0; step < steps; ++step) {
        const auto& controls = w.Controls();
        const auto& c = controls[random() % controls.size()];
        if (c.Id() == dk::kNoId || !c.visible || !c.enabled || c.Id() == leaveOut) continue;
        switch (c.Kind()) {
        case dk::ControlKind::ComboBox:
            if (!c.items.empty()) w.UserPick(c.Id(), static_cast<int>(random() % c.items.size()));
            break;
        case dk::ControlKind::Edit:
            w.UserType(c.Id(), kTyped[random() % kTyped.size()]);
            break;
        case dk::ControlKind::PushButton:
        case dk::ControlKind::CheckBox:
        case dk::ControlKind::RadioButton:
            w.UserClick(c.Id());
            break;
        default:
            break;
        }
    }
}

} // namespace rpc::testing
