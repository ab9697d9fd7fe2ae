// What the user does with the keyboard, the wheel and the command menu on the Qt
// window, in the kit's terms: the view translates, the kit decides, and the real
// focus follows the model's.
#include "Placement.h"
#include "QtView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace dk::qt {

Shortcut KeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    unsigned mods = 0;
    if ((held & Qt::ShiftModifier) != 0) mods |= mod::kShift;
    // Qt reports the Command key of a Mac keyboard as Control.
    if ((held & Qt::ControlModifier) != 0) mods |= mod::kCtrl;
    if ((held & Qt::AltModifier) != 0) mods |= mod::kAlt;
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return {static_cast<std::uint32_t>(k), mods};
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return {static_cast<std::uint32_t>(k), mods};
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
        return {static_cast<std::uint32_t>(0x70 + (k - Qt::Key_F1)), mods};
    }
    switch (k) {
    case Qt::Key_Tab:
        return {VK_TAB, mods};
    case Qt::Key_Backtab: // Shift+Tab, as X11 reports it
        return {VK_TAB, mods | mod::kShift};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {VK_RETURN, mods};
    case Qt::Key_Escape:
        return {VK_ESCAPE, mods};
    case Qt::Key_Space:
        return {VK_SPACE, mods};
    case Qt::Key_Left:
        return {VK_LEFT, mods};
    case Qt::Key_Right:
        return {VK_RIGHT, mods};
    case Qt::Key_Up:
        return {VK_UP, mods};
    case Qt::Key_Down:
        return {VK_DOWN, mods};
    case Qt::Key_Insert:
        return {VK_INSERT, mods};
    case Qt::Key_Delete:
        return {VK_DELETE, mods};
    case Qt::Key_Menu:
        return {VK_APPS, mods};
    case Qt::Key_Home:
        return {VK_HOME, mods};
    case Qt::Key_End:
        return {VK_END, mods};
    default:
        return {0, mods};
    }
}

void QtDialogView::FollowFocus() {
    const Window& model = m_dialog.GetWindow();
    QWidget* focus = WidgetOf(model.Focus());
    if (focus == nullptr) return;
    if (focus != QApplication::focusWidget()) focus->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        const TextRange sel = model.EditSelection(model.Focus());
        const QSignalBlocker blocker(edit);
        edit->setSelection(sel.start, sel.end - sel.start);
    }
    // On a screen too small for the dialog, the control the focus reaches scrolls into view.
    m_scroll->ensureWidgetVisible(focus);
}

void QtDialogView::SetClipboardText(std::string_view utf8) {
    QGuiApplication::clipboard()->setText(ToQt(std::string(utf8)));
}

namespace {
// Where each window beside the dialog stood when it last closed, by its template.
QHash<int, QRect>& SideWindowPlaces() {
    static QHash<int, QRect> places;
    return places;
}
} // namespace

void QtDialogView::ShowDialog(CDialog& dialog) {
    if (!m_dialog.IsOpen() || !dialog.IsOpen()) return;
    const auto shown =
        std::find_if(m_owned.begin(), m_owned.end(),
                     [&dialog](const QtDialogView* v) { return &v->m_dialog == &dialog; });
    QtDialogView* view = shown != m_owned.end() ? *shown : nullptr;
    if (view == nullptr) {
        view = new QtDialogView(dialog, m_resources, this);
        m_owned.push_back(view);
        CDialog* ended = &dialog;
        view->SetEndedHandler([this, view, ended] {
            // Where it stood and how large it was, for the next time it opens.
            SideWindowPlaces()[ended->Template().id] = view->geometry();
            // Closed: the view goes once its close has been handled, then the window.
            std::erase(m_owned, view);
            view->deleteLater();
            QTimer::singleShot(0, this, [ended] {
                if (!ended->IsOpen()) ended->DestroyWindow();
            });
        });
        // Beside the dialog where the screen has room, else over its side with the most;
        // it may be made wider, never smaller than its template.
        view->setMinimumSize(view->m_surface->size());
        view->setMaximumSize(QWIDGETSIZE_MAX, view->m_surface->height());
        view->resize(view->m_surface->size());
        const auto kept = SideWindowPlaces().find(dialog.Template().id);
        if (kept != SideWindowPlaces().end()) {
            // Where the user left it, this session.
            view->setGeometry(*kept);
        } else if (const QScreen* screen = this->screen()) {
            const auto place = [](const QRect& r) {
                return PlaceRect{r.x(), r.y(), r.width(), r.height()};
            };
            // Its frame is not known before it shows: the dialog's frame stands for it.
            const QRect outer = frameGeometry();
            const QSize decoration = outer.size() - geometry().size();
            const QSize size = view->size() + decoration;
            // The dialog's results (its read-only fields) stay in view where they can.
            std::vector<PlaceRect> results;
            const auto& controls = m_dialog.GetWindow().Controls();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const ControlState& c = controls[i];
                QWidget* widget = m_widgets[i];
                if (widget == nullptr || !c.visible || c.Kind() != ControlKind::Edit ||
                    !c.tmpl->Has(style::kReadOnly)) {
                    continue;
                }
                results.push_back(place(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())));
            }
            // Never over a window beside the dialog already.
            std::vector<PlaceRect> others;
            for (const QtDialogView* other : m_owned) {
                if (other != view && other->isVisible())
                    others.push_back(place(other->frameGeometry()));
            }
            const PlaceRect placed =
                PlaceBeside(place(outer), {size.width(), size.height()},
                            place(screen->availableGeometry()), results, others);
            view->move(placed.x, placed.y);
        }
    }
    view->show();
    view->raise();
    view->activateWindow();
    if (QWidget* focus = view->WidgetOf(dialog.GetWindow().Focus())) focus->setFocus();
}

