/*
 * Keeps the planner window and the calculator dialog in step. The owner holds every setting; the
 * fields here are only views of it. An edit event goes through Dispatch and Routes to a handler,
 * which parses the text, hands a valid new value to the owner's setter and calls Refresh to draw
 * the plan and the check again. Text that can't be used yet is left alone while it is typed, with
 * a range message beside it, and is replaced by the value in force once the field loses the focus.
 */
#include "PlannerDlg.h"

#include "CheckText.h"
#include "PlannerText.h"
#include "RPCDlg.h"
#include "res/Template103.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rpc {

namespace {

using dk::Event;
using R = dk::Route<CPlannerDlg>;

// A number as typed (digits only): applied only within its range.
std::optional<int> ParseNumber(const std::string& text, bool (*valid)(int)) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    // The whole text must be used up: "30x" stops before the end, while empty text and a number
    // too large for int give an error. The range test comes last, when n is known to be set.
    if (error != std::errc() || at != end || !valid(n)) return std::nullopt;
    return n;
}
std::optional<int> ParseTarget(const std::string& text) {
    return ParseNumber(text, &IsValidTargetDays);
}
std::optional<int> ParseBays(const std::string& text) {
    return ParseNumber(text, &IsValidBays);
}
std::optional<int> ParseSpares(const std::string& text) {
    return ParseNumber(text, &IsValidSpares);
}
// Installed disks share the range of the bays, as SetInstalled does on the owner's side.
std::optional<int> ParseInstalled(const std::string& text) {
    return ParseNumber(text, &IsValidBays);
}
// A measurement's field: hundredths within the range, or empty for none (0).
std::optional<int> ParseMeasure(const std::string& text, std::int64_t min, std::int64_t max) {
    // An empty field is a valid 0, which SetMeasure takes as clearing the measurement; a typed "0"
    // is held to the range instead.
    if (text.empty()) return 0;
    const std::optional<std::int64_t> n = ParseHundredths(text);
    if (!n || *n < min || *n > max) return std::nullopt;
    // The cast relies on max fitting an int: 10000000 GB, the limit named in the range message, is
    // 1000000000 hundredths.
    return static_cast<int>(*n);
}
std::optional<int> ParseUsed(const std::string& text) {
    return ParseMeasure(text, kMinUsedCentiGB, kMaxUsedCentiGB);
}
std::optional<int> ParseAfter(const std::string& text) {
    return ParseMeasure(text, kMinAfterCentiDays, kMaxAfterCentiDays);
}

// The one-line fields at the top, kept by the calculator: the site, who prepared the
// plan and the customer.
struct LineField {
    int id;
    std::size_t max;
    const std::string& (CRPCDlg::*get)() const;
    bool (CRPCDlg::*set)(std::string_view);
};
// Filling, refreshing and storing the line fields all loop over this table, so a further field
// needs a row here and an EditChange route to OnLineChange.
constexpr std::array<LineField, 3> kLineFields = {{
    {IDC_PLAN_SITE, kMaxSiteCharacters, &CRPCDlg::Site, &CRPCDlg::SetSite},
    {IDC_PLAN_PREPARED, kMaxPersonCharacters, &CRPCDlg::PreparedBy, &CRPCDlg::SetPreparedBy},
    {IDC_PLAN_CUSTOMER, kMaxPersonCharacters, &CRPCDlg::Customer, &CRPCDlg::SetCustomer},
}};

} // namespace

CPlannerDlg::CPlannerDlg(CRPCDlg& owner) : CBesideDlg(Template103(), owner) {}

// The window goes while the object is still a CPlannerDlg. In a base destructor, virtual calls
// would no longer reach this class's handlers.
CPlannerDlg::~CPlannerDlg() {
    DestroyWindow();
}

