// The disk planner: a modeless dialog beside the calculator (template 103) that
// follows the channel table live and shows how long every disk of the list lasts
// against a retention target. It only shows what CRPCDlg::PlanNow computes; the
// target and the site it edits are the calculator's, kept with a plan.
#pragma once

#include "BesideDlg.h"
#include "DiskPlan.h"

#include <optional>
#include <span>
#include <string>

namespace rpc {

class CPlannerDlg : public CBesideDlg {
  public:
    explicit CPlannerDlg(CRPCDlg& owner);
    ~CPlannerDlg() override;
    CPlannerDlg(const CPlannerDlg&) = delete;
    CPlannerDlg& operator=(const CPlannerDlg&) = delete;

    // Shows the figures of the calculator as it stands.
    void Refresh() override;

    // --- handlers ---
    void OnTargetChange();
    // Return, or the focus leaving the field: it shows the target in force, which is
    // the last one typed within the range.
    void OnTargetSettle();
    // The disk bays, by the same rule: a whole number within 1 to 16 applies as typed.
    void OnBaysChange();
    void OnBaysSettle();
    // The layout's list and the spare disks (0 to 2, by the bays' rule).
    void OnLayoutChange();
    void OnSparesChange();
    void OnSparesSettle();
    // The check after installation: the disks installed (by the bays' rule) and the
    // measurement, each of whose fields applies a number in range as typed (empty: none).
    void OnInstalledChange();
    void OnInstalledSettle();
    void OnMeasureChange();
    void OnMeasureSettle();
    // "Use N × SIZE": the answer into the calculator.
    void OnUse();
    // The site, who prepared the plan or the customer (by the field's id): kept as
    // typed, one line each.
    void OnLineChange(int id);

  protected:
    dk::BOOL OnInitDialog() override;
    void OnOK() override;
    bool Dispatch(dk::Event event, int id) override;

  private:
    static std::span<const dk::Route<CPlannerDlg>> Routes();
    void ShowTarget();
    void ShowBays();
    void ShowSpares();
    void ShowInstalled();
    void ShowMeasurement();
    // Beside each number field, its range while it holds a number outside it.
    void ShowRanges();
    // A number field's text as typed: a number in range (parse) that is not the one in
    // force applies (set), and the figures follow; the range beside it shows or goes.
    void ApplyTyped(int field, std::optional<int> (*parse)(const std::string&), int inForce,
                    bool (CRPCDlg::*set)(int));
};

} // namespace rpc
