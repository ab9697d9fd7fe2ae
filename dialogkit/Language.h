// The language the user reads: a message catalogue in the standard compiled form
// (a gettext .mo file, built into the program) and the one lookup every text goes
// through. Without a catalogue, or for a text it does not hold, the text is shown as
// written (English).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dk {

// Which of a language's plural forms a count takes (the catalogue's "plural=" rule).
using PluralRule = std::size_t (*)(std::uint64_t n);

class Catalogue {
  public:
    Catalogue() = default;
    // Reads a compiled catalogue; nullopt for bytes that are not one.
    [[nodiscard]] static std::optional<Catalogue> FromMo(std::span<const unsigned char> bytes,
                                                         PluralRule plural);

    // The translation, or nullopt where the catalogue has none.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view context,
                                                       std::string_view id) const;
    // The plural form for n, or nullopt where the catalogue has none.
    [[nodiscard]] std::optional<std::string_view>
    FindPlural(std::string_view context, std::string_view id, std::uint64_t n) const;
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }

  private:
    // Keyed by "context\x04id" (the id alone without a context); the value holds the
    // forms, each ended by '\0'.
    std::unordered_map<std::string, std::string> m_entries;
    PluralRule m_plural = nullptr;
};

// A language the program can be read in.
struct LanguageEntry {
    std::string_view code;             // "de", "pt_BR"
    std::span<const unsigned char> mo; // its compiled catalogue
    PluralRule plural;
};

// The chosen language: its code ("en" for none) and its catalogue.
struct Language {
    std::string code = "en";
    Catalogue catalogue;
};

// The first wanted language that is offered, as gettext matches them: "de_DE.UTF-8"
// takes "de_DE", then "de"; "pt_BR" matches "pt_BR" but "pt" does not. "C" and
// "POSIX" (and anything unknown) mean English: the result is then "en".
[[nodiscard]] std::string MatchLanguage(std::span<const std::string> wanted,
                                        std::span<const LanguageEntry> offered);

// The languages the environment asks for, in order, as gettext reads it: the first
// set of LC_ALL, LC_MESSAGES and LANG gives the locale; unless that is "C" or
// "POSIX", LANGUAGE (a list separated by colons) comes before it.
[[nodiscard]] std::vector<std::string> LanguagesFromEnvironment(std::string_view language,
                                                                std::string_view lcAll,
                                                                std::string_view lcMessages,
                                                                std::string_view lang);

// The language of this code from the offered ones, English when there is none.
[[nodiscard]] Language LoadLanguage(std::string_view code, std::span<const LanguageEntry> offered);

// The lookups, through the application's language. Texts are marked for extraction
// with these names (Tr, TrC for a text whose words mean more than one thing, TrN for
// a count), and N_ for a text translated later, where it is shown.
[[nodiscard]] std::string_view Tr(std::string_view id);
[[nodiscard]] std::string_view TrC(std::string_view context, std::string_view id);
[[nodiscard]] std::string_view TrN(std::string_view singular, std::string_view plural,
                                   std::uint64_t n);
constexpr std::string_view N_(std::string_view id) {
    return id;
}
constexpr std::string_view NC_(std::string_view /*context*/, std::string_view id) {
    return id;
}
// Same, through a given catalogue.
[[nodiscard]] std::string_view Tr(const Catalogue& catalogue, std::string_view context,
                                  std::string_view id);

// The decimal separator of the user's language where numbers go out to other
// programs (a copied table): "." in English.
[[nodiscard]] char DecimalSeparator();
// A figure written with a decimal point, with the language's separator in its place.
[[nodiscard]] std::string WithDecimalSeparator(std::string_view figure);
// A figure as the windows and the page show it: a number ("2754.18", "+1.5", "-74.0")
// with the language's decimal separator; any other text as it is.
[[nodiscard]] std::string ShownFigure(std::string_view text);
// A figure followed by its unit ("95.07 Hour"): the point between two digits becomes
// the language's decimal separator, the unit's own points stay ("95,07 Std.").
[[nodiscard]] std::string ShownFigureWithUnit(std::string_view text);
// Whether a text is such a number, written with a point or the language's separator.
[[nodiscard]] bool IsFigure(std::string_view text);

// Replaces "{1}", "{2}"... in a translated text by the arguments: the words of a
// sentence may stand in another order in another language.
[[nodiscard]] std::string Format(std::string_view text,
                                 std::initializer_list<std::string_view> args);

} // namespace dk
