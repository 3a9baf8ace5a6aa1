/*
 * Turns a ladder program into the bytes of its text file and back. Writing appends numbers and
 * texts to one string in a fixed order; reading walks the items in the same order with
 * ProgramParser, which also accepts an older layout that lacks the compare counters. Items carry
 * no names, so position alone decides where a value goes, and a change to the order or to a
 * table's size has to be made on both sides. Reading a file parses into a copy and moves it over
 * the document only after the whole parse has succeeded.
 */
#include "document/program_text_file.h"

#include <optional>

#include "localization/string_table.h"
#include "platform/item_reader.h"
#include "platform/number_text.h"
#include "platform/text_files.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kReadFailedMessage = 4226;
constexpr int kMaxItemCount = 32767;  // the item counter is a 16-bit signed number
constexpr int kOlderLayoutMaxItems = 693;

// ---- writing ----

void AppendNumber(std::string& out, int value) {
    // A blank stands where the minus sign would be, and another blank ends the number: 5 gives " 5
    // ", -5 gives "-5 ".
    out += value < 0 ? '-' : ' ';
    out += std::to_string(value < 0 ? -value : value);
    out += ' ';
}

// The tables keep a row's values for all blocks together, while the file has one line per block,
// so the index jumps by `blocks` from number to number. Row 2 of timer 3 (both from 0) is entry 2
// * 16 + 3 = 35 and becomes the third number on the fourth timer line.
template <typename Table>
void AppendBlockLines(std::string& out, const Table& table, int blocks, int rows) {
    for (int block = 0; block < blocks; ++block) {
        for (int row = 0; row < rows; ++row) AppendNumber(out, table[row * blocks + block]);
        out += kLineEnd;
    }
}

// One text per line. A text the reader would split or trim (a comma, a leading quote or blank)
// goes out as a quoted item; a quote inside it becomes an apostrophe. Line breaks cannot be
// held by a line and become blanks.
void AppendText(std::string& out, const std::string& utf8) {
    std::string text = Utf8ToCp1252(utf8);
    // CR and LF are replaced one by one, so a CRLF leaves two blanks. A break left in the text
    // would start a new line and shift the texts after it.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    bool quote = text.find(',') != std::string::npos ||
                 (!text.empty() && (text[0] == '"' || text[0] == ' ' || text[0] == '\t'));
    if (quote) {
        // Only a quoted text needs this, because a quote inside it would end the item early: pump,
        // "main" goes out as "pump, 'main'".
        for (char& c : text)
            if (c == '"') c = '\'';
        out += '"';
        out += text;
        out += '"';
    } else {
        out += text;
    }
    out += kLineEnd;
}

template <typename Array>
void AppendTexts(std::string& out, const Array& texts) {
    for (const std::string& text : texts) AppendText(out, text);
}

// ---- reading ----

class ProgramParser {
public:
    ProgramParser(std::string_view bytes, LadderProgram& program) : reader_(bytes), p_(program) {}

