/*
 * Pins how the stored bytes of ladder cells turn into labels, symbols, coil pictures, help topics
 * and comment texts, and in what order a refresh redraws them. The label and look tests pass a
 * code byte and a number byte straight to free functions, where number byte 210 is shown as 1. The
 * ElementCommentsTest cases write bytes into a program instead and read back texts indexed by
 * screen row from a chosen top rung. The LadderRefresh cases replace the drawing with a recorder
 * and compare its log with the expected order, with and without a failing step.
 */
#include "editor/ladder_view.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recording_message_service.h"

namespace plinkqv {
namespace {

// Normally open contact codes. Except for 146 they are the ASCII capitals that appear in the
// labels, such as 73 for I.
constexpr uint8_t kNoCodes[] = {65, 67, 73, 74, 75, 76, 77, 80, 81, 84, 85, 86, 87, 88, 90, 146};
// Normally closed codes in the same order as the list above, each 26 higher than its partner (81
// and 107 for Q). The last pair breaks the pattern: 146 goes with 156, only 10 higher, so adding
// the offset to 146 does not give its closed form.
constexpr uint8_t kNcCodes[] = {91,  93,  99,  100, 101, 102, 103, 106,
                                107, 110, 111, 112, 113, 114, 116, 156};

// The number shown is the number byte minus 209, so 212 gives 3 and 241 gives 32. Capitals show as
// they are, while a closed code moves up by 6 to reach the small letter: 93 becomes 99, which is
// c. The pair 146 and 156 has characters of its own.
TEST(LadderView, LabelsShowTheCharacterThenTheNumber) {
    struct Case {
        uint8_t code, number;
        const char* label;
    };
    for (Case c : {
             Case{156, 212, "\u00F83"}, Case{93, 210, "c1"}, Case{77, 241, "M32"},
             Case{146, 225, "\u00D816"}, Case{73, 210, "I1"}, Case{107, 213, "q4"},
             Case{116, 213, "z4"}, Case{88, 225, "X16"},
             Case{73, '1', "I-160"},    // an old-form byte keeps its raw value
             Case{66, 209, "B0"},       // junk codes still get a label
             Case{249, 210, "\u00FF1"}  // the last code with a character
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ContactLabel(c.code, c.number), c.label);
        EXPECT_EQ(ContactCellLook(c.code, c.number, SymbolStyle::Zelmo).value().label, c.label);
    }
}

// The shift by 6 takes code 249 to 255, the last character there is, so 250 and above have none.
// ContactLabel reports that as nullopt, and ContactCellLook turns it into an error for the whole
// cell.
TEST(LadderView, ACodeShiftedPastTheCharacterSetFailsTheCell) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 250; code <= 255; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ContactLabel(static_cast<uint8_t>(code), 210), std::nullopt);
        const auto look = ContactCellLook(static_cast<uint8_t>(code), 210, SymbolStyle::Plc);
        ASSERT_FALSE(look) << "no error";
        EXPECT_STREQ(CellDrawErrorText(look.error()), "Invalid procedure call or argument");
    }
}

// The number byte passed here is a valid 210, so the empty label comes from the cell code alone.
TEST(LadderView, EmptyAndLinkCellsHideTheirLabelInEveryStyle) {
    for (SymbolStyle style : {SymbolStyle::Zelmo, SymbolStyle::Plc, SymbolStyle::Electrical}) {
        const ContactLook empty = ContactCellLook(CellEmpty, 210, style).value();
        EXPECT_EQ(empty.symbol, ContactSymbol::Empty);
        EXPECT_EQ(empty.label_place, LabelPlace::Hidden);
        EXPECT_EQ(empty.label, "");
        const ContactLook link = ContactCellLook(CellHLink, 210, style).value();
        EXPECT_EQ(link.symbol, ContactSymbol::Link);
        EXPECT_EQ(link.label_place, LabelPlace::Hidden);
        EXPECT_EQ(link.label, "");
    }
}