QMenu* QtDialogView::CommandMenu() {
    if (m_menu != nullptr) return m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("commands"));
    // The kit has the menu's keys; the mouse moves and picks in it through the kit too.
    m_menu->installEventFilter(this);
    const auto indexOf = [this](QAction* action) {
        return static_cast<int>(m_menu->actions().indexOf(action));
    };
    QObject::connect(m_menu, &QMenu::hovered, this, [this, indexOf](QAction* action) {
        if (m_dialog.Menu().IsOpen()) m_dialog.MenuPoint(indexOf(action));
    });
    QObject::connect(m_menu, &QMenu::triggered, this, [this, indexOf](QAction* action) {
        FinishMenu(m_dialog.MenuClick(indexOf(action)));
    });
    // Closed by a click elsewhere: the kit's menu closes too, once a pick the hiding
    // comes before has been taken.
    QObject::connect(m_menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!m_menu->isVisible()) m_dialog.CloseMenu();
        });
    });
    return m_menu;
}

void QtDialogView::CreateMenuBar() {
    const std::vector<ShownMenu> menus = MenuBarOf(m_dialog);
    if (menus.empty() || &m_dialog.CommandHost() != &m_dialog) return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menubar"));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* menu = m_menuBar->addMenu(ToQt(menus[i].title));
        // Filled each time it opens, with what is enabled then (start-up makes none).
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu, i] { FillMenu(menu, i); });
    }
    layout()->setMenuBar(m_menuBar);
    // The height the layout gives the bar over the surface's width (it may wrap),
    // measured once: laying the bar out costs as much as making it.
    m_menuBarHeight = m_menuBar->heightForWidth(m_surface->width());
    setFixedSize(m_surface->size() + QSize(0, m_menuBarHeight));
}

int QtDialogView::MenuBarHeight() const {
    return m_menuBar != nullptr ? m_menuBarHeight : 0;
}

void QtDialogView::FillMenu(QMenu* menu, std::size_t index) {
    const std::vector<ShownMenu> menus = MenuBarOf(m_dialog);
    menu->clear();
    if (index >= menus.size()) return;
    for (const CommandMenu::Item& item : menus[index].items) {
        if (item.id == kMenuSeparator) {
            menu->addSeparator();
            continue;
        }
        // The shortcut shows after a tab; the kit runs it from the keyboard.
        QString text = ToQt(item.label);
        if (!item.shortcut.empty()) text += QLatin1Char('\t') + ToQt(item.shortcut);
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        action->setEnabled(item.enabled);
        QObject::connect(action, &QAction::triggered, this, [this, id = item.id] {
            if (!m_dialog.IsOpen()) return;
            m_dialog.RunCommand(id);
            AfterUserAction(kNoId);
        });
    }
}

void QtDialogView::ShowCommandMenu(const QPoint& globalPos) {
    const dk::CommandMenu& kit = m_dialog.Menu();
    if (!m_dialog.IsOpen() || !kit.IsOpen()) {
        // Nothing shows it: the kit's menu does not stay open, taking keys unseen.
        m_dialog.CloseMenu();
        return;
    }
    QMenu* menu = CommandMenu();
    menu->clear();
    for (const dk::CommandMenu::Item& item : kit.Items()) {
        // Menus show the shortcut after a tab.
        QString text = ToQt(item.label);
        if (!item.shortcut.empty()) text += QLatin1Char('\t') + ToQt(item.shortcut);
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    menu->popup(globalPos);
    ShowMenuHighlight();
}

void QtDialogView::ShowMenuHighlight() {
    const int at = m_dialog.Menu().Highlighted();
    const QList<QAction*> actions = m_menu->actions();
    m_menu->setActiveAction(at >= 0 && at < actions.size() ? actions[at] : nullptr);
}

void QtDialogView::FinishMenu(dk::CommandMenu::Result result) {
    switch (result.outcome) {
    case dk::CommandMenu::Outcome::Ignored:
        return;
    case dk::CommandMenu::Outcome::Moved:
        ShowMenuHighlight();
        return;
    case dk::CommandMenu::Outcome::Closed:
        m_menu->hide();
        return;
    case dk::CommandMenu::Outcome::Chosen:
        // The menu goes first: the command may open a window of its own.
        m_menu->hide();
        if (m_dialog.IsOpen()) m_dialog.CommandHost().RunCommand(result.command);
        return;
    }
}

bool QtDialogView::TriggerMenuCommand(int id) {
    m_dialog.OpenMenu(dk::CommandMenu::Start::None);
    ShowCommandMenu(mapToGlobal(rect().center()));
    const auto& items = m_dialog.Menu().Items();
    const auto at = std::find_if(items.begin(), items.end(),
                                 [id](const dk::CommandMenu::Item& item) { return item.id == id; });
    if (m_menu == nullptr || at == items.end() || !at->enabled) {
        if (m_menu != nullptr) m_menu->hide();
        m_dialog.CloseMenu();
        return false;
    }
    m_menu->actions().at(static_cast<int>(at - items.begin()))->trigger();
    return true;
}

void QtDialogView::contextMenuEvent(QContextMenuEvent* event) {
    // From the mouse, nothing is highlighted; from the keyboard, the first item.
    m_dialog.OpenMenu(event->reason() == QContextMenuEvent::Mouse ? dk::CommandMenu::Start::None
                                                                  : dk::CommandMenu::Start::First);
    ShowCommandMenu(event->globalPos());
}

void QtDialogView::AnnounceValue(QWidget* widget) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(widget, widget->property("currentText"));
    QAccessible::updateAccessibility(&event);
}

