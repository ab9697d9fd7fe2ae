#include "AppView.h"

#include "AccessibleNames.h"
#include "res/Resource.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

// The icons are compiled into a static library: register them before first use.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace rpc {

namespace {
QIcon ProgramIcon(int resourceId) {
    // Both icon groups carry the same picture. A window shows its icon at 16 to 64
    // pixels (title bar, task bar, window switcher); the larger pictures are the
    // installed theme icons', and decoding them here would only slow the start.
    if (resourceId != IDI_PROGRAM && resourceId != IDR_MAINFRAME) return {};
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/rpc-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
} // namespace

dk::qt::ViewResources CalculatorViewResources() {
    InitIconResources();
    return {&ProgramIcon, &AccessibleNameOf};
}

std::unique_ptr<QTranslator> InstallQtTranslations(std::string_view code) {
    if (code == "en") return nullptr;
    auto words = std::make_unique<QTranslator>();
    if (!words->load(QLocale(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))),
                     QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    QApplication::installTranslator(words.get());
    return words;
}

} // namespace rpc
