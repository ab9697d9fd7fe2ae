/*
 * Shows the dialog's disk plan in a form of figures and a table with one row per disk, and sends
 * the typed site and target back to the dialog. Refresh does the showing: it asks the dialog for a
 * new plan and writes it into the widgets, and it runs at construction, on a change batch and
 * after an accepted target. For the bar column it stores shares of a common scale in item roles,
 * which the delegate reads back when it paints. The dialog holds the state; the widgets only
 * mirror it.
 */
#include "PlannerWindow.h"

#include "PlannerText.h"
#include "QtView.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rpc {

namespace {

using dk::qt::ToQt;

constexpr int kBarColumn = 3;
// Custom roles start at Qt::UserRole so they cannot collide with the display, font and accessible
// text roles set on the same items.
constexpr int kDaysShareRole = Qt::UserRole;       // the bar's length, 0 to 1
constexpr int kTargetShareRole = Qt::UserRole + 1; // where the target line stands
constexpr int kReachesRole = Qt::UserRole + 2;

// Draws a disk's days as a bar across the cell, with the target as a line.
class BarDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class paints the background and selection first; the cell's display text is
        // empty, so nothing is written under the bar.
        QStyledItemDelegate::paint(painter, option, index);
        const QRect area = option.rect.adjusted(4, 4, -4, -4);
        const double share = index.data(kDaysShareRole).toDouble();
        const double target = index.data(kTargetShareRole).toDouble();
        painter->save();
        const QColor bar =
            index.data(kReachesRole).toBool() ? QColor(0x2e, 0x7d, 0x32) : QColor(0x9e, 0x9e, 0x9e);
        painter->fillRect(QRect(area.left(), area.top(),
                                static_cast<int>(area.width() * std::clamp(share, 0.0, 1.0)),
                                area.height()),
                          bar);
        const int x = area.left() + static_cast<int>(area.width() * std::clamp(target, 0.0, 1.0));
        painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
        // Drawn after the bar so that it stays visible on top, and 3 pixels taller at each end.
        painter->drawLine(x, option.rect.top() + 1, x, option.rect.bottom() - 1);
        painter->restore();
    }
};

