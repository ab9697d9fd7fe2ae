// The calculator program: the application object and the real window.
#include "AppView.h"
#include "RPCApp.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool HaveDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
} // namespace

// The application object of this program.
rpc::CRPCApp theApp;

int main(int argc, char** argv) {
    // --exit-after-show closes the window once shown: a start-up time and memory probe.
    const bool exitAfterShow = argc > 1 && std::strcmp(argv[1], "--exit-after-show") == 0;
    if (!HaveDisplay()) {
        std::fputs("rpc-calculator: no display; start it on a desktop or under a virtual one: "
                   "xvfb-run rpc-calculator\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setApplicationName(QStringLiteral("rpc-calculator"));
    QApplication::setDesktopFileName(QStringLiteral("rpc-calculator"));
    dk::qt::QtModalHost host(rpc::CalculatorViewResources());
    host.SetCloseAfterShow(exitAfterShow);
    return theApp.Run(host);
}
