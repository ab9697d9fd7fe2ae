// The passive Qt view of a dialog: one real widget per control of the
// template, placed at its dialog-unit rectangle, kept in step with the kit's
// control model. It holds no state of its own: user input on a widget becomes
// the kit's user action, and the model tells the view what to redraw.
#pragma once

#include "Dialog.h"
#include "Files.h"

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QWheelEvent;

namespace dk::qt {

// Converts dialog units to pixels with the template font's base units.
struct DialogUnits {
    int baseX = 6;  // average character width in pixels
    int baseY = 13; // character height in pixels

    [[nodiscard]] int X(int du) const { return du * baseX / 4; }
    [[nodiscard]] int Y(int du) const { return du * baseY / 8; }
    [[nodiscard]] QRect Rect(int x, int y, int w, int h) const {
        return {X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y)};
    }
    // Base units of an 8-point sans font at 96 DPI, scaled to the screen's DPI.
    static DialogUnits ForDpi(double dpi);
};

// Where a window with this client size goes in a screen's work area, given the
// window frame's margins: the client size shrinks to what the work area holds, the
// frame is centred and never starts above or left of the work area.
[[nodiscard]] QRect FitToWorkArea(QSize client, const QRect& area, const QMargins& frame);

// The kit's texts are UTF-8; Qt's are UTF-16.
[[nodiscard]] QString ToQt(const std::string& s);
[[nodiscard]] std::string FromQt(const QString& s);

// The font the template asks for, or a metric-compatible one where it is missing.
[[nodiscard]] QFont TemplateFont(const DialogTemplate& tmpl);

// What the program gives the view beyond the template.
struct ViewResources {
    // Picture of an icon resource; a null icon where the program carries none.
    std::function<QIcon(int resourceId)> icon;
    // Name a screen reader speaks for a control; "" to speak the control's own text.
    std::function<std::string(int id)> accessibleName;
};

// The kit's key for a Qt key event, or a key of 0 for one the kit has no name for
// (QtInput.cpp).
[[nodiscard]] Shortcut KeyOf(const QKeyEvent& key);

class QtDialogView : public QWidget, public WindowObserver, public DesktopShell {
  public:
    // A view of a modeless dialog has the view of its owner as owner: a window of its
    // own, kept in front of the owner's and closed with it.
    QtDialogView(CDialog& dialog, ViewResources resources, QtDialogView* owner = nullptr);
    ~QtDialogView() override;
    QtDialogView(const QtDialogView&) = delete;
    QtDialogView& operator=(const QtDialogView&) = delete;

    // The widget of the control with this identifier, or null when there is no such
    // control. A control hidden since the start gets its widget here or when first shown.
    [[nodiscard]] QWidget* WidgetOf(int id);
    [[nodiscard]] const DialogUnits& Units() const { return m_units; }
    // Centres the window in the work area of its screen and shows it; on a screen
    // too small for the dialog the window takes the work area and scrolls.
    void ShowCentred();
    // The scroll area that holds the dialog's surface (all controls stand on it).
    [[nodiscard]] QScrollArea* ScrollArea() const { return m_scroll; }
    // Called once the dialog has ended and the window has closed.
    void SetEndedHandler(std::function<void()> handler) { m_ended = std::move(handler); }

