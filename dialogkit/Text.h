// Text from outside (a file, a link, a name on disk) made safe to show: control and
// bidirectional-control characters written as escapes, long text shortened, and the
// characters a single-line field cannot hold found or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dk {

// The code points of UTF-8 text, one at a time; a byte that starts no valid sequence
// reads as U+FFFD and moves on by one byte.
class Utf8Reader {
  public:
    explicit Utf8Reader(std::string_view text) : m_text(text) {}
    [[nodiscard]] bool AtEnd() const { return m_at >= m_text.size(); }
    // The next code point; its bytes are Last() afterwards.
    char32_t Next();
    [[nodiscard]] std::string_view Last() const { return m_text.substr(m_start, m_at - m_start); }
    // False once a byte started no valid sequence (an overlong form, a surrogate, a
    // sequence cut short, a stray continuation byte).
    [[nodiscard]] bool Valid() const { return m_valid; }

  private:
    char32_t Invalid();

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_start = 0;
    bool m_valid = true;
};

[[nodiscard]] bool IsValidUtf8(std::string_view text);
// The number of characters (code points) of UTF-8 text.
[[nodiscard]] std::size_t CodePointCount(std::string_view text);

// C0 and C1 controls and DEL.
[[nodiscard]] bool IsControl(char32_t c);
// The characters that steer bidirectional text (Unicode's Bidi_Control: marks,
// embeddings, overrides, isolates) and the line and paragraph separators.
[[nodiscard]] bool IsBidiControl(char32_t c);

// The first control or bidirectional-control character of text, if any.
[[nodiscard]] std::optional<char32_t> FirstControl(std::string_view text);
// Text without its control and bidirectional-control characters.
[[nodiscard]] std::string WithoutControls(std::string_view text);

// "U+202E".
[[nodiscard]] std::string CodePointName(char32_t c);

// Text to quote in a message: at most maxChars characters (then "…"), each control
// and bidirectional-control character written as an escape ("\n", "\t", "\r",
// "\u202E"), so quoted text can neither break the message's lines nor turn it round.
[[nodiscard]] std::string Printable(std::string_view text,
                                    std::size_t maxChars = static_cast<std::size_t>(-1));

// How much text from outside a message quotes.
inline constexpr std::size_t kQuotedChars = 40;

// The text with a line break in every run of more than `longest` characters without a
// blank (a path, a long name), after a path separator where one is near: a message box
// breaks lines at blanks only and would cut such a run off.
[[nodiscard]] std::string BreakLongRuns(std::string_view text, std::size_t longest = 60);

} // namespace dk
