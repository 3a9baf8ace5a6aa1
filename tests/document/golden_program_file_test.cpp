// The program file of a rich document, checked byte for byte against a file kept in
// tests/fixtures. A round trip passes even when the writer and the reader put a table in the
// same wrong place; a file checked by hand does not.
//
// golden_current.q64, line by line (780 lines, Windows-1252, CRLF):
//   1         model, extension modules A B C       " 1  1  1  0 "
//   2, 3      program title and path
//   4-253     rungs 0..249, 12 cells each: contact, number, wire x 3, coil function, letter, number
//   254-269   time switches 1..16, rows 0..6
//   270-285   timers 1..16, rows 0..10
//   286-301   counters 1..16, rows 0..4
//   302-313   analog functions 1..12, rows 0..4 (row 5 is not kept in the file)
//   314-329   compare counters 1..16, rows 0..6
//   330-345   soft texts 1..16, cells 0..35
//   346-521   comments I 346-353, J 354-361, K 362-369, L 370-377, Q 378-381, U 382-385,
//             V 386-389, W 390-393, M 394-425, T 426-441, C 442-457, A 458-469, P 470-485,
//             time switches 486-501, Z 502-505, X 506-521
//   522-771   rung comments 0..249
//   772-780   footer texts 1..9
// Numbers are written " n " (a blank for the sign, one after). Texts are written as they are,
// quoted when they hold a comma or start with a blank. The use marks of the soft texts are not
// in the file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/program_text_file.h"
#include "platform/recording_message_service.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

constexpr const char* kGoldenFile = "golden_current.q64";

// ---- the document ----

// Connection cells by their wires: 128 + left 1, up 2, right 4, down 8.
constexpr uint8_t kLU = 131, kLR = 133, kUR = 134, kLUR = 135, kLD = 137, kUD = 138;
constexpr uint8_t kLUD = 139, kRD = 140, kLRD = 141, kURD = 142, kLURD = 143;

struct Column {
    uint8_t code, number, wire;
};
struct Coil {
    uint8_t function, letter, number;
};
struct Rung {
    int index;
    Column c1, c2, c3;
    Coil coil;
};

// Element n is stored as 209 + n; a normally closed contact is its letter + 26.
constexpr uint8_t Number(int n) { return static_cast<uint8_t>(209 + n); }
constexpr Column No(char letter, int n, uint8_t wire) {
    return {static_cast<uint8_t>(letter), Number(n), wire};
}
constexpr Column Nc(char letter, int n, uint8_t wire) {
    return {static_cast<uint8_t>(letter + 26), Number(n), wire};
}
constexpr Column ClockNo(int n, uint8_t wire) { return {146, Number(n), wire}; }
constexpr Column ClockNc(int n, uint8_t wire) { return {156, Number(n), wire}; }
constexpr Column Wire(uint8_t wire) { return {128, 128, wire}; }  // no contact, only wires
constexpr Column kEmpty = {128, 128, 128};
constexpr Column kLink = {133, 133, 133};  // horizontal link
constexpr Coil Out(uint8_t function, char letter, int n) {
    return {function, static_cast<uint8_t>(letter), Number(n)};
}
constexpr Coil kNoCoil = {128, 128, 128};

constexpr uint8_t kContactor = 148, kRemote = 149, kSet = 83, kReset = 82, kTrigger = 84;
constexpr uint8_t kCount = 67, kDirection = 68;

