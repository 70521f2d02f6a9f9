/*
 * Converts between UTF-8 bytes and code points. Next() is the single decoder: decoding, counting,
 * offset lookup and sanitizing all step through the text with it, so they agree on where a
 * character starts and how broken bytes count. Append() is its counterpart for writing.
 */
#include "platform/ui/Utf8.h"

namespace Engine::Utf8 {

namespace {
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits; minimum is the smallest value that
        // needs this length, checked below to reject overlong forms.
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++offset;
        return Replacement;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (offset + length > text.size()) {
        ++offset;
        return Replacement;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(c)) {
            // Only the lead byte is skipped, because the byte that broke the sequence may itself
            // start a valid character.
            ++offset;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // C0 80 decodes to 0, below the minimum 0x80, so it yields two replacements, one per byte.
        ++offset;
        return Replacement;
    }
    offset += length;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Every code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += Next(text, i);
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) Next(text, i);
    return count;
}

size_t OffsetOfCodePoint(std::string_view text, size_t index) {
    size_t offset = 0;
    for (size_t n = 0; n < index && offset < text.size(); ++n) Next(text, offset);
    return offset;
}

std::string Truncate(std::string_view text, size_t count) {
    return std::string(text.substr(0, OffsetOfCodePoint(text, count)));
}

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The result can outgrow the input, since one malformed byte becomes the three bytes of
    // U+FFFD.
    for (size_t i = 0; i < text.size();) Append(out, Next(text, i));
    return out;
}

}  // namespace Engine::Utf8
