/*
 * Checks how Config.ini is written, read back and searched for its keys. One set of known settings
 * matches a golden file: the write tests compare bytes with it, while most read tests change one
 * of its lines and look at the settings that come out. The fixture supplies a scratch folder and a
 * message service that records what the user would have been shown. The key search is also tested
 * alone, on text held in memory.
 */
#include "app/config_ini.h"

#include "app/app_link_settings.h"

#include <gtest/gtest.h>

#include "platform/item_reader.h"
#include "platform/recording_message_service.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using test::ScratchFolder;

// These values must agree with config_golden.ini and with the texts the tests replace in it. They
// differ from the defaults listed in the missing file test, so a key that is not read shows up.
ApplicationSettings KnownSettings() {
    ApplicationSettings s;
    s.language_dialog_shown = 1;
    s.language_offset = 900;
    s.big_endian = false;
    s.modbus_id = 17;
    // -32768 + 3 = -32765: the port number is added to the lowest 16-bit value.
    s.comm_port = -32765;  // USB cable on COM3
    s.usb_driver_installed = 1;
    s.baud_rate_index = 2;
    s.baud_rate = "2400";
    s.parity_index = 1;
    s.parity = "EVEN";
    s.stop_bit_index = 1;
    s.stop_bit = "2";
    return s;
}

// GoogleTest builds a new fixture for each test, so no file or message carries over from one to
// the next.
class ConfigIniTest : public ::testing::Test {
protected:
    // Config.ini made of the golden file with one line replaced.
    void WriteGoldenWith(const std::string& from, const std::string& to) {
        std::string text = test::ReadFixture("config_golden.ini");
        size_t at = text.find(from);
        // This ends the helper alone: the test is marked failed but goes on, with Config.ini as it
        // was before the call.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test::WriteBytes(folder.File("Config.ini"), text);
    }

    // Reads into fresh default settings, so a key that is skipped or refused shows its default.
    ApplicationSettings Read() {
        ApplicationSettings s;
        ReadConfigIni(s, folder.path(), messages);
        return s;
    }

    ScratchFolder folder;
    RecordingMessageService messages;
};

TEST_F(ConfigIniTest, WrittenFileIsTheGoldenOneAndAppliesTheLineSettings) {
    std::vector<ApplicationSettings> applied;
    ASSERT_TRUE(WriteConfigIni(KnownSettings(), folder.path(), messages,
                               [&](const ApplicationSettings& s) -> std::optional<std::string> {
                                   applied.push_back(s);
                                   // No text means the line settings were accepted; a text would
                                   // be reported as an error and fail the write.
                                   return std::nullopt;
                               }));
    EXPECT_EQ(test::ReadBytes(folder.File("Config.ini")), test::ReadFixture("config_golden.ini"));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], KnownSettings());
    EXPECT_TRUE(messages.messages.empty());
}

// The setters alone apply nothing: the callback runs once, in WriteConfigIni, and so sees the
// final id.
TEST_F(ConfigIniTest, TheLinkChangesTheRunsSettingsAndRewritesTheFile) {
    ApplicationSettings settings = KnownSettings();
    std::vector<uint8_t> applied_ids;
    AppLinkSettings link(settings, folder.path(), messages,
                         [&](const ApplicationSettings& s) -> std::optional<std::string> {
                             applied_ids.push_back(s.modbus_id);
                             return std::nullopt;
                         });
    EXPECT_EQ(link.CommPort(), -32765);
    // Made from the baud rate 2400, the first letter of EVEN, 8, and the stop bit text 2.
    EXPECT_EQ(CommSettingsText(link.LineChoice()), "2400,E,8,2");
    link.SetModbusId(254);
    CommLineChoice choice = link.LineChoice();
    choice.parity_index = 0;
    choice.parity = "NONE";
    link.SetLineChoice(choice);
    ASSERT_TRUE(link.WriteConfigIni());
    EXPECT_EQ(applied_ids, std::vector<uint8_t>{254});
    ApplicationSettings read = Read();
    EXPECT_EQ(read.modbus_id, 254);
    EXPECT_EQ(read.parity, "none");
    // The link changes the caller's own settings object, not a copy of it.
    EXPECT_EQ(settings.parity_index, 0);
}

