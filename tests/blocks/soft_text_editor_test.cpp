/*
 * Drives the soft text editor without a window: bytes go into a program's message table, an editor
 * is opened on one message, keys, clicks and scripted picker tokens are fed in, and the cells,
 * overlays, cursor and table are checked. The editor works on its own copy of the 36 cells, which
 * reaches the table on OK and is dropped on Cancel or Escape. An embedded value has two forms: a
 * token of characters in the cells, such as "`2 50", and bytes in the table, such as 96, 2, 5, 0,
 * 32. The table has to be filled before the editor is opened, because the load happens on
 * activation.
 */
#include "blocks/soft_text_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "platform/recording_message_service.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;

// Holds everything the editor works on as plain members, so a test can prepare the table and flags
// beforehand and read the results afterwards, even once the editor is closed.
class SoftTextEditorTest : public ::testing::Test {
protected:
    // Cells from `cell` on of message `message`.
    void Put(int message, int cell, const Bytes& bytes) {
        // The cell number simply runs on, so a list may cross from one line of 12 into the next.
        // Some tests use that to build a value that does not fit its line. Nothing stops a list
        // that runs past cell 35.
        for (uint8_t b : bytes)
            program.text_messages[static_cast<size_t>(TextCellIndex(cell++, message))] = b;
    }
    // The 36 cells of a message, each 32 unless put.
    void Blank(int message) { Put(message, 0, Bytes(kTextMessageCells, kBlankCell)); }
    // Reads back through the same index function that Put writes through, so comparisons do not
    // depend on how the table arranges messages and cells.
    Bytes Stored(int message) const {
        Bytes bytes;
        for (int c = 0; c < kTextMessageCells; ++c)
            bytes.push_back(program.text_messages[static_cast<size_t>(TextCellIndex(c, message))]);
        return bytes;
    }

    // The message number must be set before the activation, which loads that message. A second
    // call replaces the previous editor with a new one, so nothing but the table and the fixture's
    // flags carries over.
    SoftTextEditor& Open(int message) {
        dialogs.current_text_message = message;
        editor.emplace(services);
        editor->Activate();
        return *editor;
    }
    // The cast keeps a character above 127 from reaching KeyPress as a negative code.
    void Type(const std::string& text) {
        for (char c : text) editor->KeyPress(static_cast<uint8_t>(c));
    }
    // Shows the token characters of a value as they stand in the cells, not the stored bytes;
    // Stored gives those.
    std::string Captions(int first, int count) const {
        std::string text;
        for (int c = first; c < first + count; ++c)
            text += static_cast<char>(editor->cells[static_cast<size_t>(c)].caption);
        return text;
    }
    int Cursor() const { return editor->CursorCell(); }

    LadderProgram program;
    SessionFlags session;
    BlockDialogState dialogs;
    RecordingMessageService messages;
    TextService texts;
    std::deque<std::string> picks;  // the scripted picker's tokens
    int picker_shown = 0;
    // Declared after the objects it refers to and before the editor, so the editor is destroyed
    // first, while all it works on still exists.
    SoftTextEditorServices services{.program = program,
                                    .session = session,
                                    .dialogs = dialogs,
                                    .messages = messages,
                                    .texts = texts,
                                    .show_picker = [this] {
                                        // Tokens are handed out in order, one per call. An empty
                                        // queue gives an empty token, which the editor takes as
                                        // nothing chosen.
                                        ++picker_shown;
                                        std::string token = picks.empty() ? "" : picks.front();
                                        if (!picks.empty()) picks.pop_front();
                                        return token;
                                    }};
    std::optional<SoftTextEditor> editor;
};

TEST_F(SoftTextEditorTest, AMessageOfZerosOpensBlankAndLeavesBlanksInTheTable) {
    Put(0, 0, {'Q'});
    SoftTextEditor& e = Open(2);
    // Titles count from 1, so index 2 reads 3.
    EXPECT_EQ(e.caption, "Soft Text Message 3");
    EXPECT_TRUE(dialogs.text_form_loaded);
    EXPECT_EQ(Captions(0, kTextMessageCells), std::string(kTextMessageCells, ' '));
    EXPECT_FALSE(e.clear_all_enabled);
    EXPECT_EQ(Cursor(), 0);
    EXPECT_TRUE(e.blink_enabled);
    e.Cancel();
    EXPECT_TRUE(e.closed);
    EXPECT_FALSE(dialogs.text_form_loaded);
    // The load itself turns the zeros into blanks in the table, so they stay after Cancel, and
    // this does not count as a modification.
    EXPECT_EQ(Stored(2), Bytes(kTextMessageCells, kBlankCell));
    EXPECT_EQ(Stored(0)[0], 'Q');
    EXPECT_EQ(Stored(0)[1], 0);  // other messages are not touched
    EXPECT_FALSE(session.program_modified);
}

