/*
 * Reads a compiled gettext catalogue into a hash map and answers text lookups from it, giving back
 * the caller's own text when nothing is found. Choosing a language runs from the environment's
 * locale names through MatchLanguage to a code, which LoadLanguage turns into a catalogue. The
 * lookups without a catalogue argument fetch the application's on each call, and the number
 * helpers get their decimal separator the same way. Lookups return views into the catalogue or
 * into the caller's text, so a result must not outlive either.
 */
#include "Language.h"

#include "Dialog.h"

#include <algorithm>
#include <cstring>

namespace dk {

namespace {

// The byte a .mo file itself puts between context and text, so keys stored as read match those
// EntryKey builds.
constexpr char kContextEnd = '\x04';

// A 32-bit word of the file, little-endian unless swapped.
std::uint32_t Word(std::span<const unsigned char> bytes, std::size_t at, bool swapped) {
    // The caller must have checked that four bytes exist at this place. Unswapped, the bytes de 12
    // 04 95 are taken last to first and give 0x950412de.
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t b = bytes[at + (swapped ? i : 3 - i)];
        w = (w << 8U) | b;
    }
    return w;
}

std::string EntryKey(std::string_view context, std::string_view id) {
    std::string key;
    if (!context.empty()) key.append(context).push_back(kContextEnd);
    key.append(id);
    return key;
}

// The form at index of forms ended by '\0'.
std::optional<std::string_view> Form(std::string_view forms, std::size_t index) {
    // Each pass cuts one form off the front: for "a\0b\0" and index 1, "a" is dropped and "b"
    // returned. An index past the last form runs out of '\0' and gives nullopt.
    for (std::size_t i = 0;; ++i) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        if (i == index) return forms.substr(0, end);
        forms.remove_prefix(end + 1);
    }
}

// Null while there is no application object; callers then show the text as written.
const Catalogue* AppCatalogue() {
    const CWinApp* app = AfxGetApp();
    return app == nullptr ? nullptr : &app->GetLanguage().catalogue;
}

} // namespace

std::optional<Catalogue> Catalogue::FromMo(std::span<const unsigned char> bytes,
                                           PluralRule plural) {
    // The header is seven 32-bit words, so the fixed reads below stay inside the file.
    if (bytes.size() < 28) return std::nullopt;
    bool swapped = false;
    if (Word(bytes, 0, false) != 0x950412deU) {
        if (Word(bytes, 0, true) != 0x950412deU) return std::nullopt;
        swapped = true;
    }
    // The magic number says the file's byte order: little-endian, or swapped.
    const std::uint32_t count = Word(bytes, 8, swapped);
    const std::uint32_t originals = Word(bytes, 12, swapped);
    const std::uint32_t translations = Word(bytes, 16, swapped);
    auto text = [&](std::uint32_t table, std::uint32_t i) -> std::optional<std::string_view> {
        // Summed in 64 bits: in 32 bits a table offset near the top of the range would wrap to a
        // small number and pass the bounds check.
        const std::uint64_t at = std::uint64_t{table} + std::uint64_t{i} * 8;
        if (at + 8 > bytes.size()) return std::nullopt;
        const std::uint32_t length = Word(bytes, at, swapped);
        const std::uint32_t offset = Word(bytes, at + 4, swapped);
        // Equality is refused too, since the format ends each string with a '\0' its length leaves
        // out. In a 100-byte file, offset 90 with length 10 fails and length 9 passes.
        if (std::uint64_t{offset} + length >= bytes.size()) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + offset, length);
    };
    Catalogue catalogue;
    catalogue.m_plural = plural;
    // A count larger than the tables really hold ends at the first entry out of bounds, and the
    // whole catalogue is then refused.
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto original = text(originals, i);
        const auto translation = text(translations, i);
        if (!original || !translation) return std::nullopt;
        if (original->empty()) continue; // the header
        // A plural entry's original is "singular\0plural": the singular is its key.
        const std::string_view id = original->substr(0, original->find('\0'));
        // The stored length leaves out the last '\0'. Adding it back ends every form alike, which
        // Form needs to find the last one.
        std::string forms(*translation);
        forms.push_back('\0');
        // For a repeated key emplace keeps the first entry.
        catalogue.m_entries.emplace(id, std::move(forms));
    }
    return catalogue;
}

std::optional<std::string_view> Catalogue::Find(std::string_view context,
                                                std::string_view id) const {
    // An empty text is the key of the catalogue's header in gettext, never something to translate.
    if (id.empty() || m_entries.empty()) return std::nullopt;
    const auto it = m_entries.find(EntryKey(context, id));
    if (it == m_entries.end()) return std::nullopt;
    const auto form = Form(it->second, 0);
    // msgfmt leaves untranslated entries out; an empty one is no translation either.
    if (!form || form->empty()) return std::nullopt;
    return form;
}

std::optional<std::string_view> Catalogue::FindPlural(std::string_view context, std::string_view id,
                                                      std::uint64_t n) const {
    if (id.empty() || m_entries.empty() || m_plural == nullptr) return std::nullopt;
    const auto it = m_entries.find(EntryKey(context, id));
    if (it == m_entries.end()) return std::nullopt;
    // The rule's index is not checked here: one beyond the stored forms makes Form give nullopt,
    // and TrN then falls back to English.
    const auto form = Form(it->second, m_plural(n));
    if (!form || form->empty()) return std::nullopt;
    return form;
}

