/*
 * Keeps the graphics library running from the application's construction to its destruction, with
 * the main dialog run in between. EnvironmentLanguages and LanguageOption collect the language
 * wishes that UseLanguage matches against the languages offered. UseLanguage has to come before
 * InitInstance, because the dialog translates its command labels while it is constructed.
 */
#include "RPCApp.h"

#include "Catalogues.h"
#include "Graphics.h"
#include "RPCDlg.h"
#include "res/Template102.h"

#include <cstdlib>

namespace rpc {

CRPCApp::CRPCApp() {
    SetIconResources(kIconResources);
    const dk::gfx::StartupInput input{};
    (void)dk::gfx::Startup(&m_gdiplusToken, &input, nullptr);
}

CRPCApp::~CRPCApp() {
    dk::gfx::Shutdown(m_gdiplusToken);
}

void CRPCApp::UseLanguage(std::span<const std::string> wanted) {
    SetLanguage(
        dk::LoadLanguage(dk::MatchLanguage(wanted, OfferedLanguages()), OfferedLanguages()));
}

std::vector<std::string> CRPCApp::EnvironmentLanguages() {
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value == nullptr ? "" : value);
    };
    return dk::LanguagesFromEnvironment(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"),
                                        env("LANG"));
}

std::optional<std::string> CRPCApp::LanguageOption(std::span<const std::string> args, int& i) {
    const std::string& arg = args[static_cast<std::size_t>(i)];
    // A "--lang" in last place has no code to take and gives nullopt.
    if (arg == "--lang" && static_cast<std::size_t>(i) + 1 < args.size()) {
        return args[static_cast<std::size_t>(++i)];
    }
    if (arg.starts_with("--lang=")) return arg.substr(7);
    return std::nullopt;
}

dk::BOOL CRPCApp::InitInstance() {
    CRPCDlg dlg;
    m_pMainWnd = &dlg;
    (void)dlg.DoModal();
    // Cleared before dlg goes out of scope, so the pointer never outlives the dialog.
    m_pMainWnd = nullptr;
    return dk::FALSE;
}

} // namespace rpc
