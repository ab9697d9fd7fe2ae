#include "QtView.h"

#include "Placement.h"

#include "QtAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QTimer>
#include <cmath>
#include <cstdio>

namespace dk::qt {

namespace {

// Buttons whose check mark only the model changes.
class ModelCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class ModelRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

// A drop-down list whose wheel the kit decides (the view's event filter asks it
// first); what reaches the list itself goes on to the window, which may scroll. It
// tells the kit when its entries open and close.
class ModelComboBox : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void(bool)> dropped;

    void showPopup() override {
        if (dropped) dropped(true);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (dropped) dropped(false);
    }

  protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// An edit; a read-only one (an output) the keyboard can reach shows a focus frame,
// since it has no caret to show where the focus is.
class ModelEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!isReadOnly() || !hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

Qt::Alignment TextAlignment(const ControlTemplate& t) {
    Qt::Alignment a = Qt::AlignLeft;
    if (t.Has(style::kCenter)) a = Qt::AlignHCenter;
    if (t.Has(style::kRight) || t.Has(style::kExRight)) a = Qt::AlignRight;
    a |= t.Has(style::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

Qt::CheckState ToCheckState(int check) {
    switch (check) {
    case BST_CHECKED:
        return Qt::Checked;
    case BST_INDETERMINATE:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

PlaceRect ToPlace(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
PlaceFrame ToPlace(const QMargins& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}
QRect ToQRect(const PlaceRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Height of a drop-down list's closed box in dialog units.
constexpr int kComboBoxHeightDu = 12;

} // namespace

QString ToQt(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string FromQt(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

DialogUnits DialogUnits::ForDpi(double dpi) {
    const double scale = dpi > 0 ? dpi / 96.0 : 1.0;
    return {static_cast<int>(std::lround(6 * scale)), static_cast<int>(std::lround(13 * scale))};
}

QFont TemplateFont(const DialogTemplate& tmpl) {
    const QString wanted = ToQt(std::string(tmpl.fontFace));
    const QStringList families = QFontDatabase::families();
    QString family = QStringLiteral("Liberation Sans");
    if (families.contains(wanted)) family = wanted;
    QFont font(family);
    font.setPointSize(tmpl.fontPoints);
    font.setWeight(tmpl.fontWeight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(tmpl.fontItalic);
    return font;
}

QtDialogView::QtDialogView(CDialog& dialog, ViewResources resources, QtDialogView* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_dialog(dialog), m_resources(std::move(resources)) {
    InstallAccessibleInterfaces();
    const Window& window = m_dialog.GetWindow();
    const DialogTemplate& tmpl = window.Template();
    setObjectName(QStringLiteral("dialog%1").arg(tmpl.id));
    setFont(TemplateFont(tmpl));
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_units = DialogUnits::ForDpi(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
    // The controls stand on a surface of the template's size inside a scroll area: the
    // window shows all of it where the screen is large enough and scrolls it where not.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_surface = new QWidget;
    m_surface->setObjectName(QStringLiteral("surface"));
    m_surface->setFixedSize(m_units.X(tmpl.w), m_units.Y(tmpl.h));
    m_scroll->setWidget(m_surface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    setFixedSize(m_surface->size());
    installEventFilter(this);
    // The real focus leaving an edit for another control, or for none of the dialog's
    // (a click elsewhere), is the kit's to hear of.
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, this,
                                    [this](QWidget* old, QWidget* now) { FocusLeft(old, now); });

    // Hidden controls get their widgets when first shown: most of the rows are
    // hidden at start, and creating widgets is what start-up costs.
    const auto count = static_cast<int>(window.Controls().size());
    m_widgets.assign(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        if (window.Controls()[static_cast<std::size_t>(i)].visible) Realize(i);
    }
    SyncCaption();
    SyncIcon();
    m_dialog.GetWindow().SetObserver(this);
    m_dialog.SetShell(this);
    setAcceptDrops(true); // the dialog decides what a drop opens
    if (owner == nullptr) CreateMenuBar();
}

QWidget* QtDialogView::Realize(int index) {
    QWidget*& slot = m_widgets[static_cast<std::size_t>(index)];
    if (slot != nullptr) return slot;
    const ControlState& control = m_dialog.GetWindow().Controls()[static_cast<std::size_t>(index)];
    QWidget* widget = CreateWidget(control);
    slot = widget;
    const auto& t = *control.tmpl;
    const int height = t.kind == ControlKind::ComboBox ? std::min(t.h, kComboBoxHeightDu) : t.h;
    widget->setGeometry(m_units.Rect(t.x, t.y, t.w, height));
    if (t.id != kNoId) {
        widget->setObjectName(QString::number(t.id));
        const std::string name =
            m_resources.accessibleName ? m_resources.accessibleName(t.id) : std::string();
        // Without a name of its own a control speaks its current text.
        if (!name.empty()) widget->setAccessibleName(ToQt(name));
    }
    widget->setFocusPolicy(t.Has(style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    if (t.kind == ControlKind::Static || t.kind == ControlKind::GroupBox) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
    widget->installEventFilter(this);
    Connect(widget, control);
    // Group boxes are drawn behind the controls they frame and never take the mouse.
    if (t.kind == ControlKind::GroupBox) {
        widget->lower();
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The focus chain follows creation order, whenever the widget was made.
    for (int before = index - 1; before >= 0; --before) {
        if (QWidget* previous = m_widgets[static_cast<std::size_t>(before)]) {
            QWidget::setTabOrder(previous, widget);
            break;
        }
    }
    Sync(index, ~0U);
    return widget;
}

QtDialogView::~QtDialogView() {
    // The widgets go before the window closes, and the focus leaving them then is no
    // user's: the view no longer hears it.
    QObject::disconnect(m_focusWatch);
    if (m_dialog.HasWindow()) m_dialog.GetWindow().SetObserver(nullptr);
    m_dialog.SetShell(nullptr);
}

QWidget* QtDialogView::CreateWidget(const ControlState& control) {
    const auto& t = *control.tmpl;
    const QString text = ToQt(control.text);
    switch (t.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, m_surface);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::CheckBox:
        return new ModelCheckBox(text, m_surface);
    case ControlKind::RadioButton: {
        auto* radio = new ModelRadioButton(text, m_surface);
        radio->setAutoExclusive(false); // the kit decides the groups
        return radio;
    }
    case ControlKind::ComboBox: {
        auto* combo = new ModelComboBox(m_surface);
        combo->setEditable(false);
        const int listPx = m_units.Y(t.h) - m_units.Y(kComboBoxHeightDu);
        const int itemPx = std::max(1, combo->fontMetrics().height() + 2);
        combo->setMaxVisibleItems(std::max(1, listPx / itemPx));
        combo->dropped = [this, id = t.id](bool open) {
            if (m_dialog.HasWindow()) m_dialog.GetWindow().UserListDropped(id, open);
        };
        return combo;
    }
    case ControlKind::Edit: {
        auto* edit = new ModelEdit(m_surface);
        edit->setReadOnly(t.Has(style::kReadOnly));
        edit->setFrame(t.Has(style::kBorder));
        // A single-line Windows edit draws its text at the top of its box, not centred.
        edit->setAlignment((TextAlignment(t) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        edit->setMaxLength(static_cast<int>(kEditTextLimit));
        if (t.Has(style::kReadOnly)) {
            // Read-only edits show the dialog's face, as classic Windows draws them.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        return edit;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(m_surface);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(TextAlignment(t));
        // A vertically centred static is a single line; the others wrap words.
        label->setWordWrap(!t.Has(style::kVCenter));
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, m_surface);
    case ControlKind::ListView:
        return CreateListView(control);
    }
    return new QWidget(m_surface);
}

void QtDialogView::Connect(QWidget* widget, const ControlState& control) {
    const int id = control.Id();
    if (id == kNoId) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { UserClick(id); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::activated, this,
                         [this, id](int index) { UserPick(id, index); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Every change the view did not make itself (its updates block the signals):
        // typing, pasting, and text set through the accessibility interface alike.
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this, id](const QString& text) { UserType(id, FromQt(text)); });
    }
}

void QtDialogView::UserClick(int id) {
    if (!m_dialog.IsOpen()) return;
    m_dialog.GetWindow().UserClick(id);
    AfterUserAction(id);
}

void QtDialogView::UserPick(int id, int index) {
    if (!m_dialog.IsOpen()) return;
    m_dialog.GetWindow().UserPick(id, index);
    AfterUserAction(id);
}

void QtDialogView::UserType(int id, const std::string& text) {
    if (!m_dialog.IsOpen()) return;
    m_dialog.GetWindow().UserType(id, text);
    AfterUserAction(id);
}

void QtDialogView::AfterUserAction(int id) {
    // The dialog may have ended inside the handler; otherwise make sure the widget the
    // user touched shows the model's state even where the model did not change.
    if (!m_dialog.HasWindow()) return;
    const int index = m_dialog.GetWindow().IndexOf(id);
    if (index >= 0) Sync(index, change::kUserChangeable);
    if (!m_dialog.IsOpen()) close();
}

void QtDialogView::Apply(const ChangeBatch& batch) {
    // One pass: each widget is brought to its final state once. Painting waits for the
    // event loop, which merges every region this pass invalidates into one repaint of
    // what changed. (Turning updates off and on around the pass would repaint the
    // whole window each time instead.)
    const auto& controls = m_dialog.GetWindow().Controls();
    for (const auto& entry : batch.controls) {
        if (m_widgets[static_cast<std::size_t>(entry.index)] != nullptr) {
            Sync(entry.index, entry.what);
        } else if (controls[static_cast<std::size_t>(entry.index)].visible) {
            Realize(entry.index);
        }
    }
    if (batch.caption) SyncCaption();
    if (batch.icon) SyncIcon();
    if (batch.focus) FollowFocus();
}

void QtDialogView::Sync(int index, unsigned what) {
    const ControlState& c = m_dialog.GetWindow().Controls()[static_cast<std::size_t>(index)];
    QWidget* widget = m_widgets[static_cast<std::size_t>(index)];
    if (widget == nullptr) return;
    const QSignalBlocker blocker(widget);
    if ((what & change::kVisible) != 0) widget->setVisible(c.visible);
    if ((what & change::kEnabled) != 0) widget->setEnabled(c.enabled);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int before = combo->currentIndex();
        if ((what & change::kItems) != 0) {
            QStringList items;
            items.reserve(static_cast<qsizetype>(c.items.size()));
            for (const auto& item : c.items)
                items.push_back(ToQt(item));
            combo->clear();
            combo->addItems(items);
        }
        if ((what & (change::kItems | change::kSel)) != 0) combo->setCurrentIndex(c.sel);
        if (combo->currentIndex() != before) AnnounceValue(combo);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if ((what & change::kText) != 0) button->setText(ToQt(c.text));
        if ((what & change::kCheck) != 0) {
            if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                box->setCheckState(ToCheckState(c.check));
            } else {
                button->setChecked(c.check != BST_UNCHECKED);
            }
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if ((what & change::kText) != 0 && FromQt(edit->text()) != c.text) {
            edit->setText(ToQt(c.text));
            // Outputs scroll to show their beginning, as a fresh Windows edit does.
            if (edit->isReadOnly()) edit->setCursorPosition(0);
        }
        if ((what & (change::kDimmed | change::kText)) != 0) ShowDimmed(edit, c.dimmed);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if ((what & change::kText) != 0) label->setText(ToQt(c.text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if ((what & change::kText) != 0) group->setTitle(ToQt(c.text));
    } else if (c.Kind() == ControlKind::ListView) {
        SyncListView(widget, c, what);
    }
}

void QtDialogView::ShowDimmed(QLineEdit* widget, bool dimmed) {
    widget->setProperty("dimmed", dimmed);
    // Out of date: the text greyed as a disabled control's, which a screen reader hears
    // in the control's description; an empty field has nothing to grey (and the window
    // starts with them so).
    const bool greyed = dimmed && !widget->text().isEmpty();
    if (widget->property("greyed").toBool() == greyed) return;
    widget->setProperty("greyed", greyed);
    dimmed = greyed;
    QPalette palette = widget->palette();
    const QPalette normal = QApplication::palette(widget);
    palette.setColor(QPalette::Active, QPalette::Text,
                     normal.color(dimmed ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    palette.setColor(
        QPalette::Inactive, QPalette::Text,
        normal.color(dimmed ? QPalette::Disabled : QPalette::Inactive, QPalette::Text));
    widget->setPalette(palette);
    widget->setAccessibleDescription(dimmed ? ToQt(std::string(Tr("out of date"))) : QString());
}

void QtDialogView::SyncCaption() {
    setWindowTitle(ToQt(m_dialog.GetWindow().Caption()));
}

void QtDialogView::SyncIcon() {
    const int id = m_dialog.GetWindow().IconId();
    if (id != 0 && m_resources.icon) setWindowIcon(m_resources.icon(id));
}

QtDialogView* QtDialogView::ViewWith(int id) {
    if (m_dialog.HasWindow() && m_dialog.GetWindow().Exists(id)) return this;
    for (QtDialogView* owned : m_owned) {
        if (owned->m_dialog.IsOpen() && owned->m_dialog.GetWindow().Exists(id)) return owned;
    }
    return nullptr;
}

QWidget* QtDialogView::WidgetOf(int id) {
    if (!m_dialog.HasWindow()) return nullptr;
    const int index = m_dialog.GetWindow().IndexOf(id);
    return index >= 0 ? Realize(index) : nullptr;
}

QRect FitToWorkArea(QSize client, const QRect& area, const QMargins& frame) {
    return ToQRect(
        PlaceInWorkArea({client.width(), client.height()}, ToPlace(area), ToPlace(frame)).client);
}

void QtDialogView::ShowCentred() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The window manager's frame is known only once a window has been shown; until
        // then assume a title bar and a thin border.
        QMargins frame = m_frame;
        if (frame.isNull()) {
            const int border = 4;
            frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                             border, border);
        }
        const QSize full = m_surface->size() + QSize(0, MenuBarHeight());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const Placement placed =
            PlaceInWorkArea({full.width(), full.height()}, ToPlace(screen->availableGeometry()),
                            ToPlace(frame), {bar, bar});
        if (!placed.scrollX && !placed.scrollY) {
            setFixedSize(full);
        } else {
            // Too small a screen: the window takes the work area, the dialog scrolls.
            setMinimumSize(std::min(full.width(), 160), std::min(full.height(), 120));
            setMaximumSize(full.width() + (placed.scrollY ? bar : 0),
                           full.height() + (placed.scrollX ? bar : 0));
        }
        setGeometry(ToQRect(placed.client));
    }
    show();
    m_frame = QMargins(geometry().left() - frameGeometry().left(),
                       geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom());
    if (QWidget* focus = WidgetOf(m_dialog.GetWindow().Focus())) focus->setFocus();
}

void QtDialogView::closeEvent(QCloseEvent* event) {
    // The close box is the window's close command; the dialog decides whether it ends.
    if (m_dialog.IsOpen()) m_dialog.UserClose();
    if (m_dialog.IsOpen()) {
        event->ignore();
    } else {
        event->accept();
        if (m_ended) m_ended();
    }
}

void QtDialogView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (parentWidget() == nullptr || !m_dialog.HasWindow()) return;
    const DialogTemplate& tmpl = m_dialog.GetWindow().Template();
    const int extra = std::max(0, width() - m_units.X(tmpl.w));
    m_surface->setFixedSize(m_units.X(tmpl.w) + extra, m_units.Y(tmpl.h));
    const auto& controls = m_dialog.GetWindow().Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& t = *controls[i].tmpl;
        if (t.kind != ControlKind::ListView || m_widgets[i] == nullptr) continue;
        const QRect placed = m_units.Rect(t.x, t.y, t.w, t.h);
        m_widgets[i]->setGeometry(placed.adjusted(0, 0, extra, 0));
    }
}

void QtDialogView::paintEvent(QPaintEvent* event) {
    m_dialog.Paint();
    QWidget::paintEvent(event);
}

void QtModalHost::RunModalLoop(CDialog& dialog) {
    QtDialogView view(dialog, m_resources);
    QEventLoop loop;
    view.SetEndedHandler([&loop] { loop.quit(); });
    // A window that closes as soon as it is shown waits for no message box: what it
    // would say goes to standard error.
    if (m_closeAfterShow) {
        view.SetMessageSink([](std::string_view text) {
            std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
        });
    }
    view.ShowCentred();
    if (m_afterShow) QTimer::singleShot(0, &view, [this, &view] { m_afterShow(view); });
    if (m_closeAfterShow) QTimer::singleShot(0, &view, [&view] { view.close(); });
    if (dialog.IsOpen()) loop.exec();
}

} // namespace dk::qt
