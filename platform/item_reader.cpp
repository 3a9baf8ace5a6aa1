/*
 * Reads text and number items one after another from a view of bytes. ReadText and ReadNumber move
 * pos_ past the item and then past one delimiter through ConsumeDelimiter, so calls of both kinds
 * can be mixed. NumbersLeftOnLine looks ahead without moving.
 */
#include "platform/item_reader.h"

#include <charconv>

namespace plinkqv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The shape is checked by hand first because from_chars would accept "inf" or stop quietly after
// the 12 of "12x".
std::optional<double> ParseNumberItem(std::string_view item) {
    size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    size_t digits = 0;
    while (i < item.size() && IsDigit(item[i])) ++i, ++digits;
    if (i < item.size() && item[i] == '.') {
        ++i;
        while (i < item.size() && IsDigit(item[i])) ++i, ++digits;
    }
    // "5." and ".5" pass; "-" and "." do not.
    if (digits == 0) return std::nullopt;
    if (i < item.size() && (item[i] == 'e' || item[i] == 'E')) {
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < item.size() && IsDigit(item[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != item.size()) return std::nullopt;
    const char* begin = item.data();
    // from_chars takes a minus sign but no plus.
    if (*begin == '+') ++begin;
    double value = 0;
    auto [end, error] = std::from_chars(begin, item.data() + item.size(), value);
    if (error != std::errc()) return std::nullopt;  // far too large for any table
    (void)end;
    return value;
}

void ItemReader::SkipBlanks() {
    while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
}

void ItemReader::ConsumeDelimiter() {
    SkipBlanks();
    if (pos_ >= bytes_.size()) return;
    // At most one delimiter is taken, so "a,,b" reads as "a", an empty text and "b". A CR LF pair
    // counts as one.
    if (bytes_[pos_] == ',') {
        ++pos_;
    } else if (bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
        ++pos_;
    }
}

std::optional<std::string> ItemReader::ReadText() {
    SkipBlanks();
    if (pos_ >= bytes_.size()) return std::nullopt;
    std::string item;
    if (bytes_[pos_] == '"') {
        size_t close = bytes_.find('"', pos_ + 1);
        // Without a closing quote the item runs to the end of the input, line ends included.
        if (close == std::string_view::npos) close = bytes_.size();
        item.assign(bytes_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close < bytes_.size() ? close + 1 : close;
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
        // Blanks before the delimiter stay part of an unquoted item.
        item.assign(bytes_.substr(start, pos_ - start));
    }
    ConsumeDelimiter();
    return item;
}

std::optional<double> ItemReader::ReadNumber() {
    while (pos_ < bytes_.size() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) ++pos_;
    // Blank lines were skipped above, which ReadText does not do: there an empty line is an empty
    // item.
    if (pos_ >= bytes_.size()) return std::nullopt;
    size_t start = pos_;
    while (pos_ < bytes_.size() && !IsBlank(bytes_[pos_]) && bytes_[pos_] != ',' &&
           !IsLineEnd(bytes_[pos_]))
        ++pos_;
    // A malformed item is consumed too, so an empty result does not by itself mean the end of the
    // input.
    std::optional<double> value = ParseNumberItem(bytes_.substr(start, pos_ - start));
    ConsumeDelimiter();
    return value;
}

int ItemReader::NumbersLeftOnLine() const {
    size_t end = pos_;
    while (end < bytes_.size() && !IsLineEnd(bytes_[end])) ++end;
    std::string_view line = bytes_.substr(pos_, end - pos_);
    int count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Only blanks separate items here: "1 2 3" counts 3, but "1,2" is one item that is no
        // number and gives -1.
        if (!ParseNumberItem(line.substr(start, i - start))) return -1;
        ++count;
    }
    return count;
}

}  // namespace plinkqv
