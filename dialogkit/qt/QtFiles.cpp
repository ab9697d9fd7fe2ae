// Documents on the Qt desktop: the system's file dialogs (the kit reads and writes
// the files), message boxes, and a document dropped on the window.
#include "Files.h"
#include "Language.h"
#include "QtView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace dk::qt {

namespace {
// A kind named "Text" with extension ".txt" gives "Text (*.txt)". Only the star is added, so the
// extension must bring its own dot.
QString Filter(const FileKind& kind) {
    return ToQt(std::string(kind.name)) + QStringLiteral(" (*") +
           ToQt(std::string(kind.extension)) + QStringLiteral(")");
}
} // namespace

// Blocks until the user answers. The suggested name is used for saving only; the open dialog
// starts without one.
std::optional<std::string> QtDialogView::AskForPath(bool save, const FileKind& kind,
                                                    const std::string& suggestedName) {
    const QString path =
        save ? QFileDialog::getSaveFileName(this, QString(), ToQt(suggestedName), Filter(kind))
             : QFileDialog::getOpenFileName(this, QString(), QString(), Filter(kind));
    // Qt returns an empty path when the user cancels.
    if (path.isEmpty()) return std::nullopt;
    return FromQt(path);
}

// A handler in m_messages takes the place of the box, so nothing modal waits for the user then.
void QtDialogView::ShowMessage(std::string_view text) {
    if (m_messages) {
        m_messages(text);
        return;
    }
    QMessageBox::warning(this, windowTitle(), ToQt(std::string(text)));
}

// The handler gets the text alone, with no sign whether it was a warning or information.
void QtDialogView::ShowInformation(std::string_view text) {
    if (m_messages) {
        m_messages(text);
        return;
    }
    QMessageBox::information(this, windowTitle(), ToQt(std::string(text)));
}

// Runs its own event loop in exec() and returns only with an answer.
CloseAnswer QtDialogView::AskUserBeforeClose(std::string_view question) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), ToQt(std::string(question)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    // The buttons speak the program's language, whatever Qt's own catalogues hold.
    box.button(QMessageBox::Save)->setText(ToQt(std::string(TrC("close question", "&Save"))));
    box.button(QMessageBox::Discard)
        ->setText(ToQt(std::string(TrC("close question", "Do&n't save"))));
    box.button(QMessageBox::Cancel)->setText(ToQt(std::string(TrC("close question", "Cancel"))));
    // Enter on the freshly opened box therefore saves.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return CloseAnswer::Save;
    case QMessageBox::Discard:
        return CloseAnswer::Discard;
    // Escape or closing the box counts as Cancel too, so nothing is discarded without a plain
    // choice.
    default:
        return CloseAnswer::Cancel;
    }
}

// The window follows the model: it closes only if the answer has left the dialog no longer open.
void QtDialogView::AfterCloseAnswer() {
    if (!m_dialog.IsOpen()) close();
}

bool QtDialogView::RunCommandWithFile(int commandId, const std::string& path) {
    return m_dialog.RunCommandWithFile(commandId, path);
}

// Gives one entry for each dropped URL, in order, so an unusable one still counts in what the kit
// judges. Without data the list is empty.
std::vector<std::string> QtDialogView::DroppedFiles(const QDropEvent& event) {
    std::vector<std::string> names;
    const QMimeData* data = event.mimeData();
    if (data == nullptr) return names;
    // A file that is not on this machine has no path to open: it stands as a name the
    // kit refuses.
    for (const QUrl& url : data->urls())
        names.push_back(url.isLocalFile() ? FromQt(url.toLocalFile()) : std::string());
    return names;
}

// Without acceptance here Qt sends no drop event to the window, and the pointer shows that the
// drop is refused.
void QtDialogView::dragEnterEvent(QDragEnterEvent* event) {
    if (m_dialog.IsOpen() && m_dialog.AcceptsDrop(DroppedFiles(*event))) {
        event->acceptProposedAction();
    }
}

void QtDialogView::dropEvent(QDropEvent* event) {
    if (!m_dialog.IsOpen()) return;
    // Accepted only if the kit took the files; otherwise the source of the drag learns that
    // nothing was done.
    if (m_dialog.UserDrop(DroppedFiles(*event))) event->acceptProposedAction();
}

} // namespace dk::qt
