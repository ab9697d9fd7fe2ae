// The Cameras window: a modeless dialog beside the calculator (template 105), a row
// per channel of the count and an ALL row, where each camera gets a name, how it
// records (all day, on motion for a share of the time, on a schedule of hours a day)
// and the days its recordings are kept. What it edits is the calculator's, kept with a
// plan; its figures are the calculator's rows, all day and as recorded.
#pragma once

#include "BesideDlg.h"

#include <optional>
#include <span>
#include <string>

namespace rpc {

class CCamerasDlg : public CBesideDlg {
  public:
    explicit CCamerasDlg(CRPCDlg& owner);
    ~CCamerasDlg() override;
    CCamerasDlg(const CCamerasDlg&) = delete;
    CCamerasDlg& operator=(const CCamerasDlg&) = delete;

    void Refresh() override;

    // --- handlers; row is the channel (0-15) or kAllRow ---
    void OnNameChange(int row);
    void OnModeChange(int row);
    // A number in its range applies as typed; Return or the focus leaving the field
    // shows the one in force.
    void OnNumberChange(int row);
    void OnKeptChange(int row);
    void OnSettle(int row);

  protected:
    dk::BOOL OnInitDialog() override;
    void OnOK() override;
    bool Dispatch(dk::Event event, int id) override;

  private:
    // The rows a change of the ALL row sets: every channel of the count.
    template <class Change> void ChangeRows(int row, Change change);
    void ShowRow(int row);
    void ShowRange();
};

} // namespace rpc
