// The comparison: a modeless dialog beside the calculator (template 104) that shows
// a setup kept (A) against the table as it stands (B), following every change of B
// live. It only shows what CRPCDlg::CompareNow computes; closing it forgets A.
#pragma once

#include "BesideDlg.h"

#include <span>

namespace rpc {

class CCompareDlg : public CBesideDlg {
  public:
    explicit CCompareDlg(CRPCDlg& owner);
    ~CCompareDlg() override;
    CCompareDlg(const CCompareDlg&) = delete;
    CCompareDlg& operator=(const CCompareDlg&) = delete;

    // Shows A against the calculator as it stands.
    void Refresh() override;

    void OnDestroy() override;

  protected:
    dk::BOOL OnInitDialog() override;
    bool Dispatch(dk::Event event, int id) override;

  private:
    static std::span<const dk::Route<CCompareDlg>> Routes();
};

} // namespace rpc
