#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 helpers for interface text. Malformed bytes decode as U+FFFD one byte at a time, so a broken
// string never stalls a loop or splits a valid character.
namespace Utf8 {

// Decodes the code point at text[offset] and moves offset past it. offset must be < text.size().
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& out, char32_t codePoint);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
size_t CodePointCount(std::string_view text);
// Byte offset of code point number `index` (text.size() when index is at or past the end).
size_t OffsetOfCodePoint(std::string_view text, size_t index);
// The first `count` code points of text.
std::string Truncate(std::string_view text, size_t count);
// Text with malformed sequences replaced, as the font layer expects it.
std::string Sanitize(std::string_view text);

}  // namespace Utf8
}  // namespace Engine
