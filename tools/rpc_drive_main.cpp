// rpc-drive: runs a script of user actions on the calculator dialog, headless
// on the control model or, with --gui, on the real window through widget events.
#include "HeadlessDriver.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"

#ifdef RPC_WITH_QT
#include "GuiDriver.h"
#endif
#ifdef RPC_WITH_WIN32
#include "Win32Driver.h"
#endif
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage(std::ostream& os, int code) {
    os << "usage: rpc-drive [--gui] [--lang CODE] < script\n"
          "Runs the calculator dialog with a script of user actions read from standard input.\n"
          "  --gui         run the script on the real window through widget events\n"
          "  --lang CODE   show the dialog in this language (de, fr, ...); English without it\n";
    return code;
}

} // namespace

// The application object of this program.
rpc::CRPCApp theApp;

int main(int argc, char** argv) {
    bool gui = false;
    // Scripts read the same on every machine: English unless a language is asked for.
    std::vector<std::string> language;
    const std::vector<std::string> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        if (std::optional<std::string> code = rpc::CRPCApp::LanguageOption(args, i)) {
            language = {std::move(*code)};
        } else if (std::strcmp(argv[i], "--gui") == 0) {
            gui = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return Usage(std::cout, 0);
        } else {
            std::cerr << "rpc-drive: unknown option '" << argv[i] << "'\n";
            return Usage(std::cerr, 2);
        }
    }
#ifdef _WIN32
    // Scripts and output are bytes: no line-end translation on Windows.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    // The user's locale, as a desktop program runs under it: nothing printed may depend on it.
    std::setlocale(LC_ALL, "");
    theApp.UseLanguage(language);
    if (gui) {
#if defined(RPC_WITH_QT)
        return rpc::drive::RunGuiScript(argc, argv, theApp);
#elif defined(RPC_WITH_WIN32)
        return rpc::drive::RunWin32GuiScript(theApp);
#else
        std::cerr << "rpc-drive: this build has no GUI mode\n";
        return 2;
#endif
    }
    rpc::drive::ScriptHost host([](dk::CDialog& dialog) {
        return std::make_unique<rpc::drive::HeadlessDriver>(static_cast<rpc::CRPCDlg&>(dialog));
    });
    theApp.Run(host);
    return host.ExitCode();
}
