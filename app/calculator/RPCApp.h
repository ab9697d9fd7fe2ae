// The application object: starts the graphics library, runs the main dialog
// modally and shuts the library down at exit.
#pragma once

#include "Dialog.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rpc {

class CRPCApp : public dk::CWinApp {
  public:
    CRPCApp();
    ~CRPCApp() override;
    CRPCApp(const CRPCApp&) = delete;
    CRPCApp& operator=(const CRPCApp&) = delete;

    dk::BOOL InitInstance() override;

    // Shows every text in the first of these languages that the program offers
    // (codes or locale names: "de", "pt_BR", "de_DE.UTF-8"), English if none.
    void UseLanguage(std::span<const std::string> wanted);
    // The languages the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    [[nodiscard]] static std::vector<std::string> EnvironmentLanguages();
    // The code of a "--lang CODE" or "--lang=CODE" option at args[i], with i moved to
    // its last argument; nullopt for any other argument.
    [[nodiscard]] static std::optional<std::string>
    LanguageOption(std::span<const std::string> args, int& i);

    std::uintptr_t m_gdiplusToken = 0;
};

} // namespace rpc