// Zelmo draws one labelled line for open and closed contacts alike, so there only the letter in
// the label tells them apart. The other two styles have separate symbols for the two kinds and
// move the label to the corner.
TEST(LadderView, ContactSymbolDependsOnNoOrNcAndTheStyle) {
    for (uint8_t code : kNoCodes) {
        SCOPED_TRACE(int{code});
        const ContactLook zelmo = ContactCellLook(code, 210, SymbolStyle::Zelmo).value();
        EXPECT_EQ(zelmo.symbol, ContactSymbol::LabelledLine);
        EXPECT_EQ(zelmo.label_place, LabelPlace::Centred);
        const ContactLook plc = ContactCellLook(code, 210, SymbolStyle::Plc).value();
        EXPECT_EQ(plc.symbol, ContactSymbol::PlcNo);
        EXPECT_EQ(plc.label_place, LabelPlace::Corner);
        EXPECT_EQ(ContactCellLook(code, 210, SymbolStyle::Electrical).value().symbol,
                  ContactSymbol::ElectricalNo);
    }
    for (uint8_t code : kNcCodes) {
        SCOPED_TRACE(int{code});
        EXPECT_EQ(ContactCellLook(code, 210, SymbolStyle::Zelmo).value().symbol,
                  ContactSymbol::LabelledLine);
        EXPECT_EQ(ContactCellLook(code, 210, SymbolStyle::Plc).value().symbol,
                  ContactSymbol::PlcNc);
        const ContactLook electrical = ContactCellLook(code, 210, SymbolStyle::Electrical).value();
        EXPECT_EQ(electrical.symbol, ContactSymbol::ElectricalNc);
        EXPECT_EQ(electrical.label_place, LabelPlace::Corner);
    }
    // An unknown code keeps the old symbol but gets its label in the corner.
    for (uint8_t code : {66, 92, 120, 147, 200}) {
        SCOPED_TRACE(int{code});
        const ContactLook look = ContactCellLook(code, 211, SymbolStyle::Electrical).value();
        EXPECT_EQ(look.symbol, ContactSymbol::KeepPicture);
        EXPECT_EQ(look.label_place, LabelPlace::Corner);
        // The label of an unknown code follows the usual rule: 66 with number byte 211 reads B2.
        EXPECT_EQ(look.label, *ContactLabel(code, 211));
        EXPECT_EQ(ContactCellLook(code, 211, SymbolStyle::Plc).value().symbol,
                  ContactSymbol::KeepPicture);
        EXPECT_EQ(ContactCellLook(code, 211, SymbolStyle::Zelmo).value().symbol,
                  ContactSymbol::LabelledLine);
    }
}

TEST(LadderView, CoilLooks) {
    EXPECT_EQ(CoilLabel('Q', 210), "Q1");
    EXPECT_EQ(CoilLabel('T', 225), "T16");

    // The function byte alone decides that a coil cell is empty; the letter Q and number 210 are
    // still present but give no label.
    const CoilLook empty = CoilCellLook(CellEmpty, 'Q', 210);
    EXPECT_TRUE(empty.empty);
    EXPECT_EQ(empty.label, "");
    EXPECT_EQ(empty.image_key, "");

    struct Case {
        uint8_t function;
        const char* key;
    };
    for (Case c :
         {Case{148, "IMG_148"}, Case{149, "IMG_149"}, Case{83, "IMG_083"}, Case{82, "IMG_082"},
          Case{84, "IMG_084"}, Case{67, "IMG_067"}, Case{68, "IMG_068"}}) {
        SCOPED_TRACE(c.key);
        const CoilLook look = CoilCellLook(c.function, 'M', 241);
        EXPECT_FALSE(look.empty);
        EXPECT_EQ(look.label, "M32");
        EXPECT_EQ(look.image_key, c.key);
        EXPECT_TRUE(look.has_picture);
    }
    // The key is the function number padded to three digits. It is built for functions without a
    // picture too, so a key is no proof that an image exists.
    EXPECT_EQ(CoilFunctionImageKey(5), "IMG_005");

    // Going through all 256 byte values shows that the seven functions listed above are the only
    // ones with a picture. A new picture has to be added to that list and to this count.
    int with_image = 0;
    for (int function = 0; function < 256; ++function)
        if (HasCoilFunctionImage(static_cast<uint8_t>(function))) ++with_image;
    EXPECT_EQ(with_image, 7);
    // A function without a picture still has its label: the cell is drawn up to the picture.
    const CoilLook unknown = CoilCellLook(81, 'Q', 210);
    EXPECT_FALSE(unknown.empty);
    EXPECT_EQ(unknown.label, "Q1");
    EXPECT_FALSE(unknown.has_picture);
}

