/*
 * Builds the disk planner panel's content as JSON and hands it to the page, which calls back
 * through the exported functions at the end. Opening registers the planner as an observer of the
 * dialog's window and sends the fixed words once, together with the current figures. From then on
 * a change in the window, a typed target or a typed site ends in Update, which sends the full set
 * of figures again. Closing ends the observation, and Update then sends nothing until the panel is
 * opened again.
 */
#include "WebPlanner.h"

#include "PlannerText.h"
#include "WebView.h"

#include <emscripten/emscripten.h>

#include <charconv>

// Implemented by the page (planner_imports.js): texts are UTF-8 JSON.
extern "C" {
// The page gets the planner's address to pass back in its calls, so the planner must outlive the
// panel. The JSON belongs to a string local to the caller and has to be read before the call
// returns.
void rpc_web_planner_open(rpc::WebPlanner* planner, const char* json, std::size_t length);
void rpc_web_planner_update(const char* json, std::size_t length);
}

namespace rpc {

namespace {

using dk::web::AppendJsonString;

struct Figure {
    std::string_view key; // how drivers find it on the page
    std::string_view label;
};

// In the Qt window's order; the target is the field the user types into.
constexpr std::string_view kTargetKey = "target_days";
// The page gets the values without keys, so this order must match the values array in
// AppendFigures: the fifth entry here is the target, as is the fifth value there.
constexpr Figure kFigures[] = {
    {"rows", kPlannerRows},           {"mb_per_hour", kPlannerMbPerHour},
    {"gb_per_day", kPlannerGbPerDay}, {"mbit_per_s", kPlannerMbitPerSecond},
    {kTargetKey, kPlannerTarget},     {"target_tb", kPlannerTargetTB}};

// Ends with a comma because AppendFigures always adds its members straight after; it can't be the
// last part of an object.
void AppendWords(std::string& json) {
    json += "\"words\":{\"title\":";
    AppendJsonString(json, kPlannerTitle);
    json += ",\"close\":";
    AppendJsonString(json, kPlannerClose);
    json += ",\"disks\":";
    AppendJsonString(json, kPlannerDisks);
    json += ",\"site\":{\"label\":";
    AppendJsonString(json, kPlannerSite);
    json += ",\"max\":" + std::to_string(kMaxSiteCharacters) + '}';
    json += ",\"columns\":[";
    for (std::size_t i = 0; i < kPlannerColumns.size(); ++i) {
        if (i > 0) json += ',';
        AppendJsonString(json, kPlannerColumns[i]);
    }
    json += "],\"figures\":[";
    for (const Figure& f : kFigures) {
        // Only the first entry follows the opening bracket; later ones follow a closing brace and
        // need the comma.
        if (json.back() != '[') json += ',';
        json += "{\"key\":";
        AppendJsonString(json, f.key);
        json += ",\"label\":";
        AppendJsonString(json, f.label);
        if (f.key == kTargetKey) {
            json += ",\"min\":" + std::to_string(kMinTargetDays) +
                    ",\"max\":" + std::to_string(kMaxTargetDays);
        }
        json += '}';
    }
    json += "]},";
}

} // namespace

WebPlanner::WebPlanner(CRPCDlg& dialog) : m_dialog(dialog) {}

WebPlanner::~WebPlanner() {
    if (m_open && m_dialog.HasWindow()) m_dialog.GetWindow().RemoveObserver(this);
}

void WebPlanner::Open() {
    if (!m_dialog.HasWindow()) return;
    // Opening an already open panel must not register a second time, since Closed removes the
    // observer once.
    if (!m_open) m_dialog.GetWindow().AddObserver(this);
    m_open = true;
    std::string json = "{";
    // m_built is never reset, so a panel opened again after closing gets figures only and relies
    // on the words it was given first.
    if (!m_built) AppendWords(json);
    m_built = true;
    AppendFigures(json);
    json += '}';
    m_shownSite = m_dialog.Site();
    rpc_web_planner_open(this, json.data(), json.size());
}

void WebPlanner::Closed() {
    if (m_open && m_dialog.HasWindow()) m_dialog.GetWindow().RemoveObserver(this);
    m_open = false;
}

void WebPlanner::SetTarget(std::string_view typed) {
    int days = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), days);
    // The whole text must be a number: "30" passes, while "30 days", "3.5", an empty text or one
    // too large for an int leaves the target alone.
    if (error == std::errc() && end == typed.data() + typed.size()) {
        (void)m_dialog.SetTargetDays(days);
    }
    // Runs after a refused entry too, so that the target in force replaces what was typed.
    Update();
}

