// The calculator program: the application object and the real window.
#include "AppView.h"
#include "RPCApp.h"
#include "res/Resource.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef RPC_VERSION
// A build that defines this must give a quoted string literal, because QStringLiteral below
// accepts nothing else.
#define RPC_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: rpc-calculator [OPTION] [PLAN]\n"
    "Estimates how much disk space a network video recorder uses for up to 16 camera\n"
    "channels and how long a hard disk lasts.\n"
    "\n"
    "  PLAN                a plan (.rpcplan) to open once the window is shown\n"
    "  --lang CODE         show the calculator in this language (de, fr, es, it, pl,\n"
    "                      pt_BR); without it, the language of the environment\n"
    "  --help              show this help and exit\n"
    "  --version           show the program's name and version and exit\n"
    "  --exit-after-show   close the window as soon as it has been shown\n"
    "                      (for start-up time and memory measurements)\n";

std::string Environment(const char* name) {
    // getenv gives null for an unset variable, which std::string cannot be built from; unset and
    // empty therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Tests only that a variable is set, not that a display answers; a failed connection ends in
// OnQtMessage. QT_QPA_PLATFORM counts too, since a platform such as "offscreen" needs no display.
bool HaveDisplay() {
    return !Environment("QT_QPA_PLATFORM").empty() || !Environment("DISPLAY").empty() ||
           !Environment("WAYLAND_DISPLAY").empty();
}

// Qt's messages while it connects to the window system; shown only when it succeeds.
QStringList g_startMessages;

// Qt ends the process with an abort when no window system can be reached; say in one
// line what happened and how to get a display instead, and end with status 1.
void OnQtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    // Held back until main prints them after the QApplication is constructed; on a fatal message
    // they are dropped, leaving the one line below.
    if (type != QtFatalMsg) {
        g_startMessages.push_back(message);
        return;
    }
    std::fprintf(stderr,
                 "rpc-calculator: cannot open the display (DISPLAY='%s', WAYLAND_DISPLAY='%s'): "
                 "start it on a desktop, or under a virtual one: xvfb-run rpc-calculator\n",
                 Environment("DISPLAY").c_str(), Environment("WAYLAND_DISPLAY").c_str());
    // _Exit flushes no streams and runs no destructors or atexit handlers, so stderr is flushed by
    // hand. Not returning keeps Qt from reaching its abort.
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

// The application object of this program.
rpc::CRPCApp theApp;

// Arguments are read before any display check or Qt object, so --help and --version work without a
// display. Status 2 means a bad command line, 1 no display; otherwise Run decides.
int main(int argc, char** argv) {
    bool exitAfterShow = false;
    std::string plan;
    std::vector<std::string> language = rpc::CRPCApp::EnvironmentLanguages();
    const std::vector<std::string> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        if (std::optional<std::string> code = rpc::CRPCApp::LanguageOption(args, i)) {
            // Replaces the whole list, so the environment's languages are no fallback, and the
            // last --lang given wins.
            language = {std::move(*code)};
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("rpc-calculator %s\n", RPC_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--exit-after-show") == 0) {
            exitAfterShow = true;
            continue;
        }
        // An empty plan means none was given yet: with "a.rpcplan b.rpcplan" the second falls
        // through to the error and status 2. A file name beginning with "-" needs a path before
        // it, as in "./-a.rpcplan".
        if (argv[i][0] != '-' && plan.empty()) {
            plan = argv[i];
            continue;
        }
        if (argv[i][0] != '-') {
            std::fprintf(stderr, "rpc-calculator: one plan at a time: '%s' after '%s'\n", argv[i],
                         plan.c_str());
        } else {
            std::fprintf(stderr, "rpc-calculator: unknown option '%s'\n", argv[i]);
        }
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!HaveDisplay()) {
        std::fputs("rpc-calculator: no display (DISPLAY and WAYLAND_DISPLAY are empty): start "
                   "it on a desktop, or under a virtual one: xvfb-run rpc-calculator\n",
                   stderr);
        return 1;
    }
    // On a Wayland session use Wayland, and X11 through the session's X server where
    // the Wayland plugin cannot start.
    if (Environment("QT_QPA_PLATFORM").empty() && !Environment("WAYLAND_DISPLAY").empty() &&
        !Environment("DISPLAY").empty()) {
        // Must precede the QApplication, whose constructor reads the variable and tries the listed
        // platforms in order. A value the user set is left alone.
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
    }
    // Installed for the constructor alone: any later fatal message would otherwise be reported as
    // a display failure.
    const QtMessageHandler previous = qInstallMessageHandler(&OnQtMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : g_startMessages)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setApplicationName(QStringLiteral("rpc-calculator"));
    QApplication::setApplicationVersion(QStringLiteral(RPC_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("rpc-calculator"));
    theApp.UseLanguage(language);
    // Follows UseLanguage because it reads the language chosen there. The pointer is held to the
    // end of main, since destroying a QTranslator removes its translations.
    const std::unique_ptr<QTranslator> qtWords =
        rpc::InstallQtTranslations(theApp.GetLanguage().code);
    dk::qt::QtModalHost host(rpc::CalculatorViewResources());
    host.SetCloseAfterShow(exitAfterShow);
    if (!plan.empty()) {
        // The plan is captured by copy and opened only after the window is shown, as the command
        // needs a view to run in.
        host.SetAfterShow([plan](dk::qt::QtDialogView& view) {
            view.RunCommandWithFile(rpc::IDM_OPEN_PLAN, plan);
        });
    }
    return theApp.Run(host);
}
