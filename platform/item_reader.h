#pragma once
// Reads a text file item by item, the way program files and Config.ini have always been read:
// - a text item starts at its first non-blank character and runs to the next comma or line end
//   (an empty line is one empty item); one that starts with a double quote runs to the closing
//   quote, and whatever follows it up to the next comma or line end is dropped;
// - a number item skips blanks and line ends before it and ends at a blank, comma or line end;
// - after an item, blanks and one comma or line end are consumed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plinkqv {

class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // nullopt past the end of the file.
    std::optional<std::string> ReadText();

    // The decimal number of the next number item; nullopt past the end or when the item is not
    // a number.
    std::optional<double> ReadNumber();

    // How many number items the rest of the current line holds, or -1 when it holds anything
    // that is not a number. Does not move.
    int NumbersLeftOnLine() const;

    void Rewind() { pos_ = 0; }

private:
    void SkipBlanks();
    void ConsumeDelimiter();

    std::string_view bytes_;
    size_t pos_ = 0;
};

// Whether a whole item is a decimal number ([sign] digits [. digits] [E [sign] digits]).
std::optional<double> ParseNumberItem(std::string_view item);

}  // namespace plinkqv
