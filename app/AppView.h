// What the real window needs from the program: its icons and the spoken names of its
// controls, and Qt's own words in the user's language.
#pragma once

#include "QtView.h"

#include <QTranslator>

#include <memory>
#include <string_view>

namespace rpc {

[[nodiscard]] dk::qt::ViewResources CalculatorViewResources();

// Qt's own dialogs (choosing a file, printing, their buttons) in the language of this
// code, installed in the application while the result lives; null for English or where
// the system has no Qt translations for it.
[[nodiscard]] std::unique_ptr<QTranslator> InstallQtTranslations(std::string_view code);

} // namespace rpc