dk::BOOL CPlannerDlg::OnInitDialog() {
    dk::CDialog::OnInitDialog();
    dk::Window& w = GetWindow();
    w.SetRange(IDC_PLAN_TARGET, kMinTargetDays, kMaxTargetDays);
    w.SetRange(IDC_PLAN_BAYS, kMinBays, kMaxBays);
    w.SetRange(IDC_PLAN_SPARES, kMinSpares, kMaxSpares);
    w.SetRange(IDC_PLAN_INSTALLED, kMinBays, kMaxBays);
    w.SetLimitText(IDC_PLAN_USED, 16);
    w.SetLimitText(IDC_PLAN_AFTER, 8);
    // Added in the order of kPlannerLayouts, because Refresh and OnLayoutChange treat the selected
    // index as the layout's number.
    for (const std::string_view layout : kPlannerLayouts)
        w.AddString(IDC_PLAN_LAYOUT, dk::Tr(layout));
    for (const LineField& field : kLineFields) {
        w.SetLimitText(field.id, field.max);
        w.SetText(field.id, (m_owner.*field.get)());
    }
    // These fill the fields whatever has the focus. Refresh alone would not do: it leaves a
    // focused field whose text doesn't parse, and an empty one doesn't.
    ShowTarget();
    ShowBays();
    ShowSpares();
    ShowInstalled();
    ShowMeasurement();
    Refresh();
    FollowOwner();
    return dk::TRUE;
}

void CPlannerDlg::ShowTarget() {
    GetWindow().SetText(IDC_PLAN_TARGET, std::to_string(m_owner.TargetDays()));
}

void CPlannerDlg::ShowBays() {
    GetWindow().SetText(IDC_PLAN_BAYS, std::to_string(m_owner.Bays()));
}

void CPlannerDlg::ShowSpares() {
    GetWindow().SetText(IDC_PLAN_SPARES, std::to_string(m_owner.Spares()));
}

void CPlannerDlg::ShowInstalled() {
    GetWindow().SetText(IDC_PLAN_INSTALLED, std::to_string(m_owner.Installed()));
}

// A stored 0 shows as an empty field, the counterpart of ParseMeasure reading empty text as 0.
void CPlannerDlg::ShowMeasurement() {
    dk::Window& w = GetWindow();
    const auto shown = [](int hundredths) {
        return hundredths > 0 ? HundredthsText(hundredths) : std::string();
    };
    w.SetText(IDC_PLAN_USED, shown(m_owner.UsedCentiGB()));
    w.SetText(IDC_PLAN_AFTER, shown(m_owner.AfterCentiDays()));
}

// Judges the text in the fields, not the owner's values, so it has to run after any step that
// rewrites them.
void CPlannerDlg::ShowRanges() {
    dk::Window& w = GetWindow();
    // An empty field is being typed into: nothing to say yet.
    const auto says = [&w](int field, auto parse, std::string_view range) {
        const std::string& text = w.Text(field);
        return text.empty() || parse(text) ? std::string() : std::string(dk::Tr(range));
    };
    w.SetText(IDC_PLAN_TARGET_RANGE, says(IDC_PLAN_TARGET, &ParseTarget, kPlannerTargetRange));
    w.SetText(IDC_PLAN_BAYS_RANGE, says(IDC_PLAN_BAYS, &ParseBays, kPlannerBaysRange));
    w.SetText(IDC_PLAN_SPARES_RANGE, says(IDC_PLAN_SPARES, &ParseSpares, kPlannerSparesRange));
    w.SetText(IDC_PLAN_INSTALLED_RANGE,
              says(IDC_PLAN_INSTALLED, &ParseInstalled, kCheckInstalledRange));
    // Both measurement fields share one message. Empty text parses to 0 here, so only unfinished
    // or out-of-range text such as "412." brings it up.
    const bool measureOff =
        !ParseUsed(w.Text(IDC_PLAN_USED)) || !ParseAfter(w.Text(IDC_PLAN_AFTER));
    w.SetText(IDC_PLAN_MEASURE_RANGE, measureOff ? std::string(dk::Tr(kCheckMeasureRange)) : "");
}