TEST_F(ConfigIniTest, ReadBackRestoresEverySettingWithLowerCaseTexts) {
    // A null callback is accepted: the file is written and no line settings are applied.
    ASSERT_TRUE(WriteConfigIni(KnownSettings(), folder.path(), messages, nullptr));
    ApplicationSettings expected = KnownSettings();
    expected.parity = "even";
    EXPECT_EQ(Read(), expected);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ConfigIniTest, ShippedDefaultFileIsInTheWrittenForm) {
    test::WriteBytes(folder.File("Config.ini"), test::ReadBytes(PLINKQV_DEFAULT_CONFIG));
    ApplicationSettings s = Read();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(s.language_dialog_shown, 0);
    // Reading turns the text to lower case, so the capitals are put back before the byte
    // comparison.
    s.parity = "NONE";
    EXPECT_EQ(ConfigIniText(s), test::ReadBytes(PLINKQV_DEFAULT_CONFIG));
}

// Nothing has written to the scratch folder yet. The test also pins the defaults that other tests
// rely on.
TEST_F(ConfigIniTest, MissingFileIsReportedAndLeavesTheDefaults) {
    ApplicationSettings s = Read();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "File not found");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(s.comm_port, 1);
    EXPECT_EQ(s.modbus_id, 254);
    EXPECT_TRUE(s.big_endian);
    EXPECT_EQ(s.language_offset, 0);
    EXPECT_EQ(s.language_dialog_shown, 0);
    EXPECT_EQ(s.baud_rate_index, 0);
    EXPECT_EQ(s.baud_rate, "9600");
    EXPECT_EQ(s.parity, "NONE");
    EXPECT_EQ(s.stop_bit, "1");
}

// The keys are still in the file, but without the header they are ignored: the port stays 1
// instead of becoming -32765.
TEST_F(ConfigIniTest, NoHeaderKeepsTheDefaultsSilently) {
    WriteGoldenWith("[APPLICATION SETTINGS]", "[OTHER]");
    ApplicationSettings s = Read();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(s.comm_port, 1);
    EXPECT_EQ(s.modbus_id, 254);
    EXPECT_EQ(s.language_offset, 0);
}

TEST_F(ConfigIniTest, ReadRules) {
    struct Case {
        std::string from, to;
        std::function<void(const ApplicationSettings&)> check;
    };
    // Values out of range are corrected without a message: id 0 becomes 1, and a bad index becomes
    // 0. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The \r after "BaudRate:=
    // 2" keeps the search from matching inside "StrBaudRate:= 2400".
    const Case cases[] = {
        {"ModbusID:= 17", "ModbusID:= 0", [](auto& s) { EXPECT_EQ(s.modbus_id, 1); }},
        {"BaudRate:= 2\r", "BaudRate:= 5\r", [](auto& s) { EXPECT_EQ(s.baud_rate_index, 0); }},
        {"BaudRate:= 2\r", "BaudRate:= 3\r",
         [](auto& s) {
             EXPECT_EQ(s.baud_rate_index, 3);
             EXPECT_EQ(s.modbus_id, 17);
         }},
        {"Parity:= 1", "Parity:= 3", [](auto& s) { EXPECT_EQ(s.parity_index, 0); }},
        {"StopBit:= 1", "StopBit:= 2", [](auto& s) { EXPECT_EQ(s.stop_bit_index, 0); }},
        {"Port:= -32765", "PORT:= -32768", [](auto& s) { EXPECT_EQ(s.comm_port, -32768); }},
        {"Port:= -32765", "Port:= 2.5", [](auto& s) { EXPECT_EQ(s.comm_port, 2); }},
        {"Port:= -32765", "Port:= 3.5", [](auto& s) { EXPECT_EQ(s.comm_port, 4); }},
        {"Port:= -32765", "Port:= abc", [](auto& s) { EXPECT_EQ(s.comm_port, 0); }},
        {"Port:= -32765", "Port:=", [](auto& s) { EXPECT_EQ(s.comm_port, 0); }},
        {"Endian:= 0", "endian:= 7", [](auto& s) { EXPECT_TRUE(s.big_endian); }},
        {"Language:= 900", "Language:= 450", [](auto& s) { EXPECT_EQ(s.language_offset, 450); }},
        {"StrParity:= EVEN", "StrParity:= NONE", [](auto& s) { EXPECT_EQ(s.parity, "none"); }},
        // A key after "//" is a comment; the real key line is gone.
        {"ModbusID:= 17", "// ModbusID:= 99", [](auto& s) { EXPECT_EQ(s.modbus_id, 254); }},
        // Without its blank after ":=" a value loses its first character, and the seven keys
        // searched with the blank are not found at all.
        {"ModbusID:= 17", "ModbusID:=17", [](auto& s) { EXPECT_EQ(s.modbus_id, 7); }},
        {"StrBaudRate:= 2400", "StrBaudRate:=2400",
         [](auto& s) { EXPECT_EQ(s.baud_rate, "9600"); }},
    };
    for (const Case& c : cases) {
        WriteGoldenWith(c.from, c.to);
        // Cleared for every case, so that the check at the end of the loop speaks for this case
        // alone.
        messages.messages.clear();
        ApplicationSettings s = Read();
        SCOPED_TRACE(c.to);
        c.check(s);
        EXPECT_TRUE(messages.messages.empty());
    }
}

