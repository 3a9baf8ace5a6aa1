#pragma once
// Windows-1252, the code page of every text file the program reads and writes.
// In memory all text is UTF-8.
#include <string>
#include <string_view>

namespace plinkqv {

// Every byte maps to one character; the five bytes the code page leaves unassigned
// (81 8D 8F 90 9D) map to the control characters of the same number, as Windows does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters the code page cannot hold, and malformed UTF-8, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace plinkqv