// Does nothing unless both windows exist, since it reads one and writes the other. The plan is
// computed once and serves the button and the planner's report; CheckReport works out its own.
void CPlannerDlg::Refresh() {
    if (!HasWindow() || !m_owner.HasWindow()) return;
    dk::Window& w = GetWindow();
    const dk::Window::Batch batch(w);
    const DiskPlan plan = m_owner.PlanNow();
    // A plan opened since brings its own site, names and target; a target being typed
    // stays.
    for (const LineField& field : kLineFields)
        w.SetText(field.id, (m_owner.*field.get)());
    // A focused field is rewritten only if its text parses, so one emptied for retyping isn't
    // filled under the user's hands. The fields below follow the same rule.
    if (w.Focus() != IDC_PLAN_TARGET || ParseTarget(w.Text(IDC_PLAN_TARGET))) ShowTarget();
    if (w.Focus() != IDC_PLAN_BAYS || ParseBays(w.Text(IDC_PLAN_BAYS))) ShowBays();
    if (w.Focus() != IDC_PLAN_SPARES || ParseSpares(w.Text(IDC_PLAN_SPARES))) ShowSpares();
    if (w.Focus() != IDC_PLAN_INSTALLED || ParseInstalled(w.Text(IDC_PLAN_INSTALLED))) {
        ShowInstalled();
    }
    // A measurement being typed stays; one that reads otherwise (a plan opened, an
    // undo) shows.
    if ((w.Focus() != IDC_PLAN_USED && w.Focus() != IDC_PLAN_AFTER) ||
        (ParseUsed(w.Text(IDC_PLAN_USED)) == m_owner.UsedCentiGB() &&
         ParseAfter(w.Text(IDC_PLAN_AFTER)) == m_owner.AfterCentiDays())) {
        // With the focus in either field, both texts must already read as the stored values. Text
        // that doesn't parse gives nullopt, which equals no number, so a half-typed "412." is
        // kept.
        ShowMeasurement();
    }
    w.SetCurSel(IDC_PLAN_LAYOUT, static_cast<int>(m_owner.Layout()));
    w.SetText(IDC_PLAN_USE, PlannerUseText(plan));
    // Enabled on the same condition under which UseAnswer would act.
    w.Enable(IDC_PLAN_USE, plan.smallestReaching >= 0);
    Show(PlannerReport(plan));
    Show(CheckReport(m_owner));
    ShowRanges();
}

// Shared by the whole-number fields. The setter runs only for a value that differs from inForce,
// and Refresh only when the setter accepts it. ShowRanges runs in every case, because text that
// fails to parse is what its messages are for.
void CPlannerDlg::ApplyTyped(int field, std::optional<int> (*parse)(const std::string&),
                             int inForce, bool (CRPCDlg::*set)(int)) {
    if (const auto typed = parse(GetWindow().Text(field))) {
        if (*typed != inForce && (m_owner.*set)(*typed)) Refresh();
    }
    ShowRanges();
}

void CPlannerDlg::OnTargetChange() {
    ApplyTyped(IDC_PLAN_TARGET, &ParseTarget, m_owner.TargetDays(), &CRPCDlg::SetTargetDays);
}

// Puts the value in force back, so an unfinished entry vanishes when the field is left. The ranges
// come second, or the message would still judge the old text.
void CPlannerDlg::OnTargetSettle() {
    ShowTarget();
    ShowRanges();
}

void CPlannerDlg::OnBaysChange() {
    ApplyTyped(IDC_PLAN_BAYS, &ParseBays, m_owner.Bays(), &CRPCDlg::SetBays);
}

void CPlannerDlg::OnBaysSettle() {
    ShowBays();
    ShowRanges();
}

void CPlannerDlg::OnSparesChange() {
    ApplyTyped(IDC_PLAN_SPARES, &ParseSpares, m_owner.Spares(), &CRPCDlg::SetSpares);
}

void CPlannerDlg::OnSparesSettle() {
    ShowSpares();
    ShowRanges();
}

void CPlannerDlg::OnInstalledChange() {
    ApplyTyped(IDC_PLAN_INSTALLED, &ParseInstalled, m_owner.Installed(), &CRPCDlg::SetInstalled);
}

void CPlannerDlg::OnInstalledSettle() {
    ShowInstalled();
    ShowRanges();
}

// Serves both fields. Both texts are parsed before either setter runs, so the second value is the
// one typed, whatever the first setter's follow-up does to the fields.
void CPlannerDlg::OnMeasureChange() {
    const dk::Window& w = GetWindow();
    const std::optional<int> used = ParseUsed(w.Text(IDC_PLAN_USED));
    const std::optional<int> after = ParseAfter(w.Text(IDC_PLAN_AFTER));
    bool changed = false;
    if (used && *used != m_owner.UsedCentiGB()) changed = m_owner.SetUsed(*used) || changed;
    // The setter stands left of the ||, so it runs even when the first value has already changed.
    if (after && *after != m_owner.AfterCentiDays()) changed = m_owner.SetAfter(*after) || changed;
    if (changed) Refresh();
    ShowRanges();
}