    void Apply(const ChangeBatch& batch) override;
    void SetClipboardText(std::string_view utf8) override;
    void ShowDialog(CDialog& dialog) override;
    void ShowMessage(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    [[nodiscard]] bool HasPrinter() const override { return true; }
    [[nodiscard]] bool PaperIsLetter() const override;
    void PrintDocument(const Document& document) override;
    // The next page printed goes to this PDF file instead of the print dialog.
    void SetNextPrintFile(std::optional<std::string> path) { m_printTo = std::move(path); }
    // Runs a command as if the user had picked path in the file dialog it opens: a file
    // dropped on the window, a file named on the command line, the scripted driver.
    bool RunCommandWithFile(int commandId, const std::string& path);
    // Where messages go instead of a message box (the scripted driver reads them).
    void SetMessageSink(std::function<void(std::string_view)> sink) {
        m_messages = std::move(sink);
    }
    // The views of the modeless dialogs this view's dialog owns, while they are open.
    [[nodiscard]] const std::vector<QtDialogView*>& OwnedViews() const { return m_owned; }
    // The view (this or an owned one) whose dialog has a control with this identifier.
    [[nodiscard]] QtDialogView* ViewWith(int id);
    [[nodiscard]] CDialog& Dialog() const { return m_dialog; }

    // The kit's open command menu (Shift+F10, the Menu key, a right click) as a menu at
    // a point of the screen.
    void ShowCommandMenu(const QPoint& globalPos);
    // Opens the command menu and triggers the item of command id, as a user picks it.
    // False when the menu has no such item or it is disabled.
    bool TriggerMenuCommand(int id);
    // The user acts on the control with this identifier, from any source (a widget's
    // signal, an accessibility action): the kit's user action, then the widget is
    // brought back to the model's state.
    void UserClick(int id);
    void UserPick(int id, int index);
    void UserType(int id, const std::string& text);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A window beside the dialog may be made larger: its lists widen with it.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* CreateWidget(const ControlState& control);
    // A list view's columns and rows (QtList.cpp).
    QWidget* CreateListView(const ControlState& control);
    void SyncListView(QWidget* widget, const ControlState& control, unsigned what);
    QWidget* Realize(int index);
    void Connect(QWidget* widget, const ControlState& control);
    void Sync(int index, unsigned what);
    void SyncCaption();
    static void ShowDimmed(QLineEdit* widget, bool dimmed);
    void SyncIcon();
    void AfterUserAction(int id);
    // The model learns where the real focus is, and an edit's selection, before a key
    // or the wheel: a mouse click may have moved them.
    void ReportFocus();
    // The real focus moved from widget old to now (either may be none of the dialog's).
    void FocusLeft(QWidget* old, QWidget* now);
    // Every key goes to the kit first; false when it is the focused control's own.
    bool KeyPress(const QKeyEvent& key);
    bool Wheel(QObject* watched, const QWheelEvent& wheel);
    // The real focus goes where the kit put it; an edit gets the model's selection.
    void FollowFocus();
    QMenu* CommandMenu();
    // The menu bar of a dialog that has one (its own commands' description): above
    // the dialog's surface, its menus filled anew each time one opens (QtInput.cpp).
    void CreateMenuBar();
    void FillMenu(QMenu* menu, std::size_t index);
    // The height the menu bar adds above the surface (0 without one).
    [[nodiscard]] int MenuBarHeight() const;
    // The menu shows the kit's highlighted item; a key or a pick in it as the kit took it.
    void ShowMenuHighlight();
    void FinishMenu(dk::CommandMenu::Result result);
    // The system's file dialog (QtFiles.cpp).
    CloseAnswer AskUserBeforeClose(std::string_view question) override;
    void AfterCloseAnswer() override;
    std::optional<std::string> AskForPath(bool save, const FileKind& kind,
                                          const std::string& suggestedName) override;
    // The files of a drop, by path.
    [[nodiscard]] static std::vector<std::string> DroppedFiles(const QDropEvent& event);
    // Tells a screen reader that a list shows another entry.
    static void AnnounceValue(QWidget* widget);

    CDialog& m_dialog;
    ViewResources m_resources;
    DialogUnits m_units;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_surface = nullptr;    // the dialog's client area at the template's size
    QMargins m_frame;                // the window manager's frame, once known
    std::vector<QWidget*> m_widgets; // by index in creation order; null until first shown
    std::function<void()> m_ended;
    QMenu* m_menu = nullptr;       // the command menu, made when first opened
    QMenuBar* m_menuBar = nullptr; // the dialog's menu bar, where it has one
    int m_menuBarHeight = 0;
    QMetaObject::Connection m_focusWatch; // the application's focus changes, while the view lives
    std::vector<QtDialogView*> m_owned;   // views of owned modeless dialogs, made when shown
    std::optional<std::string> m_printTo; // the next page goes to this PDF
    std::function<void(std::string_view)> m_messages;
};

// Runs a dialog's modal loop on a real window until the dialog ends.
class QtModalHost : public ModalHost {
  public:
    explicit QtModalHost(ViewResources resources) : m_resources(std::move(resources)) {}
    void RunModalLoop(CDialog& dialog) override;
    // Closes the window as soon as it has been shown (start-up measurements).
    void SetCloseAfterShow(bool close) { m_closeAfterShow = close; }
    // Runs once the window is shown (a document named on the command line).
    void SetAfterShow(std::function<void(QtDialogView&)> action) {
        m_afterShow = std::move(action);
    }

  private:
    ViewResources m_resources;
    bool m_closeAfterShow = false;
    std::function<void(QtDialogView&)> m_afterShow;
};

} // namespace dk::qt