TEST(LadderView, LabelAndCoilPicturePlaces) {
    // Each coordinate is half the space left over: (95 - 31) / 2 = 32 and (47 - 25) / 2 = 11.
    EXPECT_EQ(CentredLabelPosition(95, 47, 31, 25), (CellPoint{32, 11}));
    // Halves round to the even neighbour, so 32.5 goes down to 32 while 11.5 goes up to 12. Plain
    // truncation or rounding half up would fail one of the two.
    EXPECT_EQ(CentredLabelPosition(95, 47, 30, 24), (CellPoint{32, 12}));  // 32.5 and 11.5

    // Style 0: picture 11 x 17 and label 27 wide centred together, the label one pixel higher.
    EXPECT_EQ(PlaceCoilPictureAndLabel(SymbolStyle::Zelmo, 95, 47, 27, 11, 17),
              (CoilPlacement{{28, 15}, {39, 14}}));
    // The other styles ignore the cell size and start at the corner: picture at 3, 3 and label one
    // pixel past its right edge, at 3 + 11 + 1 = 15.
    for (SymbolStyle style : {SymbolStyle::Plc, SymbolStyle::Electrical})
        EXPECT_EQ(PlaceCoilPictureAndLabel(style, 95, 47, 27, 11, 17),
                  (CoilPlacement{{3, 3}, {15, 2}}));
}

TEST(LadderView, RungCaptionsHaveAtLeastTwoDigits) {
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(RungButtonCaption(0 + k + 1), (k < 9 ? "0" : "") + std::to_string(k + 1));
        EXPECT_EQ(RungButtonCaption(240 + k + 1), std::to_string(241 + k));
    }
    EXPECT_EQ(RungButtonCaption(99), "99");
    EXPECT_EQ(RungButtonCaption(100), "100");
}

TEST(LadderView, ModelsShown) {
    struct Case {
        int model;
        const char* text;
        bool analog, reset_help;
    };
    for (Case c : {Case{0, "110-240 V AC - M4KRV3", false, true},
                   Case{1, "12-24 V DC - M5KRV3", true, false},
                   Case{2, "110-240 V AC - M4KRV2X", false, true},
                   Case{3, "12-24 V DC - M5KRV2X", true, false}}) {
        SCOPED_TRACE(c.model);
        const std::optional<ModelDisplay> shown = ModelShown(c.model);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, c.text);
        EXPECT_EQ(shown->analog_enabled, c.analog);
        EXPECT_EQ(shown->reset_help_id, c.reset_help);
    }
    // Only 0 to 3 are models; the values just outside on both sides give nothing instead of
    // falling back to some model.
    EXPECT_EQ(ModelShown(-1), std::nullopt);
    EXPECT_EQ(ModelShown(4), std::nullopt);
}

TEST(LadderView, HelpTopicOfTheSelectedCell) {
    struct Case {
        char letter;
        int id;
    };
    for (Case c : {Case{'I', 40}, Case{'J', 40}, Case{'K', 40}, Case{'L', 40}, Case{'Q', 50},
                   Case{'U', 50}, Case{'V', 50}, Case{'W', 50}, Case{'M', 60}, Case{'T', 70},
                   Case{'C', 80}, Case{'P', 100}, Case{'A', 110}, Case{'X', 119}, Case{'Z', 130}}) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(CellHelpContextId(static_cast<uint8_t>(c.letter)), c.id);
        // A closed contact opens the same topic as its open form, so the offset must be undone
        // before the letter is looked up.
        EXPECT_EQ(CellHelpContextId(static_cast<uint8_t>(c.letter + NcCodeOffset)), c.id);
    }
    EXPECT_EQ(CellHelpContextId(146), 90);
    EXPECT_EQ(CellHelpContextId(156), 90);
    EXPECT_EQ(CellHelpContextId(110), 70);
    EXPECT_EQ(CellHelpContextId(88), 119);
    // Codes that belong to no element, the junk code 66 among them, share one general topic.
    for (uint8_t code : {128, 133, 143, 0, 66, 255}) EXPECT_EQ(CellHelpContextId(code), 360);
}