void CPlannerDlg::OnMeasureSettle() {
    ShowMeasurement();
    ShowRanges();
}

void CPlannerDlg::OnLayoutChange() {
    const int layout = GetWindow().GetCurSel(IDC_PLAN_LAYOUT);
    // The first test keeps a repeated choice of the same layout from recomputing the plan; whether
    // the index is a layout at all is left to SetLayout.
    if (layout != static_cast<int>(m_owner.Layout()) && m_owner.SetLayout(layout)) Refresh();
}

void CPlannerDlg::OnUse() {
    // The dialog's figures follow on CALCULATE, as after any change of the disk.
    (void)m_owner.UseAnswer();
}

// The setter's result isn't looked at: reading the text back through the getter shows what the
// owner holds, accepted or not.
void CPlannerDlg::OnLineChange(int id) {
    for (const LineField& field : kLineFields) {
        if (field.id != id) continue;
        (m_owner.*field.set)(GetWindow().Text(id));
        // The text keeps no control characters: the field shows what it keeps.
        GetWindow().SetText(id, (m_owner.*field.get)());
    }
}

// Settles the number fields and leaves the window open, as the base class's OnOK isn't called. The
// line fields need no settling, being written back on each change.
void CPlannerDlg::OnOK() {
    OnTargetSettle();
    OnBaysSettle();
    OnSparesSettle();
    OnInstalledSettle();
    OnMeasureSettle();
}

// The array is static because the returned span only points to it. Its size is written out, so
// adding a route means raising the 20. Row routes pass the control's id to the handler, which lets
// one OnLineChange serve three fields.
std::span<const R> CPlannerDlg::Routes() {
    // Not constexpr: the close and destroy handlers are the base class's.
    static const std::array<R, 20> kRoutes = {
        R::To(Event::Destroy, dk::kNoId, &CPlannerDlg::OnDestroy),
        R::To(Event::EditChange, IDC_PLAN_TARGET, &CPlannerDlg::OnTargetChange),
        R::To(Event::KillFocus, IDC_PLAN_TARGET, &CPlannerDlg::OnTargetSettle),
        R::To(Event::EditChange, IDC_PLAN_BAYS, &CPlannerDlg::OnBaysChange),
        R::To(Event::KillFocus, IDC_PLAN_BAYS, &CPlannerDlg::OnBaysSettle),
        R::To(Event::EditChange, IDC_PLAN_SPARES, &CPlannerDlg::OnSparesChange),
        R::To(Event::KillFocus, IDC_PLAN_SPARES, &CPlannerDlg::OnSparesSettle),
        R::To(Event::SelChange, IDC_PLAN_LAYOUT, &CPlannerDlg::OnLayoutChange),
        R::To(Event::Clicked, IDC_PLAN_USE, &CPlannerDlg::OnUse),
        R::To(Event::EditChange, IDC_PLAN_INSTALLED, &CPlannerDlg::OnInstalledChange),
        R::To(Event::KillFocus, IDC_PLAN_INSTALLED, &CPlannerDlg::OnInstalledSettle),
        R::To(Event::EditChange, IDC_PLAN_USED, &CPlannerDlg::OnMeasureChange),
        R::To(Event::KillFocus, IDC_PLAN_USED, &CPlannerDlg::OnMeasureSettle),
        R::To(Event::EditChange, IDC_PLAN_AFTER, &CPlannerDlg::OnMeasureChange),
        R::To(Event::KillFocus, IDC_PLAN_AFTER, &CPlannerDlg::OnMeasureSettle),
        R::Row(Event::EditChange, IDC_PLAN_SITE, 0, &CPlannerDlg::OnLineChange),
        R::Row(Event::EditChange, IDC_PLAN_PREPARED, 0, &CPlannerDlg::OnLineChange),
        R::Row(Event::EditChange, IDC_PLAN_CUSTOMER, 0, &CPlannerDlg::OnLineChange),
        R::To(Event::Clicked, dk::IDCANCEL, &CPlannerDlg::OnClose),
        R::Nothing(Event::SelChange, IDC_PLAN_DISKS, IDC_PLAN_DISKS),
    };
    return kRoutes;
}

bool CPlannerDlg::Dispatch(dk::Event event, int id) {
    return dk::RouteEvent(*this, Routes(), event, id);
}

} // namespace rpc
