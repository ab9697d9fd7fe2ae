// Documents on the Qt desktop: the system's file dialogs (the kit reads and writes
// the files), message boxes, and a document dropped on the window.
#include "Files.h"
#include "QtView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace dk::qt {

namespace {
QString Filter(const FileKind& kind) {
    return ToQt(std::string(kind.name)) + QStringLiteral(" (*") +
           ToQt(std::string(kind.extension)) + QStringLiteral(")");
}
} // namespace

std::optional<std::string> QtDialogView::AskForPath(bool save, const FileKind& kind,
                                                    const std::string& suggestedName) {
    const QString path =
        save ? QFileDialog::getSaveFileName(this, QString(), ToQt(suggestedName), Filter(kind))
             : QFileDialog::getOpenFileName(this, QString(), QString(), Filter(kind));
    if (path.isEmpty()) return std::nullopt;
    return FromQt(path);
}

void QtDialogView::ShowMessage(std::string_view text) {
    if (m_messages) {
        m_messages(text);
        return;
    }
    QMessageBox::warning(this, windowTitle(), ToQt(std::string(text)));
}

bool QtDialogView::RunCommandWithFile(int commandId, const std::string& path) {
    if (!m_dialog.IsCommandEnabled(commandId)) return false;
    SetNextFile(path);
    const bool ran = m_dialog.RunCommand(commandId);
    SetNextFile(std::nullopt);
    return ran;
}

void QtDialogView::SetDropCommand(int commandId, std::string_view extension) {
    m_dropCommand = commandId;
    m_dropExtension = std::string(extension);
    setAcceptDrops(commandId != 0);
}

QString QtDialogView::DroppedFile(const QDropEvent& event) const {
    const QMimeData* data = event.mimeData();
    if (m_dropCommand == 0 || data == nullptr || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || !IsDocumentName(FromQt(url.toLocalFile()), m_dropExtension)) {
        return {};
    }
    return url.toLocalFile();
}

void QtDialogView::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(*event).isEmpty()) event->acceptProposedAction();
}

void QtDialogView::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(*event);
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    RunCommandWithFile(m_dropCommand, FromQt(path));
}

} // namespace dk::qt