void WebPlanner::SetSite(std::string_view typed) {
    (void)m_dialog.SetSite(typed);
    Update();
}

// While the panel is closed Update returns early and m_shownSite stays old; Open sends the site
// afresh and records it.
void WebPlanner::FollowSite() {
    if (m_dialog.Site() != m_shownSite) Update();
}

void WebPlanner::Apply(const dk::ChangeBatch& /*batch*/) {
    // Any change of the channel table may change the figures; computing them is cheap.
    Update();
}

void WebPlanner::Update() {
    if (!m_open || !m_dialog.HasWindow()) return;
    std::string json = "{";
    AppendFigures(json);
    json += '}';
    m_shownSite = m_dialog.Site();
    rpc_web_planner_update(json.data(), json.size());
}

// Appends members without the enclosing braces, which Open and Update write.
void WebPlanner::AppendFigures(std::string& json) const {
    json += "\"site\":";
    AppendJsonString(json, m_dialog.Site());
    json += ',';
    const DiskPlan plan = m_dialog.PlanNow();
    const std::string values[] = {
        std::to_string(plan.rows),       PlannerFigure(plan.mbPerHour),
        PlannerFigure(plan.gbPerDay),    PlannerFigure(plan.mbitPerSecond),
        std::to_string(plan.targetDays), PlannerFigure(plan.targetTB)};
    json += "\"values\":[";
    for (const std::string& value : values) {
        if (json.back() != '[') json += ',';
        AppendJsonString(json, value);
    }
    // Bar lengths and the target line in percent of the bars' common scale.
    const double scale = PlannerBarScale(plan);
    // With a scale of 40, a disk lasting 30 days gives 75 percent. A scale of zero gives 0 instead
    // of a division by zero.
    const auto percent = [scale](double days) {
        return PlannerFigure(scale > 0.0 ? 100.0 * days / scale : 0.0);
    };
    json += "],\"target\":";
    AppendJsonString(json, percent(plan.targetDays));
    json += ",\"disks\":[";
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        if (i > 0) json += ',';
        json += "{\"cells\":[";
        AppendJsonString(json, d.size);
        json += ',';
        AppendJsonString(json, PlannerFigure(d.hours));
        json += ',';
        AppendJsonString(json, PlannerFigure(d.days));
        json += "],\"bar\":";
        AppendJsonString(json, percent(d.days));
        json += ",\"notes\":";
        AppendJsonString(json, PlannerNotes(plan, i));
        // Written only when true: a missing key means no.
        if (d.reaches) json += ",\"reaches\":true";
        // The disk CALCULATE uses and the smallest that reaches the target stand out.
        if (d.used || plan.smallestReaching == static_cast<int>(i)) json += ",\"marked\":true";
        json += '}';
    }
    json += ']';
}

} // namespace rpc

// What the page calls from the panel. The planner is the handle the page got on opening.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rpc_web_planner_target(rpc::WebPlanner* planner, const char* text,
                                                 std::size_t length) {
    planner->SetTarget(std::string_view(text, length));
}
EMSCRIPTEN_KEEPALIVE void rpc_web_planner_site(rpc::WebPlanner* planner, const char* text,
                                               std::size_t length) {
    planner->SetSite(std::string_view(text, length));
}
// Ends the observation but keeps the planner, so the same object can open the panel again.
EMSCRIPTEN_KEEPALIVE void rpc_web_planner_closed(rpc::WebPlanner* planner) {
    planner->Closed();
}
}
