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
    out += value < 0 ? '-' : ' ';
    out += std::to_string(value < 0 ? -value : value);
    out += ' ';
}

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
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    bool quote = text.find(',') != std::string::npos ||
                 (!text.empty() && (text[0] == '"' || text[0] == ' ' || text[0] == '\t'));
    if (quote) {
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
        int item_count = 0;
        while (!reader_.AtEnd()) {
            if (!reader_.ReadText()) break;
            if (++item_count > kMaxItemCount) return false;
        }
        reader_.Rewind();

        if (!Int16(p_.gintModel)) return false;
        for (int16_t& flag : p_.gintExtModules)
            if (!Int16(flag)) return false;
        std::optional<std::string> title = Text(), path = Text();
        if (!title || !path) return false;
        if (adopt_name) {
            p_.gstrProgramTitle = *title;
            p_.gstrProgramPath = *path;
        }
        if (!Bytes(p_.gbytLadderCells.data(), kLadderBytes)) return false;
        if (!Blocks(p_.gbytTimeSwitchParams.data(), kTimeSwitchCount, kTimeSwitchRows))
            return false;
        if (!Blocks(p_.gbytTimerParams.data(), kTimerCount, kTimerRows)) return false;
        if (!Blocks(p_.gbytCounterParams.data(), kCounterCount, kCounterRows)) return false;
        if (!Blocks(p_.gbytAnalogParams.data(), kAnalogCount, kAnalogStoredRows)) return false;

        // The line after the analog table tells the layouts apart: a compare counter has 7
        // numbers, a soft text message 36. Only a file that shows neither falls back to its count
        // of items.
        int numbers = reader_.NumbersLeftOnLine();
        bool current = numbers == kCompareRows        ? true
                       : numbers == kTextMessageCells ? false
                                                      : item_count > kOlderLayoutMaxItems;
        if (current) {
            if (!Blocks(p_.gbytCompareParams.data(), kCompareCount, kCompareRows)) return false;
        } else {
            ResetCompareTable(p_);
        }
        if (!Blocks(p_.gbytTextMessages.data(), kTextMessageCount, kTextMessageCells)) return false;

        if (!Texts(p_.gstrCommentsI) || !Texts(p_.gstrCommentsJ) || !Texts(p_.gstrCommentsK) ||
            !Texts(p_.gstrCommentsL) || !Texts(p_.gstrCommentsQ) || !Texts(p_.gstrCommentsU) ||
            !Texts(p_.gstrCommentsV) || !Texts(p_.gstrCommentsW))
            return false;
        if (current) {
            if (!Texts(p_.gstrCommentsM)) return false;
        } else {
            std::span<std::string> relays(p_.gstrCommentsM);
            if (!Texts(relays.first(16))) return false;
            for (std::string& comment : relays.subspan(16)) comment.clear();
        }
        if (!Texts(p_.gstrCommentsT) || !Texts(p_.gstrCommentsC) || !Texts(p_.gstrCommentsA))
            return false;
        if (current) {
            if (!Texts(p_.gstrCommentsP)) return false;
        } else {
            for (std::string& comment : p_.gstrCommentsP) comment.clear();
        }
        return Texts(p_.gstrCommentsRTC) && Texts(p_.gstrCommentsZ) && Texts(p_.gstrCommentsX) &&
               Texts(p_.gstrRungComments) && Texts(p_.gstrFooterTexts);
    }

private:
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

    std::optional<std::string> Text() {
        std::optional<std::string> text = reader_.ReadText();
        if (!text) return std::nullopt;
        return Cp1252ToUtf8(*text);
    }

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

std::string ProgramFileText(const LadderProgram& p) {
    std::string out;
    out.reserve(24 * 1024);
    AppendNumber(out, p.gintModel);
    for (int16_t flag : p.gintExtModules) AppendNumber(out, flag);
    out += kLineEnd;
    AppendText(out, p.gstrProgramTitle);
    AppendText(out, p.gstrProgramPath);
    for (int rung = 0; rung < kRungCount; ++rung) {
        for (int slot = 0; slot < kRungBytes; ++slot)
            AppendNumber(out, p.gbytLadderCells[rung * kRungBytes + slot]);
        out += kLineEnd;
    }
    AppendBlockLines(out, p.gbytTimeSwitchParams, kTimeSwitchCount, kTimeSwitchRows);
    AppendBlockLines(out, p.gbytTimerParams, kTimerCount, kTimerRows);
    AppendBlockLines(out, p.gbytCounterParams, kCounterCount, kCounterRows);
    AppendBlockLines(out, p.gbytAnalogParams, kAnalogCount, kAnalogStoredRows);
    AppendBlockLines(out, p.gbytCompareParams, kCompareCount, kCompareRows);
    AppendBlockLines(out, p.gbytTextMessages, kTextMessageCount, kTextMessageCells);
    for (const ElementKind& kind : ElementKinds()) AppendTexts(out, CommentArray(p, kind.kind));
    AppendTexts(out, p.gstrRungComments);
    AppendTexts(out, p.gstrFooterTexts);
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
    const bool adopt_name = path == program_folder + "/def.txt";
    if (!ParseProgramFileText(*bytes, scratch, adopt_name))
        return Err(ProgramFileError::NotAProgram);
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

void UpgradeCellNumberCodes(LadderProgram& program) {
    for (uint8_t& cell : program.gbytLadderCells) {
        if (cell >= 49 && cell <= 64)
            cell = static_cast<uint8_t>(cell + 161);
        else if (cell >= 10 && cell <= 24)
            cell = static_cast<uint8_t>(cell + 160);
    }
}

}  // namespace plinkqv