// Starts from a cleared program with a few comments filled in. Index 0 of each comment list
// belongs to the element numbered 1, so number byte 210 finds entry 0 and 241 finds entry 31.
class ElementCommentsTest : public ::testing::Test {
protected:
    ElementCommentsTest() {
        ClearProgramContents(program);
        program.comments_q[1] = "Pump";
        program.comments_q[0] = "Lamp";
        program.comments_m[31] = "Last relay";
        program.comments_i[0] = "Start";
        program.comments_rtc[2] = "Night";
        program.comments_t[0] = "Delay";
    }
    // The program is one flat array of rungs, kRungBytes each, so a slot is found by rung times
    // that size plus the slot.
    void Put(int rung, int slot, uint8_t value) {
        program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)] = value;
    }
    void Contact(int rung, int column, uint8_t code, uint8_t number) {
        Put(rung, ContactCodeSlot(column), code);
        Put(rung, ContactNumberSlot(column), number);
    }
    void Coil(int rung, uint8_t function, uint8_t letter, uint8_t number) {
        Put(rung, kSlotCoilFunction, function);
        Put(rung, kSlotCoilLetter, letter);
        Put(rung, kSlotCoilNumber, number);
    }
    LadderProgram program;
};

// Row 0 of the result is rung 3 and each row has three contacts, so rung 4 starts at contacts[3]
// and rung 5 at contacts[6]. An empty string clears a label, while nullopt leaves its old text in
// place; the two must not be merged.
TEST_F(ElementCommentsTest, ContactsTakeTheCommentOfTheirKindNoAndNcAlike) {
    Contact(3, 1, 'Q', 211);
    Contact(3, 2, 'Q' + NcCodeOffset, 211);
    Contact(3, 3, 156, 212);
    // The old form counts from the character '1', so this finds the comment of I1 even though
    // ContactLabel shows the same byte as -160.
    Contact(4, 1, 'I', '1');  // the old number form
    Contact(4, 2, CellHLink, 128);
    Contact(4, 3, 66, 210);  // no comments for a junk code
    const ElementCommentTexts texts = ElementComments(program, 3);
    EXPECT_EQ(texts.contacts[0], "Pump");
    EXPECT_EQ(texts.contacts[1], "Pump");
    EXPECT_EQ(texts.contacts[2], "Night");
    EXPECT_EQ(texts.contacts[3], "Start");
    EXPECT_EQ(texts.contacts[4], "");
    EXPECT_EQ(texts.contacts[5], std::nullopt);
    EXPECT_EQ(texts.contacts[6], "");  // rung 5 is empty
}

TEST_F(ElementCommentsTest, ANumberOutsideItsKindEmptiesOnlyThatLabel) {
    Contact(0, 1, 'Q', 215);  // Q5: the base has four outputs
    Contact(0, 2, 'Q', 210);
    // Number byte 209 means 0, one below the first timer, so a lookup without a lower bound would
    // read before the list.
    Contact(0, 3, 'T' + NcCodeOffset, 209);
    Coil(0, CoilContactor, 'M', 241);
    Contact(1, 1, 'I', 210);
    const ElementCommentTexts texts = ElementComments(program, 0);
    EXPECT_EQ(texts.contacts[0], "");
    EXPECT_EQ(texts.contacts[1], "Lamp");
    EXPECT_EQ(texts.contacts[2], "");
    EXPECT_EQ(texts.coils[0], "Last relay");
    EXPECT_EQ(texts.contacts[3], "Start");
}