// Every contact kind open and closed, every wire a drawing can hold (the four lone stubs 129,
// 130, 132 and 136 lead nowhere and are left out) and every coil function. Rungs 31..248 stay
// empty.
const Rung kRungs[] = {
    {0, No('I', 1, kLR), Nc('I', 2, kLR), kLink, Out(kContactor, 'Q', 1)},
    {1, No('J', 1, kLRD), Nc('K', 8, kLR), No('L', 3, kLR), Out(kRemote, 'Q', 2)},
    {2, Nc('J', 2, kLU), kEmpty, kEmpty, kNoCoil},
    {3, Nc('L', 4, kLR), No('Q', 1, kLR), Nc('Q', 2, kLRD), Out(kSet, 'M', 32)},
    {4, kEmpty, kEmpty, Wire(kUR), Out(kReset, 'M', 31)},
    {5, No('U', 1, kLR), Nc('U', 4, kLR), No('V', 1, kLD), kNoCoil},
    {6, Nc('V', 2, kLR), No('W', 1, kLR), Nc('W', 4, kLUR), Out(kContactor, 'U', 1)},
    {7, No('M', 1, kLRD), No('T', 1, kLR), Nc('C', 1, kLR), Out(kTrigger, 'T', 1)},
    {8, Nc('M', 32, kLUD), kEmpty, kEmpty, kNoCoil},
    {9, Nc('T', 16, kLU), kEmpty, kEmpty, kNoCoil},
    {10, No('C', 16, kLRD), No('A', 1, kLR), Nc('A', 12, kLR), Out(kCount, 'C', 1)},
    {11, Wire(kUD), kEmpty, kEmpty, kNoCoil},
    {12, No('P', 1, kLU), kEmpty, kEmpty, kNoCoil},
    {13, Nc('P', 16, kLR), ClockNo(1, kLR), ClockNc(16, kLR), Out(kDirection, 'C', 1)},
    {14, No('Z', 1, kLD), kEmpty, kEmpty, kNoCoil},
    {15, Nc('Z', 4, kLURD), No('X', 1, kLR), Nc('X', 16, kLR), Out(kReset, 'C', 1)},
    {16, No('I', 8, kLU), kEmpty, kEmpty, kNoCoil},
    {17, Wire(kRD), No('M', 2, kLR), kLink, Out(kContactor, 'X', 1)},
    {18, Nc('I', 3, kLU), kEmpty, kEmpty, kNoCoil},
    {19, No('I', 4, kLD), kEmpty, kEmpty, kNoCoil},
    {20, Wire(kURD), No('M', 3, kLR), kLink, Out(kReset, 'T', 1)},
    {21, No('I', 5, kLU), kEmpty, kEmpty, kNoCoil},
    {22, Nc('I', 6, kLR), kLink, kLink, Out(kTrigger, 'T', 16)},
    {23, No('I', 7, kLR), kLink, Column{133, 133, kLRD}, Out(kContactor, 'V', 1)},
    {24, kEmpty, kEmpty, Wire(kURD), Out(kContactor, 'W', 4)},
    {25, kEmpty, kEmpty, Wire(kURD), Out(kContactor, 'M', 1)},
    {26, kEmpty, kEmpty, Wire(kUR), Out(kRemote, 'M', 2)},
    {27, No('K', 1, kLR), No('J', 8, kLR), No('L', 1, kLR), Out(kSet, 'Q', 3)},
    {28, No('U', 2, kLR), No('V', 3, kLR), No('W', 3, kLR), Out(kReset, 'Q', 4)},
    {29, No('X', 16, kLR), No('A', 6, kLR), No('P', 8, kLR), Out(kReset, 'X', 16)},
    {30, No('T', 8, kLR), No('C', 9, kLR), No('Z', 2, kLR), Out(kContactor, 'M', 16)},
    {249, Nc('I', 1, kLR), kLink, kLink, Out(kContactor, 'M', 16)},
};

// 36 cells each, padded with blanks; 0xB0 is the degree sign.
const char* const kSoftTexts[kTextMessageCount] = {
    "Pump 1 running",
    "Pump 2 running",
    "Tank level LOW",
    "Tank level HIGH",
    "Temp 21\xB0"
    "C  Set 23\xB0"
    "C",
    "Door open - close it",
    "Filter change due",
    "Motor overload!",
    "Auto mode",
    "Manual mode",
    "Press OK to reset",
    "Counter C1 done",
    "Timer T16 running",
    "Summer time active",
    "Service: call 0800",
    "End of cycle  ***  Press ESC  ***",
};

template <size_t N, size_t M>
void SetTexts(std::array<std::string, N>& target, const char* const (&texts)[M]) {
    static_assert(M == N, "one text for every element");
    for (size_t i = 0; i < N; ++i) target[i] = texts[i];
}

