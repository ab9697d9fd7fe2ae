// A plan: the user's choices of the channel table, the disk and the planner, by the
// lists' entry texts, as a small versioned JSON document (a .rpcplan file, or a link
// on the web). Reading is strict: anything but this format is refused with one
// message that names the field.
#pragma once

#include "Recording.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

inline constexpr std::string_view kPlanFormat = "rpc-plan";
// 2: the cameras' names, recording and kept days. 3: the disks' layout, the spare
// disks, the disks installed and a measurement after installation. 4: who prepared the
// plan and the customer. Every older version still opens.
inline constexpr int kPlanVersion = 4;
inline constexpr std::string_view kPlanExtension = ".rpcplan";
inline constexpr std::string_view kPlanMediaType = "application/x-rpc-plan+json";
inline constexpr std::size_t kMaxSiteCharacters = 200;
// Who prepared the plan, and the customer: one line each, as the site.
inline constexpr std::size_t kMaxPersonCharacters = 100;
inline constexpr std::size_t kMaxCameraNameCharacters = 40;

// A channel's camera beside its row of the table: its name (one line, as the site) and
// how it records. Every channel has one, counted or not, whatever the table resets.
struct CameraSetup {
    std::string name;
    CameraRecording recording;
    friend bool operator==(const CameraSetup&, const CameraSetup&) = default;
};
using CameraSetups = std::array<CameraSetup, kEstimateRows>;

// One row's choices; a list without a selection (a state the table can reach) is empty.
struct RowPlan {
    bool enabled = true;
    std::optional<std::string> cameraType;
    std::optional<std::string> resolution;
    std::optional<std::string> quality;
    std::optional<std::string> fps;
    std::optional<std::string> audio;
    friend bool operator==(const RowPlan&, const RowPlan&) = default;
};

struct Plan {
    std::string site;
    std::string preparedBy; // a plan without them: nobody named
    std::string customer;
    int channels = 8; // 4, 8 or 16
    bool ssc = true;
    RowPlan all;
    std::vector<RowPlan> rows; // one per row in use
    bool diskFromList = true;
    std::string diskList;  // the list's entry
    std::string diskTyped; // the typed size, as typed
    int targetDays = 30;
    int bays = 1;      // a plan without them: one
    int layout = 0;    // a DiskLayout; a plan without one: single disks
    int spares = 0;    // a plan without them: none
    int installed = 1; // the disks installed; a plan without them: one
    // The check after installation's measurement: hundredths of a gigabyte used after
    // hundredths of a day, and the day it was entered; 0, 0 and "" for none.
    int usedCentiGB = 0;
    int afterCentiDays = 0;
    std::string measuredOn;
    CameraSetups cameras{}; // a plan without them: unnamed, all day, for the target
    friend bool operator==(const Plan&, const Plan&) = default;
};

// What is wrong with a field of a plan (its path in the document, "rows[2].fps"), in
// the user's words: the pattern (translated) with "{1}" for the field's words and
// "{2}"... for up to four arguments, after the row the field stands in: the pattern
// "{1} {2} is not offered" with "24" gives "CH# 3: the frame rate 24 is not offered".
[[nodiscard]] std::string PlanFieldMessage(std::string_view path, std::string_view pattern,
                                           std::initializer_list<std::string_view> args = {});

// The document, indented for people (a file) or on one line (a link).
[[nodiscard]] std::string WritePlan(const Plan& plan, bool compact = false);

struct PlanReading {
    std::optional<Plan> plan;
    std::string error; // "field: what is wrong" when there is no plan
};
// Reads a document's form and types; whether its entries exist in the lists is for
// the dialog to say when it applies the plan.
[[nodiscard]] PlanReading ReadPlan(std::string_view document);

// A plan in a link: the part after "#" of the page's address, "plan=" and the compact
// document in URL-safe base64 (RFC 4648 section 5, no padding). The fragment never
// reaches a server.
inline constexpr std::string_view kPlanFragmentKey = "plan=";
[[nodiscard]] std::string PlanToFragment(const Plan& plan);
// Whether a fragment (with or without its "#") is meant to carry a plan: it starts with
// "plan", its percent escapes decoded (some programs pass "=" on as "%3D").
[[nodiscard]] bool CarriesPlan(std::string_view fragment);
// Reads a fragment (with or without its "#", percent escapes decoded); a fragment that
// is not a plan is refused with the message to show.
[[nodiscard]] PlanReading PlanFromFragment(std::string_view fragment);

} // namespace rpc
