// Documents on the Qt desktop: the system's file dialogs, files written whole
// (QSaveFile writes a new file and renames it over the old one), message boxes, and
// a document dropped on the window.
#include "QtView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

namespace dk::qt {

namespace {
// A document is small; anything larger is not one.
constexpr qint64 kMaxDocumentBytes = 1 << 20;

QString Filter(const FileKind& kind) {
    return ToQt(std::string(kind.name)) + QStringLiteral(" (*") +
           ToQt(std::string(kind.extension)) + QStringLiteral(")");
}
} // namespace

std::optional<std::string> QtDialogView::PickFile(bool save, const FileKind& kind,
                                                  const std::string& suggestedName) {
    if (m_pickedFile) {
        std::optional<std::string> picked = std::move(m_pickedFile);
        m_pickedFile.reset();
        return picked;
    }
    const QString path =
        save ? QFileDialog::getSaveFileName(this, QString(), ToQt(suggestedName), Filter(kind))
             : QFileDialog::getOpenFileName(this, QString(), QString(), Filter(kind));
    if (path.isEmpty()) return std::nullopt;
    return FromQt(path);
}

void QtDialogView::OpenFile(const FileKind& kind,
                            std::function<void(const std::string& bytes)> then) {
    const std::optional<std::string> path = PickFile(false, kind, {});
    if (!path) return;
    QFile file(ToQt(*path));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(*path + ": cannot be opened");
        return;
    }
    const QByteArray bytes = file.read(kMaxDocumentBytes + 1);
    if (bytes.size() > kMaxDocumentBytes) {
        ShowMessage(*path + ": not a " + std::string(kind.name) + " (larger than 1 MiB)");
        return;
    }
    then(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void QtDialogView::SaveFile(const FileKind& kind, const std::string& suggestedName,
                            const std::string& bytes) {
    std::optional<std::string> path = PickFile(true, kind, suggestedName);
    if (!path) return;
    QSaveFile file(ToQt(*path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        ShowMessage(*path + ": cannot be written");
    }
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
    m_pickedFile = path;
    const bool ran = m_dialog.RunCommand(commandId);
    m_pickedFile.reset();
    return ran;
}

void QtDialogView::SetDropCommand(int commandId, std::string_view extension) {
    m_dropCommand = commandId;
    m_dropExtension = ToQt(std::string(extension));
    setAcceptDrops(commandId != 0);
}

QString QtDialogView::DroppedFile(const QDropEvent& event) const {
    const QMimeData* data = event.mimeData();
    if (m_dropCommand == 0 || data == nullptr || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(m_dropExtension, Qt::CaseInsensitive)) {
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