LadderProgram GoldenDocument() {
    LadderProgram p;
    ResetToNewProgram(p);
    p.model = 1;
    p.ext_modules = {1, 1, 0};
    p.program_title = "Estação Bomba.q64";
    p.program_path = "/home/operador/Programas/Estação Bomba.q64";

    for (const Rung& r : kRungs) {
        const uint8_t cells[kRungBytes] = {
            r.c1.code, r.c1.number, r.c1.wire, r.c2.code,       r.c2.number,   r.c2.wire,
            r.c3.code, r.c3.number, r.c3.wire, r.coil.function, r.coil.letter, r.coil.number};
        for (int slot = 0; slot < kRungBytes; ++slot)
            p.ladder_cells[r.index * kRungBytes + slot] = cells[slot];
    }

    // A different value for every row of every block, so that a row or a block out of place shows.
    for (int b = 0; b < kTimeSwitchCount; ++b)
        for (int row = 0; row < kTimeSwitchRows; ++row)
            p.time_switch_params[TimeSwitchIndex(row, b)] = static_cast<uint8_t>(1 + 16 * row + b);
    for (int b = 0; b < kTimerCount; ++b)
        for (int row = 0; row < kTimerRows; ++row)
            p.timer_params[TimerIndex(row, b)] = static_cast<uint8_t>(80 + 16 * row + b);
    for (int b = 0; b < kCounterCount; ++b)
        for (int row = 0; row < kCounterRows; ++row)
            p.counter_params[CounterIndex(row, b)] = static_cast<uint8_t>(150 + 16 * row + b);
    for (int b = 0; b < kAnalogCount; ++b)
        for (int row = 0; row < kAnalogRows; ++row)
            p.analog_params[AnalogIndex(row, b)] = static_cast<uint8_t>(40 + 12 * row + b);
    for (int b = 0; b < kCompareCount; ++b)
        for (int row = 0; row < kCompareRows; ++row)
            p.compare_params[CompareIndex(row, b)] = static_cast<uint8_t>(130 + 16 * row + b);
    for (int m = 0; m < kTextMessageCount; ++m) {
        const std::string text = std::string(kSoftTexts[m]) + std::string(kTextMessageCells, ' ');
        for (int cell = 0; cell < kTextMessageCells; ++cell)
            p.text_messages[TextCellIndex(cell, m)] = static_cast<uint8_t>(text[cell]);
    }
    p.text_message_used[0] = 1;  // X1 and X16 are in the ladder
    p.text_message_used[15] = 1;

    SetTexts(p.comments_i,
             {"Botão liga", "Botão desliga", "Fim de curso A", "Sensor de nível baixo",
              "Start, Stop", "Chave automático", "Emergência", "Porta fechada"});
    SetTexts(p.comments_j,
             {"Türkontakt", "Schütz Rückmeldung", "Druckwächter", "Endschalter oben",
              "Endschalter unten", "Wahlschalter Hand", "Wahlschalter Auto", "Störung Lüfter"});
    SetTexts(p.comments_k, {"Capteur réservoir", "Sécurité porte", "Thermostat façade", "", "",
                            "Arrêt d'urgence", "Détecteur fumée", "Entrée réservée"});
    SetTexts(p.comments_l, {"Presión baja", "Presión alta", "Caudal mínimo", "Señal remota", "", "",
                            "", "Reserva L8"});
    SetTexts(p.comments_q,
             {"Motor bomba", "Ventil \"B\" auf", "Lâmpada sinalização", "Alarme sonoro"});
    SetTexts(p.comments_u, {"Saída ventilação", "Saída U2", "", "Saída última"});
    SetTexts(p.comments_v,
             {"Válvula de admissão", "Válvula de descarga", "Aquecedor", "Resfriador"});
    SetTexts(p.comments_w,
             {"Lüfter Stufe 1", "Lüfter Stufe 2", "Heizung Südseite", "Kühlung Nord"});
    // Eight comments a row, as the toolbox pages show them.
    // clang-format off
    SetTexts(p.comments_m, {
        "Memória partida", "Comando remoto", "Ciclo em operação", "Bomba pronta", "", "  recuado", "Avanço", "",
        "Passo 9", "Passo 10", "", "", "", "", "", "Relé para M16",
        "Merker Größe", "", "", "", "", "", "", "",
        "", "", "", "", "", "", "Reset de memória", "Memória final"});
    // clang-format on
    SetTexts(p.comments_t, {"Atraso de partida", "Temporização ç", "Espera  ", "", "", "", "",
                            "Pausa", "", "", "", "", "", "", "", "Tempo máximo"});
    SetTexts(p.comments_c, {"Contador de peças", "", "", "", "", "", "", "", "Lote nº 9", "", "",
                            "", "", "", "", "Zähler Überlauf"});
    SetTexts(p.comments_a, {"Temperatura °C", "", "", "", "", "Nível do tanque", "", "", "", "", "",
                            "Pressão do óleo"});
    SetTexts(p.comments_p, {"Comparação lotes", "", "", "", "", "", "", "Contagem > limite", "", "",
                            "", "", "", "", "", "Comparação final"});
    SetTexts(p.comments_rtc, {"Horário manhã", "Horário tarde", "", "", "", "", "", "", "", "", "",
                              "", "", "", "Sábado", "Férias"});
    SetTexts(p.comments_z, {"Tecla acima", "Tecla abaixo", "Tecla à esquerda", "Tecla à direita"});
    SetTexts(p.comments_x, {"Mensagem bomba 1", "", "", "", "Temperatura", "", "", "", "", "", "",
                            "", "", "", "", "Fim de ciclo"});

    const char* const rung_comments[] = {
        "Bomba liga com botão",
        "Comando remoto da bomba",
        "",
        "Custo € 12,50 por hora",
        "",
        "Ventilação em série",
        "",
        "Temporização de partida",
        "",
        "",
        "Contagem de peças",
        "",
        "",
        "Direção do contador",
        "",
        "Reset do contador",
        "",
        "Mensagem no visor",
        "",
        "",
        "Reset do temporizador",
        "",
        "Temporizador máximo",
        "Saídas das extensões",
        "",
        "",
        "",
        "Set da saída Q3",
        "Reset da saída Q4",
        "Reset da mensagem",
        "Relé de reserva",
    };
    for (size_t r = 0; r < std::size(rung_comments); ++r) p.rung_comments[r] = rung_comments[r];
    p.rung_comments[100] = "Reserva para expansão";
    p.rung_comments[249] = "Última linha: relé M16";

    SetTexts(p.footer_texts, {"Cliente: Indústria Açúcar Ltda.", "Projeto: Estação de bombeamento",
                              "Autor: José Conceição", "Revisão 3", "Data 2024-05-17",
                              "Aprovado: Müller", "Página", "", "Fim — confidencial"});
    return p;
}

