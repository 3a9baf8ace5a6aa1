/*
 * Converts text between Windows-1252 and UTF-8, one character at a time. kHighControls serves both
 * directions: indexed by byte when decoding, searched by code point when encoding. Decoding cannot
 * fail, while encoding puts '?' where it finds no match and goes on.
 */
#include "platform/win1252.h"

#include <array>
#include <cstdint>

namespace plinkqv {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, since the callers pass nothing above 0xFFFF. 0x20AC becomes E2 82 AC:
// the top 4 bits, the middle 6 and the low 6.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The table's index is the distance from 0x80, so 0x20AC at index 0 gives byte 0x80. A code point
// in 0x80..0x9F is kept only if the table lists it, as it does 0x81; 0x85 gives '?'.
int EncodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        // char may be signed, so without the cast bytes from 0x80 up could be negative and pass
        // the first test.
        auto b = static_cast<uint8_t>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, kHighControls[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<uint8_t>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // The lead byte sets the length. Stray continuation bytes (80..BF) and C0 or C1 get 0.
        int length = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: mask 0x1F for length 2, 0x0F for 3 and
        // 0x07 for 4.
        char32_t cp = b & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            auto cont = static_cast<uint8_t>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // E2 41 gives "?A".
            out += '?';
            ++i;
            continue;
        }
        out += static_cast<char>(EncodeCodePoint(cp));
        i += length;
    }
    return out;
}

}  // namespace plinkqv