// 300 is beyond the 255 an 8-bit id can hold, so it is reported and the default 254 stays. An id
// of 0 does fit and is corrected silently, as the read rules show.
TEST_F(ConfigIniTest, ValueThatDoesNotFitSpoilsOnlyItsOwnKey) {
    WriteGoldenWith("ModbusID:= 17", "ModbusID:= 300");
    ApplicationSettings s = Read();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Overflow");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(s.modbus_id, 254);
    EXPECT_EQ(s.comm_port, -32765);     // read before it
    EXPECT_EQ(s.language_offset, 900);  // read after it
    EXPECT_EQ(s.stop_bit, "2");

    // 40000 is above 32767, the highest signed 16-bit number. The port keeps its default 1,
    // whereas a text such as abc gives 0.
    WriteGoldenWith("Port:= -32765", "Port:= 40000");
    messages.messages.clear();
    s = Read();
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(s.comm_port, 1);
    EXPECT_EQ(s.modbus_id, 17);
}

TEST_F(ConfigIniTest, FailuresOfTheWriteAndOfTheLineSettingsAreShown) {
    EXPECT_FALSE(WriteConfigIni(KnownSettings(), folder.File("missing"), messages, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Path not found");

    messages.messages.clear();
    EXPECT_FALSE(WriteConfigIni(KnownSettings(), folder.path(), messages,
                                [](const ApplicationSettings&) -> std::optional<std::string> {
                                    return "Invalid port number";
                                }));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Invalid port number");
    // The file is complete although the call returned false: a refusal of the line settings does
    // not undo the write.
    EXPECT_EQ(test::ReadBytes(folder.File("Config.ini")), test::ReadFixture("config_golden.ini"));
}

TEST(FindConfigValue, FindsKeysAnywhereWhateverTheirCase) {
    // The lines cover a commented key, a longer key that contains the one searched for, blanks
    // around an item, and a comma inside quotes.
    ItemReader file(
        "// port:= 5\r\nStrBaudRate:= 4800\r\n  BAUDRATE:= 1  \r\n\"quoted:= X, y\"\r\n");
    std::string key = "BaudRate:=";
    std::string value = "untouched";
    // The first item holding the key wins: here the longer key of the earlier line.
    EXPECT_TRUE(FindConfigValue(file, key, value));
    // The search lowers the caller's key in place, so a key used again is no longer in its first
    // spelling.
    EXPECT_EQ(key, "baudrate:=");
    EXPECT_EQ(value, "4800");
    key = "Quoted:=";
    EXPECT_TRUE(FindConfigValue(file, key, value));
    // The quotes are gone, the comma did not split the item, and the value is in lower case like
    // the key.
    EXPECT_EQ(value, "x, y");
    // This key stands only behind "//", so it is not found, and a failed search must leave the
    // value alone.
    key = "Port:=";
    value = "untouched";
    EXPECT_FALSE(FindConfigValue(file, key, value));
    EXPECT_EQ(value, "untouched");
}

}  // namespace
}  // namespace plinkqv
