// The report list view on the Qt window: a table widget with a heading per column,
// rows of cell texts, one selected row, and bars drawn in a bar column. The kit
// decides the keys; the table only shows the model and reports clicks.
#include "QtView.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

namespace dk::qt {

namespace {

constexpr int kShareRole = Qt::UserRole;         // the bar's length, 0 to 1
constexpr int kMarkRole = Qt::UserRole + 1;      // where the mark stands, 0 to 1
constexpr int kBarColourRole = Qt::UserRole + 2; // 0xRRGGBB

QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// A cell of one line as the style draws an item's panel (its background, the
// selection, the focus), its text laid out once and kept: a list's figures change
// often, and most cells read as they did.
class CellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell cut short shows its whole text on hover (a screen reader has it whole).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event == nullptr || event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        QFont font = option.font;
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            font = qvariant_cast<QFont>(f);
        if (!text.isEmpty() &&
            QFontMetrics(font).horizontalAdvance(text) > option.rect.width() - 2 * kPadding) {
            QToolTip::showText(event->globalPos(), text, view);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        if (style == nullptr) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Only the roles the list sets: its text, font, background and alignment.
        QStyleOptionViewItem panel = option;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (const QVariant font = index.data(Qt::FontRole); font.isValid()) {
            panel.font = qvariant_cast<QFont>(font).resolve(option.font);
        }
        if (const QVariant brush = index.data(Qt::BackgroundRole); brush.isValid()) {
            panel.backgroundBrush = qvariant_cast<QBrush>(brush);
        }
        if (const QVariant align = index.data(Qt::TextAlignmentRole); align.isValid()) {
            panel.displayAlignment = static_cast<Qt::Alignment>(align.toInt());
        }
        // The panel and the selection, then the focus where it is.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        if ((option.state & QStyle::State_HasFocus) != 0) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = option.palette.color(QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        if (text.isEmpty()) return;
        const QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
        const QStaticText& laid = Laid(text, panel.font);
        const QSizeF size = laid.size();
        const Qt::Alignment align = panel.displayAlignment;
        double x = area.left();
        if ((align & Qt::AlignRight) != 0) {
            x = area.right() + 1 - size.width();
        } else if ((align & Qt::AlignHCenter) != 0) {
            x = area.left() + (area.width() - size.width()) / 2;
        }
        const double y = area.top() + (area.height() - size.height()) / 2;
        painter->save();
        painter->setClipRect(area);
        painter->setFont(panel.font);
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawStaticText(QPointF(x, y), laid);
        painter->restore();
    }

  private:
    static constexpr int kPadding = 4;

    const QStaticText& Laid(const QString& text, const QFont& font) const {
        const QString key = font.bold() ? QStringLiteral("b") + text : QStringLiteral("r") + text;
        auto it = m_laid.find(key);
        if (it == m_laid.end()) {
            // A list shows few distinct texts at a time; a bounded cache keeps it so.
            if (m_laid.size() > kMaxLaid) m_laid.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.prepare(QTransform(), font);
            it = m_laid.insert(key, laid);
        }
        return *it;
    }
    static constexpr qsizetype kMaxLaid = 512;
    mutable QHash<QString, QStaticText> m_laid;
};

// Draws a row's bar across its cell, with the mark as a line.
class BarDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QRect area = option.rect.adjusted(4, 4, -4, -4);
        const double share = index.data(kShareRole).toDouble();
        const double mark = index.data(kMarkRole).toDouble();
        painter->save();
        painter->fillRect(
            QRect(area.left(), area.top(), static_cast<int>(area.width() * share), area.height()),
            Rgb(index.data(kBarColourRole).toUInt()));
        const int x = area.left() + static_cast<int>(area.width() * mark);
        painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
        painter->drawLine(x, option.rect.top() + 1, x, option.rect.bottom() - 1);
        painter->restore();
    }
};

Qt::Alignment AlignmentOf(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QWidget* QtDialogView::CreateListView(const ControlState& control) {
    auto* table = new QTableWidget(m_surface);
    table->setItemDelegate(new CellDelegate(table));
    table->verticalHeader()->hide();
    // Rows of one line each, as a report list view draws them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list, as in a dialog; the arrows are the kit's.
    table->setTabKeyNavigation(false);
    table->setFrameShape(control.tmpl->Has(style::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    // A row the user selects (a click, or the table's own keys the kit leaves to it:
    // Home, End, Page Up and Down) is a pick; the view's own changes block the signal,
    // and the current cell the table sets on getting the focus is not selected.
    const int id = control.Id();
    QObject::connect(table, &QTableWidget::currentCellChanged, this,
                     [this, id, table](int row, int /*column*/, int /*oldRow*/, int /*oldColumn*/) {
                         if (row >= 0 && table->selectionModel()->isRowSelected(row, {})) {
                             UserPick(id, row);
                         }
                     });
    return table;
}

void QtDialogView::SyncListView(QWidget* widget, const ControlState& c, unsigned what) {
    auto* table = static_cast<QTableWidget*>(widget);
    if ((what & change::kRows) != 0) {
        const int columns = static_cast<int>(c.columns.size());
        if (table->columnCount() != columns) {
            table->setColumnCount(columns);
            QStringList headings;
            for (int k = 0; k < columns; ++k) {
                const ListColumn& column = c.columns[static_cast<std::size_t>(k)];
                headings.push_back(ToQt(column.heading));
                table->setColumnWidth(k, m_units.X(column.width));
                if (column.bar) table->setItemDelegateForColumn(k, new BarDelegate(table));
            }
            table->setHorizontalHeaderLabels(headings);
            // A heading cut short shows its whole text on hover.
            for (int k = 0; k < columns; ++k) {
                if (QTableWidgetItem* heading = table->horizontalHeaderItem(k))
                    heading->setToolTip(headings[k]);
            }
        }
        table->setRowCount(static_cast<int>(c.rows.size()));
        // Only what differs is set: each change repaints its cell, and most clicks
        // change few of them.
        const auto set = [](QTableWidgetItem* item, int role, const QVariant& value) {
            if (item->data(role) != value) item->setData(role, value);
        };
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const ListRow& row = c.rows[r];
            QFont font = table->font();
            font.setBold(row.strong);
            const QVariant background =
                row.strong ? QVariant(QBrush(Rgb(kStrongRowRgb))) : QVariant();
            for (int k = 0; k < columns; ++k) {
                const ListColumn& column = c.columns[static_cast<std::size_t>(k)];
                QTableWidgetItem* item = table->item(static_cast<int>(r), k);
                if (item == nullptr) {
                    item = new QTableWidgetItem;
                    item->setTextAlignment(AlignmentOf(column.align));
                    table->setItem(static_cast<int>(r), k, item);
                }
                const QString text = ToQt(row.cells[static_cast<std::size_t>(k)]);
                if (column.bar) {
                    // The bar speaks what it draws.
                    set(item, Qt::AccessibleTextRole, text);
                    set(item, kShareRole, row.bar.Share());
                    set(item, kMarkRole, row.bar.MarkShare());
                    set(item, kBarColourRole, row.bar.Rgb());
                } else {
                    set(item, Qt::DisplayRole, text);
                }
                set(item, Qt::FontRole, font);
                set(item, Qt::BackgroundRole, background);
            }
        }
    }
    if ((what & (change::kRows | change::kSel)) != 0 && table->currentRow() != c.sel) {
        if (c.sel < 0) {
            table->clearSelection();
            table->setCurrentCell(-1, -1);
        } else {
            table->setCurrentCell(c.sel, 0);
        }
    }
}

} // namespace dk::qt
