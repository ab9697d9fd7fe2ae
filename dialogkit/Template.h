// Dialog templates as data: the controls of a dialog in creation order, with
// their identifiers, kinds, texts, rectangles in dialog units and style flags.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dk {

enum class ControlKind : std::uint8_t {
    PushButton,
    CheckBox,    // automatic check box
    RadioButton, // automatic radio button
    ComboBox,    // drop-down list (pick only, unsorted)
    Edit,
    Static,
    GroupBox,
    ListView, // report list view: columns and rows, one selected row
};

// A kind's short name, as the scripted drivers print it and the web page's markup
// names its classes.
[[nodiscard]] constexpr std::string_view KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return "button";
    case ControlKind::CheckBox:
        return "check";
    case ControlKind::RadioButton:
        return "radio";
    case ControlKind::ComboBox:
        return "combo";
    case ControlKind::Edit:
        return "edit";
    case ControlKind::Static:
        return "static";
    case ControlKind::GroupBox:
        return "group";
    case ControlKind::ListView:
        return "list";
    }
    return "static";
}

// Style flags of a control in a template.
namespace style {
inline constexpr std::uint32_t kHidden = 1U << 0;      // created without the visible style
inline constexpr std::uint32_t kGroup = 1U << 1;       // starts a group
inline constexpr std::uint32_t kTabStop = 1U << 2;     // reached by Tab
inline constexpr std::uint32_t kReadOnly = 1U << 3;    // edit the user cannot change
inline constexpr std::uint32_t kCenter = 1U << 4;      // text centred horizontally
inline constexpr std::uint32_t kRight = 1U << 5;       // text right-aligned
inline constexpr std::uint32_t kVCenter = 1U << 6;     // text centred vertically
inline constexpr std::uint32_t kBorder = 1U << 7;      // edit with a border
inline constexpr std::uint32_t kAutoHScroll = 1U << 8; // edit scrolls to the right
inline constexpr std::uint32_t kVScroll = 1U << 9;     // list with a vertical scroll bar
inline constexpr std::uint32_t kExRight = 1U << 10;    // right-aligned by extended style
inline constexpr std::uint32_t kNumber = 1U << 11;     // edit of digits with an up-down beside it
} // namespace style

// Identifier of a control that has none.
inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    int x;
    int y;
    int w;
    int h; // for a drop-down list: closed box plus opened list
    std::uint32_t styles;

    [[nodiscard]] constexpr bool Has(std::uint32_t flag) const { return (styles & flag) != 0; }
};

// Frame styles of a dialog.
namespace frame {
inline constexpr std::uint32_t kPopup = 1U << 0;
inline constexpr std::uint32_t kVisible = 1U << 1;
inline constexpr std::uint32_t kCaption = 1U << 2;
inline constexpr std::uint32_t kSysMenu = 1U << 3; // close box
inline constexpr std::uint32_t kModalFrame = 1U << 4;
inline constexpr std::uint32_t kMinimizeBox = 1U << 5;
inline constexpr std::uint32_t kMaximizeBox = 1U << 6;
inline constexpr std::uint32_t kResizable = 1U << 7;
inline constexpr std::uint32_t kAppWindow = 1U << 8; // own task-bar entry
} // namespace frame

struct DialogTemplate {
    int id;
    std::string_view caption;
    int x;
    int y;
    int w;
    int h;
    std::string_view fontFace;
    int fontPoints;
    int fontWeight;
    bool fontItalic;
    std::uint32_t frameStyles;
    std::span<const ControlTemplate> controls;
};

} // namespace dk
