/*
 * Turns Config.ini into ApplicationSettings and back. Reading sets the defaults, then looks up one
 * key after another; each lookup starts again at the top of the file and takes the first item that
 * holds the key. ConfigReader joins that lookup to small store functions, which check that a
 * number fits before they touch a setting. Writing rebuilds the whole text, comments included,
 * from the settings alone, so lines added to the file by hand are lost; after that the settings go
 * to the link's hook.
 */
#include "app/config_ini.h"

#include "platform/item_reader.h"
#include "platform/number_text.h"
#include "platform/run_time_error.h"
#include "platform/text_files.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

constexpr const char* kHeader = "[APPLICATION SETTINGS]";
constexpr const char* kOverflow = RunTimeErrorText(RunTimeError::Overflow);

// Lower case of a Windows-1252 text.
void LowerCase(std::string& text) {
    for (char& c : text) {
        // Unsigned, because the tests below compare values above 0x7F and a plain char may be
        // negative there.
        auto b = static_cast<uint8_t>(c);
        // 0xD7 is the multiplication sign, and adding 0x20 would turn it into the division sign
        // 0xF7. The capitals outside these ranges need their own steps: 0x8A, 0x8C and 0x8E have
        // their small letters 0x10 higher, and 0x9F pairs with 0xFF.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            b += 0x20;
        else if (b == 0x8A || b == 0x8C || b == 0x8E)
            b += 0x10;
        else if (b == 0x9F)
            b = 0xFF;
        c = static_cast<char>(b);
    }
}

// Strips blanks only; a tab stays part of the text. A text of nothing but blanks gives an empty
// string, which the lookup skips.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

// One line of the file, held texts without line breaks.
std::string Line(const std::string& text) {
    std::string line = Utf8ToCp1252(text);
    // A line break inside a held text would spread its value over two lines of the file, so each
    // becomes a blank before the real ending is added.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line + "\r\n";
}

class ConfigReader {
public:
    ConfigReader(ItemReader& file, MessageService& messages) : file_(file), messages_(messages) {}

    // Looks the key up and hands its value to `store`; a value that does not fit is reported.
    template <typename Store>
    void Key(const char* key, Store store) {
        // FindConfigValue lower-cases its key in place, so it gets a copy of the constant.
        std::string lowered = key;
        std::string value;
        // An absent key is no error: the setting keeps its default and no message appears.
        if (!FindConfigValue(file_, lowered, value)) return;
        if (!store(Val(value))) messages_.Show(kOverflow, MsgIcon::Critical, MsgButtons::Ok);
    }

    void TextKey(const char* key, std::string& target) {
        std::string lowered = key;
        std::string value;
        if (FindConfigValue(file_, lowered, value)) target = Cp1252ToUtf8(value);
    }

private:
    ItemReader& file_;
    MessageService& messages_;
};

// The returned function holds a reference to the setting and must not outlive it. It gives false
// when the rounded number does not fit, with the setting untouched.
auto StoreInt16(int16_t& target) {
    return [&target](double value) {
        std::optional<int16_t> fitted = RoundToInt16(value);
        if (fitted) target = *fitted;
        return fitted.has_value();
    };
}

// A byte index; values above `highest` fall back to 0.
auto StoreIndex(uint8_t& target, int highest) {
    return [&target, highest](double value) {
        std::optional<uint8_t> fitted = RoundToByte(value);
        // With `highest` 3, a 3 is kept and a 7 becomes 0 without a message; only a number that
        // does not fit a byte is reported.
        if (fitted) target = *fitted > highest ? 0 : *fitted;
        return fitted.has_value();
    };
}

}  // namespace

// The key may stand anywhere in the item, not just at its start. "parity:= " also occurs in a
// "strparity:= " line, so the index line has to come before its text line, the order ConfigIniText
// writes. When nothing matches, `value` is left as it was.
bool FindConfigValue(ItemReader& file, std::string& key, std::string& value) {
    file.Rewind();
    LowerCase(key);
    while (!file.AtEnd()) {
        std::optional<std::string> read = file.ReadText();
        if (!read) break;
        std::string item = Trim(*read);
        if (item.empty() || item.compare(0, 2, "//") == 0) continue;
        LowerCase(item);
        if (item.find(key) == std::string::npos) continue;
        // Everything after ":=" and the blank that follows it.
        size_t marker = item.find(":=");
        long position = marker == std::string::npos ? 0 : static_cast<long>(marker) + 1;
        // For "port:= 3" the marker is at 4, so position is 5 and length 8 - 5 - 2 = 1, which
        // leaves "3". For "port:=" the length is -1 and the value empty; a signed type is needed
        // for that test.
        long length = static_cast<long>(item.size()) - position - 2;
        if (length <= 0)
            value.clear();
        else
            value = item.substr(item.size() - static_cast<size_t>(length));
        return true;
    }
    return false;
}