    bool Parse(bool adopt_name) {
        // A first pass over the file only counts its items; the count is needed further down when
        // the layout cannot be told from a line. An item that cannot be read ends the count
        // without failing the parse, but the 32768th item does fail it.
        int item_count = 0;
        while (!reader_.AtEnd()) {
            if (!reader_.ReadText()) break;
            if (++item_count > kMaxItemCount) return false;
        }
        // The counting pass has used up the reader, so the real parse has to start again from the
        // first item.
        reader_.Rewind();

        if (!Int16(p_.model)) return false;
        for (int16_t& flag : p_.ext_modules)
            if (!Int16(flag)) return false;
        // Both texts are read even when the name is not adopted, since they must be consumed for
        // the reader to reach the ladder cells.
        std::optional<std::string> title = Text(), path = Text();
        if (!title || !path) return false;
        if (adopt_name) {
            p_.program_title = *title;
            p_.program_path = *path;
        }
        if (!Bytes(p_.ladder_cells.data(), kLadderBytes)) return false;
        if (!Blocks(p_.time_switch_params.data(), kTimeSwitchCount, kTimeSwitchRows)) return false;
        if (!Blocks(p_.timer_params.data(), kTimerCount, kTimerRows)) return false;
        if (!Blocks(p_.counter_params.data(), kCounterCount, kCounterRows)) return false;
        // Five of the six analog rows are in the file, so the last row keeps what `program` held
        // before.
        if (!Blocks(p_.analog_params.data(), kAnalogCount, kAnalogStoredRows)) return false;

        // The line after the analog table tells the layouts apart: a compare counter has 7
        // numbers, a soft text message 36. Only a file that shows neither falls back to its count
        // of items.
        int numbers = reader_.NumbersLeftOnLine();
        // In the fallback, 693 items still count as the older layout and 694 as the current one.
        bool current = numbers == kCompareRows        ? true
                       : numbers == kTextMessageCells ? false
                                                      : item_count > kOlderLayoutMaxItems;
        if (current) {
            if (!Blocks(p_.compare_params.data(), kCompareCount, kCompareRows)) return false;
        } else {
            // Nothing is read here, as the older layout goes straight on to the soft texts. The
            // reset keeps compare values of the previously open document from surviving the load.
            ResetCompareTable(p_);
        }
        if (!Blocks(p_.text_messages.data(), kTextMessageCount, kTextMessageCells)) return false;

        if (!Texts(p_.comments_i) || !Texts(p_.comments_j) || !Texts(p_.comments_k) ||
            !Texts(p_.comments_l) || !Texts(p_.comments_q) || !Texts(p_.comments_u) ||
            !Texts(p_.comments_v) || !Texts(p_.comments_w))
            return false;
        if (current) {
            if (!Texts(p_.comments_m)) return false;
        } else {
            // The older layout holds comments for the first 16 relays only. The others are
            // cleared, or they would keep the comments of the previous document.
            std::span<std::string> relays(p_.comments_m);
            if (!Texts(relays.first(16))) return false;
            for (std::string& comment : relays.subspan(16)) comment.clear();
        }
        if (!Texts(p_.comments_t) || !Texts(p_.comments_c) || !Texts(p_.comments_a)) return false;
        if (current) {
            if (!Texts(p_.comments_p)) return false;
        } else {
            for (std::string& comment : p_.comments_p) comment.clear();
        }
        // The && chain reads from left to right, so the order of the operands is the order in the
        // file, and the first text that is missing ends the parse.
        return Texts(p_.comments_rtc) && Texts(p_.comments_z) && Texts(p_.comments_x) &&
               Texts(p_.rung_comments) && Texts(p_.footer_texts);
    }

private:
    // The target is written only after the number has been read and found to fit, so a failing
    // item leaves its own field alone. Fields read before it keep their new values.
    bool Int16(int16_t& target) {
        std::optional<double> value = reader_.ReadNumber();
        if (!value) return false;
        std::optional<int16_t> fitted = RoundToInt16(*value);
        if (!fitted) return false;
        target = *fitted;
        return true;
    }

    bool Byte(uint8_t& target) {
        std::optional<double> value = reader_.ReadNumber();
        if (!value) return false;
        std::optional<uint8_t> fitted = RoundToByte(*value);
        if (!fitted) return false;
        target = *fitted;
        return true;
    }

    // Reads `count` entries in plain storage order, which suits the ladder cells because they are
    // written rung after rung.
    bool Bytes(uint8_t* table, int count) {
        for (int i = 0; i < count; ++i)
            if (!Byte(table[i])) return false;
        return true;
    }

    // A block per line, `stored_rows` of its `rows` in row order.
    bool Blocks(uint8_t* table, int blocks, int stored_rows) {
        for (int block = 0; block < blocks; ++block)
            for (int row = 0; row < stored_rows; ++row)
                if (!Byte(table[row * blocks + block])) return false;
        return true;
    }

    // Undoes the conversion in AppendText: the file holds Windows-1252, the document UTF-8.
    std::optional<std::string> Text() {
        std::optional<std::string> text = reader_.ReadText();
        if (!text) return std::nullopt;
        return Cp1252ToUtf8(*text);
    }

    // Taking a span lets one method fill comment tables of different sizes as well as the leading
    // part of one, as the older relay comments need.
    bool Texts(std::span<std::string> targets) {
        for (std::string& target : targets) {
            std::optional<std::string> text = Text();
            if (!text) return false;
            target = std::move(*text);
        }
        return true;
    }

    ItemReader reader_;
    LadderProgram& p_;
};

}  // namespace