// The label has no parent yet; it gets one when the form layout holding it is added to the
// window's layout.
QLabel* Value(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

PlannerWindow::PlannerWindow(CRPCDlg& dialog, QWidget* owner)
    : QWidget(owner, Qt::Window), m_dialog(dialog), m_site(new QLineEdit), m_rows(Value("rows")),
      m_mbPerHour(Value("mb_per_hour")), m_gbPerDay(Value("gb_per_day")),
      m_mbitPerSecond(Value("mbit_per_s")), m_target(new QSpinBox), m_targetTB(Value("target_tb")),
      m_disks(new QTableWidget) {
    setObjectName(QStringLiteral("planner"));
    setWindowTitle(ToQt(std::string(kPlannerTitle)));
    auto* figures = new QFormLayout;
    auto row = [&](std::string_view text, QWidget* field) {
        auto* label = new QLabel(ToQt(std::string(text)));
        label->setBuddy(field);
        field->setAccessibleName(ToQt(std::string(text)));
        figures->addRow(label, field);
    };
    m_site->setObjectName(QStringLiteral("site"));
    m_site->setMaxLength(static_cast<int>(kMaxSiteCharacters));
    m_site->setText(ToQt(m_dialog.Site()));
    row(kPlannerSite, m_site);
    row(kPlannerRows, m_rows);
    row(kPlannerMbPerHour, m_mbPerHour);
    row(kPlannerGbPerDay, m_gbPerDay);
    row(kPlannerMbitPerSecond, m_mbitPerSecond);
    m_target->setObjectName(QStringLiteral("target_days"));
    // The range must come before the value: a new QSpinBox allows 0 to 99 and would clamp a larger
    // target.
    m_target->setRange(kMinTargetDays, kMaxTargetDays);
    m_target->setValue(m_dialog.TargetDays());
    row(kPlannerTarget, m_target);
    row(kPlannerTargetTB, m_targetTB);

    m_disks->setObjectName(QStringLiteral("disks"));
    m_disks->setAccessibleName(ToQt(std::string(kPlannerDisks)));
    m_disks->setColumnCount(static_cast<int>(kPlannerColumns.size()));
    QStringList headings;
    for (const std::string_view heading : kPlannerColumns)
        headings.push_back(ToQt(std::string(heading)));
    m_disks->setHorizontalHeaderLabels(headings);
    m_disks->verticalHeader()->hide();
    m_disks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_disks->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not own its delegates, so the table is made the parent and deletes it.
    m_disks->setItemDelegateForColumn(kBarColumn, new BarDelegate(m_disks));
    // Fixed columns, sized once to their contents: measuring every row again on each
    // change of the channel table would cost more than all the rest of an update.
    m_disks->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_disks->horizontalHeader()->setStretchLastSection(true);
    // Tab then moves on to the next widget instead of from cell to cell.
    m_disks->setTabKeyNavigation(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(m_disks);
    resize(640, 480); // every disk of the list without scrolling

    // Connected after the first setValue, so filling in the stored target does not call back into
    // the dialog.
    QObject::connect(m_target, &QSpinBox::valueChanged, this, [this](int days) {
        if (m_dialog.SetTargetDays(days)) Refresh();
    });
    // textEdited fires for the user's edits but not for setText, so Refresh can replace the site
    // without writing it back.
    QObject::connect(m_site, &QLineEdit::textEdited, this,
                     [this](const QString& text) { m_dialog.SetSite(dk::qt::FromQt(text)); });
    m_dialog.GetWindow().AddObserver(this);
    Refresh();
    // Needs the rows Refresh has just filled in. The bar column has no text to measure, hence its
    // minimum of 160 pixels.
    m_disks->resizeColumnsToContents();
    m_disks->setColumnWidth(kBarColumn, std::max(m_disks->columnWidth(kBarColumn), 160));
}

PlannerWindow::~PlannerWindow() {
    // The dialog's window may be gone before this one, and then there is nothing to unregister
    // from.
    if (m_dialog.HasWindow()) m_dialog.GetWindow().RemoveObserver(this);
}

void PlannerWindow::Apply(const dk::ChangeBatch& /*batch*/) {
    // Any change of the channel table may change the figures; computing them is cheap.
    Refresh();
}

void PlannerWindow::Refresh() {
    if (!m_dialog.HasWindow()) return;
    const DiskPlan plan = m_dialog.PlanNow();
    // A plan opened since brings its own site.
    if (dk::qt::FromQt(m_site->text()) != m_dialog.Site()) m_site->setText(ToQt(m_dialog.Site()));
    m_rows->setText(QString::number(plan.rows));
    m_mbPerHour->setText(ToQt(PlannerFigure(plan.mbPerHour)));
    m_gbPerDay->setText(ToQt(PlannerFigure(plan.gbPerDay)));
    m_mbitPerSecond->setText(ToQt(PlannerFigure(plan.mbitPerSecond)));
    if (m_target->value() != plan.targetDays) {
        // setValue emits valueChanged, which would send the target back to the dialog and could
        // start another Refresh inside this one.
        const QSignalBlocker blocker(m_target);
        m_target->setValue(plan.targetDays);
    }
    m_targetTB->setText(ToQt(PlannerFigure(plan.targetTB)));

    const double scale = PlannerBarScale(plan);
    // Shrinking deletes the surplus rows with their items; added rows start without items, which
    // the loop below creates.
    m_disks->setRowCount(static_cast<int>(plan.disks.size()));
    // Only what differs is set: each change repaints its cell, and most clicks change
    // few of them.
    auto set = [](QTableWidgetItem* item, int role, const QVariant& value) {
        if (item->data(role) != value) item->setData(role, value);
    };
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        const int r = static_cast<int>(i);
        const QString notes = ToQt(PlannerNotes(plan, i));
        // One entry for each heading in kPlannerColumns, in the same order, as the loop below
        // indexes both; the empty one is the bar's.
        const QString cells[] = {ToQt(d.size), ToQt(PlannerFigure(d.hours)),
                                 ToQt(PlannerFigure(d.days)), QString(), notes};
        // The disk CALCULATE uses and the smallest that reaches the target stand out.
        QFont font = m_disks->font();
        font.setBold(d.used || plan.smallestReaching == r);
        for (int c = 0; c < static_cast<int>(kPlannerColumns.size()); ++c) {
            QTableWidgetItem* item = m_disks->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                if (c == 1 || c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_disks->setItem(r, c, item);
            }
            set(item, Qt::DisplayRole, cells[c]);
            set(item, Qt::FontRole, font);
        }
        // The loop above has made sure this item exists. Days and target are divided by the same
        // scale, so bar and line compare directly: 45 days against a target of 30 on a scale of 60
        // give 0.75 and 0.5, a bar running past the line.
        QTableWidgetItem* bar = m_disks->item(r, kBarColumn);
        set(bar, kDaysShareRole, d.days / scale);
        set(bar, kTargetShareRole, plan.targetDays / scale);
        set(bar, kReachesRole, d.reaches);
        // The bar speaks what it draws.
        set(bar, Qt::AccessibleTextRole, notes);
    }
}

} // namespace rpc