TEST_F(SoftTextEditorTest, TypingMovesOnInReadingOrderAndArrowsStopAtTheEdges) {
    Blank(0);
    SoftTextEditor& e = Open(0);
    e.CellClicked(11);
    EXPECT_TRUE(e.KeyPress('A'));
    // Cell 11 ends the first line, yet typing runs on into cell 12. The arrows do not: Right on 11
    // stays there. On cell 35 a typed character is stored and the cursor stays.
    EXPECT_EQ(Cursor(), 12);
    e.CellClicked(35);
    Type("Z");
    EXPECT_EQ(Cursor(), 35);
    EXPECT_EQ(Captions(11, 1) + Captions(35, 1), "AZ");
    EXPECT_TRUE(e.clear_all_enabled);
    EXPECT_TRUE(e.message_edited);
    // 96 is the byte that opens an embedded value, so it must not get in as a typed character.
    // Control codes and codes above 127 are refused too.
    for (int code : {96, 13, 8, 129, 200}) EXPECT_FALSE(e.KeyPress(code)) << code;

    struct Case {
        int from;
        EditorKey key;
        int to;
    } cases[] = {
        {11, EditorKey::Right, 11}, {0, EditorKey::Left, 0},    {12, EditorKey::Left, 12},
        {5, EditorKey::Up, 5},      {29, EditorKey::Down, 29},  {5, EditorKey::Down, 17},
        {17, EditorKey::Left, 16},  {17, EditorKey::Enter, 24}, {30, EditorKey::Enter, 30},
    };
    // The clicked cell is the start of the case, so the cases do not depend on their order.
    for (const Case& c : cases) {
        e.CellClicked(c.from);
        EXPECT_TRUE(e.KeyDown(c.key, false));
        EXPECT_EQ(Cursor(), c.to) << c.from;
    }
}

// The insertion's fit: a value goes in at the cursor, or ends at the line's end when it would
// cross it, and never over a marker or a cell of another value.
TEST_F(SoftTextEditorTest, InsertionFitsTheLineOrIsRefused) {
    struct Case {
        const char* name;
        int at;  // a loaded value's cell, or -1
        Bytes value;
        int click;    // the cursor's cell
        int overlay;  // an overlay clicked after, or -1
        const char* token;
        int first;  // the cells the value takes from; -1 refused
        int width;
        int cursor;  // after the insertion
    } cases[] = {
        {"counter clamped", -1, {}, 9, -1, "`2 50", 7, 5, 12},
        {"timer, clamped start locked", 3, {96, 1, 2, 0, 32}, 9, -1, "`1 31", -1, 0, 9},
        {"date over a marker", 8, {96, 1, 3, 0, 32}, 3, -1, "`7 0", -1, 0, 3},
        {"date fills 4-11", -1, {}, 4, -1, "`7 0", 4, 8, 12},
        {"over a value's tail", 12, {96, 2, 5, 0, 32}, 2, 2, "`1 31", -1, 0, 14},
        {"time on the last line", -1, {}, 33, -1, "`7 1", 31, 5, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blank(0);
        if (c.at >= 0) Put(0, c.at, c.value);
        SoftTextEditor& e = Open(0);
        e.CellClicked(c.click);
        if (c.overlay >= 0) e.OverlayClicked(c.overlay);
        // The recorder outlives each editor, so the warning of one case would otherwise be counted
        // in the next.
        messages.messages.clear();
        picks = {c.token};
        e.InsertEmbeddedData();
        EXPECT_EQ(Cursor(), c.cursor);
        // A token that went in is cleared from embedded_char; a refused one is still there.
        EXPECT_TRUE(e.embedded_char.empty() == (c.first >= 0));
        if (c.first < 0) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text,
                      "String Length  is more than Characters available");
            EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
            // The value loaded at 8 would need cells 8 to 12 and so crosses its line. It is not
            // taken as a value and gives no extent, though its marker byte still blocks the date.
            EXPECT_EQ(e.Extents().size(), c.at >= 0 && c.at != 8 ? 1u : 0u);
            continue;
        }
        EXPECT_TRUE(messages.messages.empty());
        for (int k = 0; k < kTextMessageCells; ++k)
            EXPECT_EQ(e.cells[static_cast<size_t>(k)].locked, k >= c.first && k < c.first + c.width)
                << k;
        const ValueOverlay& o = e.overlays[static_cast<size_t>(e.insert_overlay)];
        EXPECT_TRUE(o.visible && o.selected);
        // A cell is 240 twips wide and the grid starts at 60. The time on 31 to 35 gives left 60 +
        // 7 * 240 = 1740, top 60 + 2 * 240 = 540 and width 5 * 240 = 1200.
        EXPECT_EQ(o.rect, (TwipsRect{60 + 240 * (c.first % 12), 60 + 240 * (c.first / 12),
                                     240 * c.width, 255}));
    }
}

