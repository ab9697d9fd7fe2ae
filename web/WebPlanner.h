// The disk planner on the web page: a panel beside the dialog that the page makes
// when it is first opened and that follows the channel table live while it is open.
// Every word, figure and bar length is made here; the page (planner.js) only puts the
// texts in place.
#pragma once

#include "RPCDlg.h"

#include <string>
#include <string_view>

namespace rpc {

class WebPlanner : public dk::WindowObserver {
  public:
    explicit WebPlanner(CRPCDlg& dialog);
    ~WebPlanner() override;
    WebPlanner(const WebPlanner&) = delete;
    WebPlanner& operator=(const WebPlanner&) = delete;

    // Opens the panel, or brings it to the front.
    void Open();
    // The user closed the panel: it stops following the dialog.
    void Closed();
    // The target as the user typed it: applied when it is a whole number of days in
    // range; the panel shows the applied target either way.
    void SetTarget(std::string_view typed);
    // The site as the user typed it (the panel shows the site in force).
    void SetSite(std::string_view typed);
    // Shows the site in force where it changed other than by typing (a plan opened).
    void FollowSite();

    void Apply(const dk::ChangeBatch& batch) override;

  private:
    // The figures for the dialog as it stands, appended to a JSON object.
    void AppendFigures(std::string& json) const;
    void Update();

    CRPCDlg& m_dialog;
    bool m_open = false;
    bool m_built = false;    // the page has the panel's words
    std::string m_shownSite; // the site the panel shows
};

} // namespace rpc
