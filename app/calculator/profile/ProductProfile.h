// The product profile: everything that depends on the line of recorders this
// build serves, fixed when the program is built, and applied by initialisation.
#pragma once

#include "Language.h"

#include <string_view>

namespace rpc {

struct ProductProfile {
    std::string_view title;
    std::string_view firmwareNote;
    int initialChannelRadio;
    bool videoStandardNtsc;
    bool showVideoStandard;
    bool showChannelCount;
    bool showSscOn;
    bool sscOnAtStart;
    bool showAnalogVbr;
    bool showH265;
    bool showLegend;
    bool showCameraTypeNote;
    bool showDurationNote;
    bool showLogo;
};

inline constexpr ProductProfile kProductProfile{
    .title = "Belvane V1.1(XA/XB/XC) ORSEN",
    .firmwareNote = dk::N_("The calculated value is applied in firmware version 5.0 or higher."),
    .initialChannelRadio = 1,
    .videoStandardNtsc = true,
    .showVideoStandard = false,
    .showChannelCount = true,
    .showSscOn = true,
    .sscOnAtStart = true,
    .showAnalogVbr = false,
    .showH265 = false,
    .showLegend = false,
    .showCameraTypeNote = false,
    .showDurationNote = false,
    .showLogo = false,
};

} // namespace rpc