TEST_F(SoftTextEditorTest, AnAnalogInputInsertedHereStoresFourCellsAndKeepsItsFifth) {
    Blank(0);
    Put(0, 0, {'A', 'B', 'C', 'D', 'E'});
    SoftTextEditor& e = Open(0);
    picks = {"`43x"};
    e.InsertEmbeddedData();
    // The token has four characters, so the E in the fifth cell survives, yet the cursor moves on
    // to 5 as after a value five cells wide.
    EXPECT_EQ(Captions(0, 5), "`43xE");
    EXPECT_EQ(Cursor(), 5);
    EXPECT_EQ(e.overlays[0].text, "V  03");
    e.Ok();
    // The characters of the digits become byte values: "`43x" is stored as 96, 4, 3, 32.
    EXPECT_EQ(Stored(0),
              (Bytes{96, 4,  3,  32, 'E', 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
                     32, 32, 32, 32, 32,  32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
    EXPECT_TRUE(session.program_modified);

    SoftTextEditor& again = Open(0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(again.cells[static_cast<size_t>(k)].locked, k < 4) << k;
    // The width is 5 * 255 - 75 = 1200 twips, the same as five cells of 240, although only four
    // cells are locked after the load. The cursor therefore opens on cell 4, which lies under the
    // overlay.
    EXPECT_EQ(again.overlays[0].rect, (TwipsRect{60, 60, 5 * 255 - 75, 255}));
    EXPECT_EQ(Cursor(), 4);
}

// The two paths space their texts differently, so each case lists both. Timer 3 is the one whose
// mode changes the wording: its parameter 0 reads SP OFF, while that of timer 4 reads SP.
TEST_F(SoftTextEditorTest, OverlayTextsAfterALoadAndAfterAnInsertion) {
    program.timer_params[TimerIndex(2, 2)] = 3;  // T3 in mode D
    struct Case {
        EmbeddedValue value;
        const char* loaded;
        const char* inserted;
    } cases[] = {
        {{EmbedCounter, 5, 0}, "C  05 :-  SP", "C  05 :-   SP"},
        {{EmbedCounter, 12, 1}, "C  12 :- PV", "C  12 :-   PV"},
        {{EmbedTimer, 3, 1}, "T  03 :- PV", "T  03 :-  PV"},
        {{EmbedTimer, 4, 0}, "T  04 :- SP", "T  04 :-  SP"},
        {{EmbedTimer, 3, 0}, "T  03 :- SP OFF", "T  03 :-  SP OFF"},
        {{EmbedTimer, 3, 2}, "T  03 :- SP", "T  03 :-  SP"},
        {{EmbedAnalog, 6, 32}, "V  06", "V  06"},
        {{EmbedClock, 32, 0}, " Date :", " Date :"},
        {{EmbedClock, 32, 1}, " Time", " Time"},
    };
    for (const Case& c : cases) {
        const std::string token = EmbeddedValueToken(c.value);
        SCOPED_TRACE(token);
        const StoredValueCells stored = StoredCells(c.value);
        // Kinds differ in how many cells they store, so only the first count cells are put and
        // compared.
        const Bytes cells(stored.cells.begin(), stored.cells.begin() + stored.count);
        Blank(0);
        Put(0, 12, cells);
        SoftTextEditor& e = Open(0);
        // Each line has two overlays, so a value at cell 12, the start of the second line, gets
        // number 2. The insertion on the first line then gets number 0.
        EXPECT_EQ(e.overlays[2].text, c.loaded);
        EXPECT_EQ(Captions(12, 3), token.substr(0, 3));
        e.CellClicked(0);
        picks = {token};
        e.InsertEmbeddedData();
        EXPECT_EQ(e.overlays[0].text, c.inserted);
        e.Ok();
        // Both come back in their stored form.
        const Bytes saved = Stored(0);
        EXPECT_EQ(Bytes(saved.begin(), saved.begin() + stored.count), cells);
        EXPECT_EQ(Bytes(saved.begin() + 12, saved.begin() + 12 + stored.count), cells);
    }
}

TEST_F(SoftTextEditorTest, DeleteEmbeddedDataBlanksTheSelectedValueOnce) {
    Blank(0);
    Put(0, 0, {'H'});
    Put(0, 3, {96, 2, 5, 1, 32, 'X'});
    SoftTextEditor& e = Open(0);
    // The cursor opens on the first cell that is not locked, whether or not it holds a letter.
    EXPECT_EQ(Cursor(), 0);
    EXPECT_FALSE(e.delete_enabled);
    e.OverlayClicked(0);
    EXPECT_TRUE(e.delete_enabled && e.overlays[0].selected);

    // While DeleteEmbeddedDataButton is on, Delete and Backspace leave the cursor cell alone.
    EXPECT_TRUE(e.KeyDown(EditorKey::Delete, false));
    EXPECT_TRUE(e.KeyDown(EditorKey::Backspace, false));
    EXPECT_EQ(Captions(0, 1), "H");
    EXPECT_FALSE(e.message_edited);

    e.DeleteEmbeddedData();
    // The value's five cells, 3 to 7, turn into blanks in place. Nothing moves up, so the X stays
    // in cell 8.
    EXPECT_EQ(Captions(0, 9), "H       X");
    for (int k = 3; k < 8; ++k) EXPECT_FALSE(e.cells[static_cast<size_t>(k)].locked) << k;
    EXPECT_FALSE(e.overlays[0].visible);
    EXPECT_EQ(Cursor(), 3);
    // The button stays enabled after the deletion, so a second call has to be harmless when the
    // overlay no longer covers a value.
    EXPECT_TRUE(e.delete_enabled);
    EXPECT_TRUE(e.message_edited);

    const auto cells = e.cells;
    e.DeleteEmbeddedData();  // no value under the overlay any more
    EXPECT_EQ(e.cells, cells);
    EXPECT_EQ(Cursor(), 3);
    e.Ok();
    const Bytes saved = Stored(0);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 9),
              (Bytes{'H', 32, 32, 32, 32, 32, 32, 32, 'X'}));
}

TEST_F(SoftTextEditorTest, DeleteOnALetterThenOkMarksModified) {
    Blank(0);
    Put(0, 4, {'K'});
    SoftTextEditor& e = Open(0);
    e.CellClicked(4);
    EXPECT_TRUE(e.KeyDown(EditorKey::Delete, false));
    // Delete blanks the cell under the cursor without moving it or pulling later cells back.
    EXPECT_EQ(Cursor(), 4);
    e.Ok();
    EXPECT_EQ(Stored(0)[4], 32);
    EXPECT_TRUE(session.program_modified);
}

TEST_F(SoftTextEditorTest, ClearAllThenOkStoresBlanks) {
    Blank(1);
    Put(1, 0, {'H', 'I'});
    // The third value has no overlay but its cells are locked, so clearing has to go over the
    // cells and not just over the visible overlays.
    Put(1, 24, {96, 4, 1, 32, 96, 4, 2, 32, 96, 4, 3, 32});  // three values in a line
    SoftTextEditor& e = Open(1);
    EXPECT_TRUE(e.clear_all_enabled);
    e.CellClicked(5);
    e.ClearAll();
    EXPECT_EQ(Cursor(), 0);
    EXPECT_FALSE(e.clear_all_enabled || e.delete_enabled);
    for (const ValueOverlay& o : e.overlays) EXPECT_FALSE(o.visible);
    for (const SoftTextCell& c : e.cells) EXPECT_EQ(c, SoftTextCell{});
    e.Ok();
    EXPECT_EQ(Stored(1), Bytes(kTextMessageCells, kBlankCell));
    EXPECT_TRUE(session.program_modified);
}

// What the editor does not make itself comes back as it was: a value crossing its line, bytes
// above 127, a marker before no kind, a third value in a line.
TEST_F(SoftTextEditorTest, AnUneditedMessageIsWrittenBackUnchanged) {
    Blank(4);
    // 9 after the marker is no known kind, so these bytes load as plain, unlocked cells and have
    // to keep their values.
    Put(4, 0, {96, 9, 'a', 200, 228, 255});
    Put(4, 9, {96, 1, 3, 1, 32});  // runs into line 1
    Put(4, 14, {201, 96, 2, 12, 0, 32, 254});
    Put(4, 24, {96, 4, 1, 32, 96, 4, 2, 32, 96, 4, 3, 32});
    const Bytes before = Stored(4);
    SoftTextEditor& e = Open(4);
    EXPECT_EQ(e.cells[0].caption, 96);
    EXPECT_FALSE(e.cells[0].locked || e.cells[9].locked);
    // The counter sits on 15 to 19, between two bytes above 127, and lies wholly within its line,
    // so it is locked as a value.
    for (int k = 15; k < 20; ++k) EXPECT_TRUE(e.cells[static_cast<size_t>(k)].locked) << k;
    for (int k = 24; k < 36; ++k) EXPECT_TRUE(e.cells[static_cast<size_t>(k)].locked) << k;
    EXPECT_TRUE(e.overlays[4].visible && e.overlays[5].visible);
    EXPECT_EQ(e.overlays[4].rect.left, 60);
    EXPECT_EQ(e.overlays[5].rect.left, 60 + 4 * 240);
    EXPECT_EQ(e.Extents().back().overlay, -1);  // the third one has none
    e.Ok();
    EXPECT_EQ(Stored(4), before);
    // OK on an unedited message leaves the program unmodified, even though the captions of the
    // values differ from their stored bytes.
    EXPECT_FALSE(session.program_modified);
}

TEST_F(SoftTextEditorTest, CancelAndEscapeDiscardTheWorkingCopy) {
    for (bool escape : {false, true}) {
        Blank(0);
        Put(0, 0, {'O', 'K'});
        SoftTextEditor& e = Open(0);
        // Overwrites the loaded letters and adds a value behind them, so both kinds of edit have
        // to be discarded.
        Type("NEW");
        picks = {"`7 1"};
        e.InsertEmbeddedData();
        if (escape)
            EXPECT_TRUE(e.KeyDown(EditorKey::Escape, false));
        else
            e.Cancel();
        EXPECT_TRUE(e.closed);
        Bytes expected(kTextMessageCells, kBlankCell);
        expected[0] = 'O';
        expected[1] = 'K';
        EXPECT_EQ(Stored(0), expected) << escape;
        EXPECT_FALSE(session.program_modified);
    }
}

// Inside a value the keys do nothing and a typed character steps the cursor left; the blink
// stops there and the tick leaves the cells alone.
TEST_F(SoftTextEditorTest, ACursorOnALockedCell) {
    Blank(0);
    // Locks cells 7 to 11, so the counter inserted at 2 to 6 has no free cell after it and the
    // cursor stays on its first cell.
    Put(0, 7, {96, 1, 3, 1, 32});
    SoftTextEditor& e = Open(0);
    e.CellClicked(2);
    picks = {"`2 50"};
    e.InsertEmbeddedData();  // cells 2 to 6: the move to 7 is refused
    EXPECT_EQ(Cursor(), 2);
    EXPECT_TRUE(e.CursorOnLockedCell());
    const auto cells = e.cells;
    EXPECT_TRUE(e.blink_enabled);
    e.BlinkTick();
    EXPECT_EQ(e.cells, cells);
    // A refused key returns false but still stops the blink, which had gone on after the
    // insertion.
    EXPECT_FALSE(e.KeyDown(EditorKey::Left, false));
    EXPECT_FALSE(e.KeyDown(EditorKey::Delete, false));
    EXPECT_FALSE(e.blink_enabled);
    EXPECT_EQ(Cursor(), 2);
    // The character is handled but not stored: it only moves the cursor from 2 to 1.
    EXPECT_TRUE(e.KeyPress('Z'));
    EXPECT_EQ(Cursor(), 1);
    EXPECT_EQ(e.cells, cells);
    EXPECT_TRUE(e.KeyPress('Z'));  // a free cell again: typed, and the next cell is locked
    EXPECT_EQ(Cursor(), 1);
    EXPECT_EQ(Captions(0, 3), " Z`");
}

TEST_F(SoftTextEditorTest, TheTickBlinksTheCursorCellOnly) {
    Blank(0);
    Put(0, 0, {96, 2, 5, 1, 32});
    SoftTextEditor& e = Open(0);
    EXPECT_EQ(Cursor(), 5);
    e.cells[6].back_colour = 0x123456;  // a cell left in a blink colour
    // A tick toggles the cursor cell with an XOR, so a second tick restores it, and puts any other
    // free cell back to its normal colour. Locked cells keep theirs.
    e.BlinkTick();
    EXPECT_EQ(e.cells[5].back_colour, kTextCellColour ^ kCursorBlinkXor);
    EXPECT_EQ(e.cells[6].back_colour, kTextCellColour);
    EXPECT_EQ(e.cells[0].back_colour, kLockedCellColour);
    e.BlinkTick();
    EXPECT_EQ(e.cells[5].back_colour, kTextCellColour);

    // An overlay click stops the blink.
    e.OverlayClicked(0);
    const auto cells = e.cells;
    e.BlinkTick();
    EXPECT_EQ(e.cells, cells);
}

TEST_F(SoftTextEditorTest, TheActivationAfterThePickerKeepsTheWorkingCopy) {
    Blank(0);
    SoftTextEditor& e = Open(0);
    Type("HI");
    e.CellClicked(6);
    picks = {"`2 51"};
    e.InsertEmbeddedData();
    EXPECT_EQ(picker_shown, 1);
    EXPECT_TRUE(e.picker_shown);
    // Closing a picker activates the editor again. The flag set by the insertion is used up here,
    // so this one activation skips the load that would wipe the unsaved cells.
    e.Activate();
    EXPECT_FALSE(e.picker_shown);
    EXPECT_EQ(Captions(0, 11), "HI    `2 51");
    EXPECT_TRUE(e.overlays[0].visible);

    // Nothing chosen: nothing inserted, and the activation after it keeps the copy too.
    picks = {""};
    e.CellClicked(2);
    e.InsertEmbeddedData();
    e.Activate();
    EXPECT_EQ(Captions(0, 11), "HI    `2 51");
    EXPECT_TRUE(messages.messages.empty());

    e.Activate();  // any other activation loads the message afresh
    EXPECT_EQ(Captions(0, 11), std::string(11, ' '));
    EXPECT_FALSE(e.overlays[0].visible);
}

TEST_F(SoftTextEditorTest, ShiftF5StopsTheSimulationInBothRoles) {
    SoftTextEditor& e = Open(0);
    EXPECT_EQ(e.role, TextWindowRole::Editor);
    EXPECT_FALSE(e.KeyDown(EditorKey::F5, true));
    EXPECT_TRUE(session.abort_comm);

    // Assigned in place, because the services refer to this same object. The role follows
    // simulation_running, so the flag has to be set before the next Open.
    session = SessionFlags{};
    session.simulation_running = true;
    SoftTextEditor& screen = Open(1);
    EXPECT_EQ(screen.role, TextWindowRole::DeviceScreen);
    EXPECT_EQ(screen.caption, "Device Screen");
    EXPECT_FALSE(screen.grid_enabled || screen.clear_all_visible || screen.command_buttons_visible);
    EXPECT_TRUE(screen.keys_visible);
    EXPECT_FALSE(screen.KeyPress('A'));
    // The zeros prove it: a load would have turned them into blanks.
    EXPECT_EQ(Stored(1), Bytes(kTextMessageCells, 0));  // no load in this role
    screen.KeyDown(EditorKey::F5, true);
    EXPECT_TRUE(session.abort_comm);
    EXPECT_FALSE(session.simulation_running);
}

}  // namespace
}  // namespace plinkqv