namespace {

// "de_DE.UTF-8@euro" → "de_DE"; "" for C and POSIX.
std::string LanguageOfLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    std::string code(locale);
    std::replace(code.begin(), code.end(), '-', '_');
    return code;
}

// Folds only ASCII letters, so the result does not depend on the C locale.
bool SameCode(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

std::string MatchLanguage(std::span<const std::string> wanted,
                          std::span<const LanguageEntry> offered) {
    for (const std::string& w : wanted) {
        const std::string code = LanguageOfLocale(w);
        if (code.empty()) continue;
        // English needs no catalogue and ends the search at once: for "en_GB" then "de" the answer
        // is "en", even when "de" is offered.
        if (SameCode(code, "en") || code.starts_with("en_")) return "en";
        for (const LanguageEntry& entry : offered) {
            if (SameCode(entry.code, code)) return std::string(entry.code);
        }
        // Only after the full code has failed against every entry is the region dropped: "de_AT"
        // then takes "de". A code without a region simply compares the same again.
        const std::string base = code.substr(0, code.find('_'));
        for (const LanguageEntry& entry : offered) {
            if (SameCode(entry.code, base)) return std::string(entry.code);
        }
    }
    return "en";
}

std::vector<std::string> LanguagesFromEnvironment(std::string_view language, std::string_view lcAll,
                                                  std::string_view lcMessages,
                                                  std::string_view lang) {
    // An empty variable counts as unset and passes the choice to the next one.
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    std::vector<std::string> wanted;
    // An empty list makes MatchLanguage answer "en", so LANGUAGE has no effect in the C locale.
    if (locale.empty() || LanguageOfLocale(locale).empty()) return wanted;
    while (!language.empty()) {
        const std::size_t colon = language.find(':');
        // Skips empty items, as in "de::fr". With LANG "en_US.UTF-8", "de:fr" gives "de", "fr",
        // "en_US.UTF-8".
        if (colon != 0) wanted.emplace_back(language.substr(0, colon));
        if (colon == std::string_view::npos) break;
        language.remove_prefix(colon + 1);
    }
    wanted.emplace_back(locale);
    return wanted;
}

Language LoadLanguage(std::string_view code, std::span<const LanguageEntry> offered) {
    Language language;
    for (const LanguageEntry& entry : offered) {
        if (!SameCode(entry.code, code)) continue;
        // Code and catalogue are set together, only once the bytes have been read; otherwise the
        // result stays "en" with an empty catalogue.
        if (auto catalogue = Catalogue::FromMo(entry.mo, entry.plural)) {
            language.code = std::string(entry.code);
            language.catalogue = std::move(*catalogue);
        }
        break;
    }
    return language;
}

std::string_view Tr(const Catalogue& catalogue, std::string_view context, std::string_view id) {
    // Without a translation the result is the caller's own view, so the text behind id must live
    // as long as the result is used.
    return catalogue.Find(context, id).value_or(id);
}

std::string_view Tr(std::string_view id) {
    return TrC({}, id);
}

std::string_view TrC(std::string_view context, std::string_view id) {
    const Catalogue* catalogue = AppCatalogue();
    return catalogue == nullptr ? id : Tr(*catalogue, context, id);
}

std::string_view TrN(std::string_view singular, std::string_view plural, std::uint64_t n) {
    const Catalogue* catalogue = AppCatalogue();
    if (catalogue != nullptr) {
        if (auto form = catalogue->FindPlural({}, singular, n)) return *form;
    }
    // The English rule: 1 takes the singular, 0 and all other counts the plural.
    return n == 1 ? singular : plural;
}

char DecimalSeparator() {
    const std::string_view separator = TrC("decimal separator", ".");
    // Only a single byte can serve as a char, so a longer translation, such as a multi-byte UTF-8
    // character, falls back to the point.
    return separator.size() == 1 ? separator.front() : '.';
}

std::string WithDecimalSeparator(std::string_view figure) {
    std::string text(figure);
    const char separator = DecimalSeparator();
    if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

bool IsFigure(std::string_view text) {
    // Blanks round it, as the estimate pads a figure (" 0.00"), do not count.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // Splits at the first mark of either kind. A second one lands in the part after it and fails
    // the digit test, so "1.234,5" is no figure; "5." and ".5" fail because both sides need a
    // digit.
    const std::size_t mark = text.find_first_of(std::string{'.', DecimalSeparator()});
    const std::string_view whole = text.substr(0, mark);
    const std::string_view part =
        mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && (mark == std::string_view::npos || digits(part));
}

std::string ShownFigure(std::string_view text) {
    return IsFigure(text) ? WithDecimalSeparator(text) : std::string(text);
}

std::string ShownFigureWithUnit(std::string_view text) {
    std::string shown(text);
    const char separator = DecimalSeparator();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Starts at 1 and stops before the last character so that both neighbours exist; written as i
    // + 1 < size, it also holds for an empty text, where size - 1 would wrap.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        if (shown[i] == '.' && digit(shown[i - 1]) && digit(shown[i + 1])) shown[i] = separator;
    }
    return shown;
}

std::string Format(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a single digit from 1 to 9 between braces counts as a placeholder; anything else is
        // copied as it stands.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
            text[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder without an argument stays visible in the text. Inserted arguments are
            // not scanned again, so a "{2}" inside one is kept literally.
            if (k < args.size()) {
                out.append(*(args.begin() + k));
                // Together with the loop's own step this passes the three characters of "{1}".
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace dk