void QtDialogView::ReportFocus() {
    Window& model = m_dialog.GetWindow();
    QWidget* focus = QApplication::focusWidget();
    const auto at = std::find(m_widgets.begin(), m_widgets.end(), focus);
    if (focus == nullptr || at == m_widgets.end()) return;
    const int id = model.Controls()[static_cast<std::size_t>(at - m_widgets.begin())].Id();
    model.SetFocus(id);
    if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) {
        const int start = edit->selectionStart();
        const int caret = edit->cursorPosition();
        // The caret stands at the selection's end, whichever way it was made.
        const TextRange range = start < 0 ? TextRange{caret, caret}
                                : caret == start
                                    ? TextRange{start + edit->selectionLength(), start}
                                    : TextRange{start, start + edit->selectionLength()};
        model.SetEditSelection(id, range);
    }
}

void QtDialogView::FocusLeft(QWidget* old, QWidget* now) {
    if (!m_dialog.IsOpen() || old == nullptr || qobject_cast<QLineEdit*>(old) == nullptr) return;
    const auto left = std::find(m_widgets.begin(), m_widgets.end(), old);
    if (left == m_widgets.end()) return;
    const auto& controls = m_dialog.GetWindow().Controls();
    const int id = controls[static_cast<std::size_t>(left - m_widgets.begin())].Id();
    const auto to = std::find(m_widgets.begin(), m_widgets.end(), now);
    const int toId = now != nullptr && to != m_widgets.end()
                         ? controls[static_cast<std::size_t>(to - m_widgets.begin())].Id()
                         : kNoId;
    if (m_dialog.UserFocusLeft(id, toId)) AfterUserAction(id);
}

bool QtDialogView::KeyPress(const QKeyEvent& key) {
    if (!m_dialog.IsOpen()) return false;
    const Shortcut press = KeyOf(key);
    if (m_dialog.Menu().IsOpen()) {
        if (m_menu != nullptr && m_menu->isVisible()) {
            // Every key is the open menu's, a modifier alone too.
            if (press.vk != 0) FinishMenu(m_dialog.MenuKey(press.vk, press.mods));
            return true;
        }
        m_dialog.CloseMenu(); // closed on the screen already
    }
    if (press.vk == 0) return false;
    ReportFocus();
    const KeyOutcome outcome = m_dialog.KeyDown(press.vk, press.mods);
    if (!m_dialog.HasWindow()) return true;
    if (!m_dialog.IsOpen()) {
        close();
        return true;
    }
    if (outcome == KeyOutcome::ShowMenu) {
        QWidget* at = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
        ShowCommandMenu(at->mapToGlobal(at->rect().center()));
    }
    return outcome != KeyOutcome::Native;
}

bool QtDialogView::Wheel(QObject* watched, const QWheelEvent& wheel) {
    const auto at = std::find(m_widgets.begin(), m_widgets.end(), watched);
    if (at == m_widgets.end() || !m_dialog.IsOpen()) return false;
    ReportFocus();
    Window& model = m_dialog.GetWindow();
    const int id = model.Controls()[static_cast<std::size_t>(at - m_widgets.begin())].Id();
    // Qt counts eighths of a degree, 120 a notch, upwards.
    const Window::WheelOutcome outcome = model.UserWheelDelta(id, -wheel.angleDelta().y());
    if (outcome.taken && outcome.notches != 0) AfterUserAction(id);
    return outcome.taken;
}

bool QtDialogView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (KeyPress(*static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::Wheel:
        if (qobject_cast<QComboBox*>(watched) != nullptr &&
            Wheel(watched, *static_cast<QWheelEvent*>(event))) {
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dk::qt