// ---- comparing files ----

// A line with its line end, bytes outside printable ASCII as \xNN.
std::string Shown(const std::string& line) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : line) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return "\"" + out + "\"";
}

// Lines split after each LF, the line end kept, so that a missing CR shows in the line.
std::vector<std::string> RawLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

::testing::AssertionResult SameFileBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const std::vector<std::string> a = RawLines(actual), e = RawLines(expected);
    for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string got = i < a.size() ? Shown(a[i]) : "(no line)";
        const std::string want = i < e.size() ? Shown(e[i]) : "(no line)";
        if (got != want)
            return ::testing::AssertionFailure()
                   << "first difference in line " << i + 1 << "\n  written: " << got
                   << "\n  golden:  " << want;
    }
    return ::testing::AssertionFailure()
           << "the files differ";  // not reached: the lines cover every byte
}

// ---- tests ----

TEST(GoldenProgramFile, WriterPutsOutTheGoldenBytes) {
    const std::string golden = test::ReadFixture(kGoldenFile);
    const LadderProgram document = GoldenDocument();

    test::ScratchFolder folder;
    RecordingMessageService messages;
    const std::string path = folder.File("written.q64");
    ASSERT_TRUE(ReportProgramFileWrite(WriteProgramFile(document, path), messages));
    EXPECT_TRUE(messages.messages.empty());

    const std::pair<const char*, std::string> outputs[] = {
        {"ProgramFileText", ProgramFileText(document)},
        {"WriteProgramFile", test::ReadBytes(path)},
    };
    for (const auto& [name, bytes] : outputs) EXPECT_TRUE(SameFileBytes(bytes, golden)) << name;
}

TEST(GoldenProgramFile, ReaderRestoresTheDocument) {
    test::ScratchFolder folder;
    // A program folder's def.txt brings the file's title and path along; any other file leaves
    // the document's own.
    const std::string def_txt = folder.File("def.txt");
    test::WriteBytes(def_txt, test::ReadFixture(kGoldenFile));
    struct Case {
        const char* name;
        std::string path;
        bool takes_name;
    };
    const Case cases[] = {
        {"program file", test::FixturePath(kGoldenFile), false},
        {"def.txt", def_txt, true},
    };

    for (const Case& c : cases) {
        RecordingMessageService messages;
        TextService texts;
        LadderProgram target = test::FilledProgram();
        const LadderProgram before = target;
        ASSERT_TRUE(ReportProgramFileRead(ReadProgramFile(target, c.path, folder.path()), c.path,
                                          messages, texts))
            << c.name;
        EXPECT_TRUE(messages.messages.empty()) << c.name;

        LadderProgram expected = GoldenDocument();
        if (!c.takes_name) {
            expected.program_title = before.program_title;
            expected.program_path = before.program_path;
        }
        // Not in the file: the soft texts' use marks and analog row 5 keep their values.
        expected.text_message_used = before.text_message_used;
        for (int b = 0; b < kAnalogCount; ++b)
            expected.analog_params[AnalogIndex(5, b)] = before.analog_params[AnalogIndex(5, b)];
        EXPECT_TRUE(test::SameDocument(target, expected)) << c.name;
    }
}

}  // namespace
}  // namespace plinkqv