void ReadConfigIni(ApplicationSettings& s, const std::string& program_folder,
                   MessageService& messages) {
    // Set before the file is opened, so that each early return below leaves a complete set of
    // settings.
    s.comm_port = 1;
    s.modbus_id = 254;
    s.big_endian = true;
    s.language_dialog_shown = 0;
    s.language_offset = 0;
    // Line settings that the file does not name start at their first choice.
    s.usb_driver_installed = 0;
    s.baud_rate_index = 0;
    s.baud_rate = "9600";
    s.parity_index = 0;
    s.parity = "NONE";
    s.stop_bit_index = 0;
    s.stop_bit = "1";

    Result<std::string, FileError> bytes = ReadWholeFile(program_folder + "/" + kConfigIniName);
    if (!bytes) {
        messages.Show(FileErrorText(bytes.error()), MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    ItemReader file(*bytes);
    std::string header = kHeader;
    std::string ignored;
    // Without the header line no key is read and the defaults stand, with no message.
    if (!FindConfigValue(file, header, ignored)) return;

    ConfigReader config(file, messages);
    config.Key("Port:=", StoreInt16(s.comm_port));
    config.Key("Endian:=", [&s](double value) {
        std::optional<int16_t> fitted = RoundToInt16(value);
        if (fitted) s.big_endian = *fitted != 0;
        return fitted.has_value();
    });
    config.Key("ModbusID:=", [&s](double value) {
        std::optional<uint8_t> fitted = RoundToByte(value);
        // 0 is not kept as an ID: a file that says 0 gives 1.
        if (fitted) s.modbus_id = *fitted == 0 ? 1 : *fitted;
        return fitted.has_value();
    });
    config.Key("Language:=", StoreInt16(s.language_offset));
    // 255 is the highest byte, so here no value that fits falls back to 0.
    config.Key("LanguageDlg:=", StoreIndex(s.language_dialog_shown, 255));
    // From here on the keys end in a blank. Items are trimmed before the match, so a line with
    // nothing after its ":= " has lost that blank and is passed over.
    config.Key("Value:= ", StoreInt16(s.usb_driver_installed));
    config.Key("BaudRate:= ", StoreIndex(s.baud_rate_index, 3));
    config.TextKey("StrBaudRate:= ", s.baud_rate);
    config.Key("Parity:= ", StoreIndex(s.parity_index, 2));
    config.TextKey("StrParity:= ", s.parity);
    config.Key("StopBit:= ", StoreIndex(s.stop_bit_index, 1));
    config.TextKey("StrStopBit:= ", s.stop_bit);
}

std::string ConfigIniText(const ApplicationSettings& s) {
    auto key = [](const char* name, const std::string& value) {
        // This is the form FindConfigValue cuts apart, with exactly one blank after ":=", and the
        // keys in ReadConfigIni rely on it; change them together.
        return Line(std::string(name) + ":= " + value);
    };
    auto number = [](int value) { return std::to_string(value); };
    std::string out;
    out += Line("// Comments are written like this") + Line("");
    out += Line("// This is a header do not delete this line") + Line(kHeader) + Line("");
    out += Line("// Language Dialog box option");
    out += Line("// 0 - If language dialog box is not shown at first run");
    out += Line("// 1 - If language dialog box is shown at first run");
    out += key("LanguageDlg", number(s.language_dialog_shown)) + Line("");
    out += Line("// Language Option") + Line("// 0 - English") + Line("// 900 - Portuguese") +
           Line("// 1800 - Polish");
    out += key("Language", number(s.language_offset)) + Line("");
    out += Line("// Endian Option") + Line("// 0 - Little endian") + Line("// 1 - Big endian");
    out += key("Endian", s.big_endian ? "1" : "0") + Line("");
    out += Line("// Modbus ID option") + Line("// Modbus ID from 1 to 254");
    out += key("ModbusID", number(s.modbus_id)) + Line("");
    out += Line("// Communication Port number");
    out += Line("// 128 - USB to serial interface cable is used.");
    out += Line("// 1 - 20 Serial communication Port");
    out += key("Port", number(s.comm_port)) + Line("");
    out += Line("// First Time USB Driver Installation Setting ");
    out += Line("// 0 - Driver are not Install First Time ");
    out += Line("// 1 - Drivers are Install On First Run ");
    out += key("Value", number(s.usb_driver_installed)) + Line("");
    out += Line("// Baud Rate") + key("BaudRate", number(s.baud_rate_index)) +
           key("StrBaudRate", s.baud_rate) + Line("");
    out += Line("// Parity") + key("Parity", number(s.parity_index)) + key("StrParity", s.parity) +
           Line("");
    // The stop-bit block stands twice, as it always has.
    for (int copy = 0; copy < 2; ++copy)
        out += Line("// StopBit") + key("StopBit", number(s.stop_bit_index)) +
               key("StrStopBit", s.stop_bit) + Line("");
    return out;
}

// A failed write returns before the hook runs, so the link keeps its settings. A failed hook also
// gives false, but by then the new file is in place. An empty hook counts as success.
bool WriteConfigIni(const ApplicationSettings& settings, const std::string& program_folder,
                    MessageService& messages, const ApplyCommSettingsHook& apply_comm_settings) {
    Result<void, FileError> written =
        WriteFileReplacing(program_folder + "/" + kConfigIniName, ConfigIniText(settings));
    if (!written) {
        messages.Show(FileErrorText(written.error()), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    if (apply_comm_settings) {
        if (std::optional<std::string> error = apply_comm_settings(settings)) {
            messages.Show(*error, MsgIcon::Critical, MsgButtons::Ok);
            return false;
        }
    }
    return true;
}

}  // namespace plinkqv
