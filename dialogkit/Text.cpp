/*
 * Decodes UTF-8 and builds checks, filters and message quoting on top of that. Most functions here
 * loop over a Utf8Reader: test AtEnd, call Next, then judge the code point or copy its original
 * bytes through Last. CodePointCount looks at the bytes directly instead.
 */
#include "Text.h"

namespace dk {

// Must not be called at the end, as the first byte is read without a check. The position moves
// past a sequence only once all of it has passed; otherwise Invalid steps over one byte and the
// next call starts at the byte after it.
char32_t Utf8Reader::Next() {
    m_start = m_at;
    const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(m_text[i]); };
    const unsigned lead = byte(m_at);
    std::size_t length = 1;
    char32_t c = lead;
    char32_t min = 0;
    // The lead byte gives the length, its share of the bits and the smallest value that needs that
    // length. C0, C1 and F5 upwards match no range and end up invalid.
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07U;
        min = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0FU;
        min = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1FU;
        min = 0x80;
    } else if (lead >= 0x80) {
        return Invalid();
    }
    // Checked before the loop so that it cannot read past the end of the text.
    if (m_at + length > m_text.size()) {
        return Invalid();
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(m_at + i);
        if ((next & 0xC0U) != 0x80U) {
            return Invalid();
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        c = (c << 6U) | (next & 0x3FU);
    }
    // E0 80 80 decodes to 0, below its minimum of 0x800, so this overlong form is refused here.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return Invalid();
    }
    m_at += length;
    return c;
}

char32_t Utf8Reader::Invalid() {
    ++m_at;
    m_valid = false;
    return 0xFFFD;
}

bool IsValidUtf8(std::string_view text) {
    Utf8Reader reader(text);
    while (!reader.AtEnd() && reader.Valid())
        (void)reader.Next();
    return reader.Valid();
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (const char ch : text) {
        // Counts the bytes that are not continuation bytes, which in valid text is one for each
        // character.
        if ((static_cast<unsigned char>(ch) & 0xC0U) != 0x80U) ++n;
    }
    return n;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

std::optional<char32_t> FirstControl(std::string_view text) {
    Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        if (IsControl(c) || IsBidiControl(c)) return c;
    }
    return std::nullopt;
}

std::string WithoutControls(std::string_view text) {
    std::string out;
    Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        if (!IsControl(c) && !IsBidiControl(c)) out += reader.Last();
    }
    return out;
}

std::string CodePointName(char32_t c) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string digits;
    // Digits come lowest first and go in at the front. The size test pads to four, so 9 gives
    // U+0009, while larger values take as many as they need.
    for (auto v = static_cast<std::uint32_t>(c); v != 0 || digits.size() < 4; v >>= 4U)
        digits.insert(digits.begin(), kHex[v & 0xFU]);
    return "U+" + digits;
}

std::string Printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        // Tested before reading on, so text of exactly maxChars characters gets no ellipsis.
        if (chars == maxChars) {
            out += "\u2026";
            break;
        }
        const char32_t c = reader.Next();
        ++chars;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (IsControl(c) || IsBidiControl(c)) {
            out += "\\u" + CodePointName(c).substr(2);
        } else {
            out += reader.Last();
        }
    }
    return out;
}

// Holds the current run back from the output, so that a break can still go in at an earlier
// separator.
std::string BreakLongRuns(std::string_view text, std::size_t longest) {
    std::string out;
    std::string run; // the characters since the last blank or break
    std::size_t runLength = 0;
    std::size_t lastSeparator = std::string::npos; // in run, just after '/' or '\\'
    std::size_t lengthAtSeparator = 0;
    Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        if (c == ' ' || c == '\n') {
            out.append(run).append(reader.Last());
            run.clear();
            runLength = 0;
            lastSeparator = std::string::npos;
            continue;
        }
        if (runLength == longest) {
            // Break after the last separator within the run, else here.
            const bool atSeparator = lastSeparator != std::string::npos && lastSeparator > 0;
            // The cut is a byte offset, while the run lengths count characters. With longest 5,
            // "ab/cdef" is cut when 'e' arrives: "ab/" goes out, "cd" stays with length 5 - 3 = 2,
            // and the result is "ab/", a break, "cdef".
            const std::size_t cut = atSeparator ? lastSeparator : run.size();
            out.append(run, 0, cut).append(1, '\n');
            run.erase(0, cut);
            runLength = atSeparator ? runLength - lengthAtSeparator : 0;
            lastSeparator = std::string::npos;
        }
        run.append(reader.Last());
        ++runLength;
        if (c == '/' || c == '\\') {
            // Recorded after the append, so the separator stays at the end of its line.
            lastSeparator = run.size();
            lengthAtSeparator = runLength;
        }
    }
    return out.append(run);
}

} // namespace dk
