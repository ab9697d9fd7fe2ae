// The languages built into the program, beside English.
#pragma once

#include "Language.h"

#include <span>
#include <string_view>

namespace rpc {

// Every language of po/LINGUAS with its compiled catalogue.
[[nodiscard]] std::span<const dk::LanguageEntry> OfferedLanguages();

// Which plural form a count takes in a language (the rule its catalogue's header
// states); English's rule for a code it does not know.
[[nodiscard]] dk::PluralRule PluralRuleOf(std::string_view code);

} // namespace rpc
