// A page printed on the Qt desktop: the system's print dialog (which also saves a
// PDF), or a PDF file straight away; one drawing function for both, text as text.
#include "QtView.h"

#include "Files.h"
#include "Language.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace dk::qt {

namespace {

QPageSize PageSizeOf(const Page& page) {
    return QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

Qt::Alignment AlignmentOf(PageAlign align) {
    switch (align) {
    case PageAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case PageAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case PageAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Draws the page with its top left corner at the painter's origin; dots: device
// units per millimetre.
void DrawPage(QPainter& painter, const Page& page, double dots) {
    auto rect = [dots](double x, double y, double w, double h) {
        return QRectF(x * dots, y * dots, w * dots, h * dots);
    };
    for (const PageBox& box : page.boxes)
        painter.fillRect(rect(box.x, box.y, box.w, box.h), QColor::fromRgb(box.rgb));
    for (const PageRule& rule : page.rules) {
        painter.setPen(QPen(Qt::black, rule.width * dots));
        painter.drawLine(QPointF(rule.x1 * dots, rule.y1 * dots),
                         QPointF(rule.x2 * dots, rule.y2 * dots));
    }
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    for (const PageText& text : page.texts) {
        font.setPointSizeF(text.points);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.drawText(rect(text.x, text.y, text.w, text.h), AlignmentOf(text.align),
                         ToQt(text.text));
    }
}

} // namespace

bool QtDialogView::PaperIsLetter() const {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
}

void QtDialogView::PrintDocument(const Document& document) {
    if (document.pages.empty()) return;
    const Page& first = document.pages.front();
    // Each page on a sheet of its own size, drawn in the device's dots.
    const auto drawAll = [&document](QPainter& painter, QPagedPaintDevice& device, double dots) {
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0) {
                device.setPageSize(PageSizeOf(document.pages[i]));
                device.newPage();
            }
            DrawPage(painter, document.pages[i], dots);
        }
    };
    if (m_printTo) {
        const std::string path = *m_printTo;
        m_printTo.reset();
        // The PDF is made in memory and saved as a document is: the file's rules and
        // messages are the plans'.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setPageSize(PageSizeOf(first));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(1200);
            writer.setCreator(windowTitle());
            writer.setTitle(ToQt(document.title));
            QPainter painter;
            if (!painter.begin(&writer)) {
                ShowMessage(Tr("The page could not be printed."));
                return;
            }
            drawAll(painter, writer, writer.resolution() / 25.4);
        }
        const QByteArray& bytes = pdf.data();
        const std::string error = WriteDocument(
            path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!error.empty()) ShowMessage(error);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PageSizeOf(first));
    printer.setFullPage(true);
    // The print dialog names a PDF after the document.
    printer.setDocName(ToQt(document.fileName.empty() ? document.title : document.fileName));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(Tr("The page could not be printed."));
        return;
    }
    drawAll(painter, printer, printer.resolution() / 25.4);
}

} // namespace dk::qt