// The function byte plays no part in the lookup; only the letter and number do. An empty letter or
// a number out of range clears the label, and a letter that is no coil kind gives nullopt. Small
// letters count as no coil kind here, unlike in contacts.
TEST_F(ElementCommentsTest, CoilsFollowTheirLetterWhateverTheFunction) {
    Coil(240, CellEmpty, 'Q', 210);      // drawn empty, but the comment still follows Q1
    Coil(241, CoilSet, CellEmpty, 210);  // drawn, but no comment
    Coil(242, CoilContactor, 'I', 210);  // not a coil letter: the label stays
    Coil(243, CoilContactor, 'q', 210);
    Coil(244, CoilTrigger, 'T', 210);
    Coil(245, CoilContactor, 'Q', 230);
    const ElementCommentTexts texts = ElementComments(program, 240);
    EXPECT_EQ(texts.coils[0], "Lamp");
    EXPECT_EQ(texts.coils[1], "");
    EXPECT_EQ(texts.coils[2], std::nullopt);
    EXPECT_EQ(texts.coils[3], std::nullopt);
    EXPECT_EQ(texts.coils[4], "Delay");
    EXPECT_EQ(texts.coils[5], "");
    EXPECT_EQ(texts.coils[9], "");  // rung 249, empty
}

// From top rung 245 only rows 0 to 4 have a rung, 249 being the last, so row 5 gets nullopt and
// not an empty text.
TEST_F(ElementCommentsTest, RowsBelowTheLastRungStayAsTheyWere) {
    const ElementCommentTexts texts = ElementComments(program, 245);
    EXPECT_EQ(texts.coils[4], "");
    EXPECT_EQ(texts.contacts[14], "");
    EXPECT_EQ(texts.coils[5], std::nullopt);
    EXPECT_EQ(texts.contacts[15], std::nullopt);
    // A negative top rung is cut off the same way: rows 0 to 2 would be rungs -3 to -1, and row 3
    // is rung 0.
    EXPECT_EQ(ElementComments(program, -3).coils[2], std::nullopt);
    EXPECT_EQ(ElementComments(program, -3).coils[3], "");
}

// Records the steps in order; the named drawing step fails with a coil that has no picture.
class RecordingSteps : public LadderRefreshSteps {
public:
    // The default empty name matches no step, so a recorder built without an argument never fails.
    explicit RecordingSteps(std::string failing = "") : failing_(std::move(failing)) {}
    void LetPendingEventsThrough() override { log.push_back("events"); }
    void ShowRungNumbersAndComments() override { log.push_back("rungs"); }
    Result<void, CellDrawError> DrawContactCells() override { return Draw("contacts"); }
    Result<void, CellDrawError> DrawConnectCells() override { return Draw("connections"); }
    Result<void, CellDrawError> DrawCoilCells() override { return Draw("coils"); }
    void ShowElementComments() override { log.push_back("comments"); }
    void CheckProgram() override { log.push_back("check"); }
    std::vector<std::string> log;

private:
    // Logs before failing, so a failed step still appears in the log and the order can be compared
    // in full.
    Result<void, CellDrawError> Draw(const std::string& step) {
        log.push_back(step);
        if (step == failing_) return Err(CellDrawError::NoCoilPicture);
        return Ok();
    }
    std::string failing_;
};

const std::vector<std::string> kDrawing = {"events",      "rungs", "contacts",
                                           "connections", "coils", "comments"};

// The program check comes last, after the comments, and leaving it out changes nothing else in the
// order.
TEST(LadderRefresh, ChecksOnceAfterTheDrawingOnlyWhenAsked) {
    RecordingMessageService messages;
    RecordingSteps with_check;
    RunLadderRefresh(with_check, true, messages);
    std::vector<std::string> expected = kDrawing;
    expected.push_back("check");
    EXPECT_EQ(with_check.log, expected);

    RecordingSteps without_check;
    RunLadderRefresh(without_check, false, messages);
    EXPECT_EQ(without_check.log, kDrawing);
    EXPECT_TRUE(messages.messages.empty());
}

// A failed drawing step is reported and then passed over: the log is the same as for a clean run,
// the check included. Each failure gives exactly one box.
TEST(LadderRefresh, AFailingStepGivesOneCriticalBoxAndTheLaterStepsRun) {
    for (const char* failing : {"contacts", "connections", "coils"}) {
        SCOPED_TRACE(failing);
        RecordingMessageService messages;
        RecordingSteps steps(failing);
        RunLadderRefresh(steps, true, messages);
        std::vector<std::string> expected = kDrawing;
        expected.push_back("check");
        EXPECT_EQ(steps.log, expected);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Element not found");
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.messages[0].title, kProgramTitle);
    }
}

}  // namespace
}  // namespace plinkqv
