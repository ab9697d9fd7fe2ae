// The disk planner on the Qt desktop: a window beside the dialog that follows the
// channel table live and shows how long every disk lasts against a retention target.
// It only shows what CRPCDlg::PlanNow computes.
#pragma once

#include "RPCDlg.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace rpc {

class PlannerWindow : public QWidget, public dk::WindowObserver {
  public:
    PlannerWindow(CRPCDlg& dialog, QWidget* owner);
    ~PlannerWindow() override;
    PlannerWindow(const PlannerWindow&) = delete;
    PlannerWindow& operator=(const PlannerWindow&) = delete;

    void Apply(const dk::ChangeBatch& batch) override;
    // Shows the planner for the dialog as it stands now.
    void Refresh();

  private:
    CRPCDlg& m_dialog;
    QLineEdit* m_site;
    QLabel* m_rows;
    QLabel* m_mbPerHour;
    QLabel* m_gbPerDay;
    QLabel* m_mbitPerSecond;
    QSpinBox* m_target;
    QLabel* m_targetTB;
    QTableWidget* m_disks;
};

} // namespace rpc