// Writes the current layout only. Title and path always go out; whether they are used is decided
// when the file is read.
std::string ProgramFileText(const LadderProgram& p) {
    std::string out;
    // A starting capacity to save reallocations, not a limit on the text's length.
    out.reserve(24 * 1024);
    AppendNumber(out, p.model);
    for (int16_t flag : p.ext_modules) AppendNumber(out, flag);
    out += kLineEnd;
    AppendText(out, p.program_title);
    AppendText(out, p.program_path);
    for (int rung = 0; rung < kRungCount; ++rung) {
        for (int slot = 0; slot < kRungBytes; ++slot)
            AppendNumber(out, p.ladder_cells[rung * kRungBytes + slot]);
        out += kLineEnd;
    }
    AppendBlockLines(out, p.time_switch_params, kTimeSwitchCount, kTimeSwitchRows);
    AppendBlockLines(out, p.timer_params, kTimerCount, kTimerRows);
    AppendBlockLines(out, p.counter_params, kCounterCount, kCounterRows);
    AppendBlockLines(out, p.analog_params, kAnalogCount, kAnalogStoredRows);
    AppendBlockLines(out, p.compare_params, kCompareCount, kCompareRows);
    AppendBlockLines(out, p.text_messages, kTextMessageCount, kTextMessageCells);
    // The order of ElementKinds() has to match the order in which Parse reads the comment tables.
    // If the two differed, comments would load under the wrong kind of element.
    for (const ElementKind& kind : ElementKinds()) AppendTexts(out, CommentArray(p, kind.kind));
    AppendTexts(out, p.rung_comments);
    AppendTexts(out, p.footer_texts);
    return out;
}

Result<void, FileError> WriteProgramFile(const LadderProgram& program, const std::string& path) {
    return WriteFileReplacing(path, ProgramFileText(program));
}

bool ParseProgramFileText(std::string_view bytes, LadderProgram& program, bool adopt_name) {
    return ProgramParser(bytes, program).Parse(adopt_name);
}

// Both causes show the same words: the user learns which file could not be opened.
std::string ProgramFileErrorText(ProgramFileError, const std::string& path,
                                 const TextService& texts) {
    return texts.Text(kReadFailedMessage) + path;
}

Result<void, ProgramFileError> ReadProgramFile(LadderProgram& program, const std::string& path,
                                               const std::string& program_folder) {
    Result<std::string, FileError> bytes = ReadWholeFile(path);
    if (!bytes) return Err(ProgramFileError::Unreadable);
    // Parse into a copy so that a file that fails half-way leaves the document untouched.
    LadderProgram scratch = program;
    // The paths are compared as text, so the title and path are adopted only if `path` is spelled
    // exactly as the folder plus "/def.txt". For other files the copy keeps the document's present
    // title and path.
    const bool adopt_name = path == program_folder + "/def.txt";
    if (!ParseProgramFileText(*bytes, scratch, adopt_name))
        return Err(ProgramFileError::NotAProgram);
    // The copy began as the present document, so what the file does not hold, such as the use
    // marks of the soft texts, carries over unchanged.
    program = std::move(scratch);
    return Ok();
}

bool ReportProgramFileRead(const Result<void, ProgramFileError>& read, const std::string& path,
                           MessageService& messages, const TextService& texts) {
    if (!read)
        messages.Show(ProgramFileErrorText(read.error(), path, texts), MsgIcon::Critical,
                      MsgButtons::Ok);
    return read.ok();
}

bool ReportProgramFileWrite(const Result<void, FileError>& written, MessageService& messages) {
    if (!written) messages.Show(FileErrorText(written.error()), MsgIcon::None, MsgButtons::Ok);
    return written.ok();
}

// Parsing does not call this, so a caller has to run it for cells that use the older codes. The
// two source ranges do not overlap and the results, 170 to 184 and 210 to 225, lie outside both,
// so a second run changes nothing. For example 49 + 161 = 210 and 10 + 160 = 170.
void UpgradeCellNumberCodes(LadderProgram& program) {
    for (uint8_t& cell : program.ladder_cells) {
        if (cell >= 49 && cell <= 64)
            cell = static_cast<uint8_t>(cell + 161);
        else if (cell >= 10 && cell <= 24)
            cell = static_cast<uint8_t>(cell + 160);
    }
}

}  // namespace plinkqv
