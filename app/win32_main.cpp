// The Windows program: the application object and the real Win32 dialog.
//   rpc-calculator.exe [--lang CODE] [PLAN]
//   PLAN          a plan (.rpcplan) to open once the window is shown
//   --lang CODE   the language to show (de, fr, ...); without it, the user's
//                 interface language
#include "RPCApp.h"
#include "Win32AppView.h"
#include "res/Resource.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

// The application object of this program.
rpc::CRPCApp theApp;

namespace {
struct Arguments {
    std::string plan;                  // "" for none
    std::vector<std::string> language; // empty: the user's
};

// The command line's plan and language. The UTF-16 command line keeps a path in any
// script intact, where the ANSI one of WinMain would not.
Arguments ReadArguments() {
    Arguments args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr) return args;
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(dk::win32::Narrow(argv[i]));
    LocalFree(argv);
    for (int i = 1; i < argc; ++i) {
        if (std::optional<std::string> code = rpc::CRPCApp::LanguageOption(words, i)) {
            args.language = {std::move(*code)};
        } else if (args.plan.empty()) {
            args.plan = words[static_cast<std::size_t>(i)];
        }
    }
    return args;
}

// The user's interface languages, most wanted first ("de-DE", "en-US").
std::vector<std::string> UserInterfaceLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
    std::vector<std::string> languages;
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1)
        languages.push_back(dk::win32::Narrow(name));
    return languages;
}
} // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    const Arguments args = ReadArguments();
    theApp.UseLanguage(args.language.empty() ? UserInterfaceLanguages() : args.language);
    dk::win32::Win32ModalHost host(rpc::CalculatorWin32Resources());
    if (const std::string plan = args.plan; !plan.empty()) {
        host.SetAfterShow([plan](dk::win32::Win32DialogView& view) {
            view.RunCommandWithFile(rpc::IDM_OPEN_PLAN, plan);
        });
    }
    return theApp.Run(host);
}
