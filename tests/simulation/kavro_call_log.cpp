// A stand-in for the device emulation library that logs its calls, one line each, into a log
// the tests share with their own recorders (FakeKavroNote), so that one log shows the order of
// everything. The output getters give what the test set; EndDLLTimer writes the bytes the test
// asked for into the memory file, as the device would have saved an edit.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "emulator/kavro_api.h"

namespace {

std::string log_text;
std::string memory_file;
uint8_t outputs[4] = {};
std::vector<std::pair<long, uint8_t>> edits;

void Note(const std::string& line) { log_text += line + "\n"; }
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

extern "C" {

// Everything but the memory file of the last InitialiseDLL.
void FakeKavroReset() {
    log_text.clear();
    edits.clear();
    for (uint8_t& byte : outputs) byte = 0;
}
const char* FakeKavroLog() { return log_text.c_str(); }
void FakeKavroNote(const char* line) { Note(line); }
void FakeKavroSetOutputs(uint8_t base, uint8_t a, uint8_t b, uint8_t c) {
    outputs[0] = base;
    outputs[1] = a;
    outputs[2] = b;
    outputs[3] = c;
}
void FakeKavroEditOnEnd(long offset, uint8_t value) { edits.emplace_back(offset, value); }

void InitialiseDLL(const char* path) {
    memory_file = path ? path : "";
    Note("InitialiseDLL " + memory_file);
}
void StartDLLTimer(void) { Note("StartDLLTimer"); }
void EndDLLTimer(void) {
    Note("EndDLLTimer");
    if (FILE* file = std::fopen(memory_file.c_str(), "r+b")) {
        for (const auto& [offset, value] : edits) {
            std::fseek(file, offset, SEEK_SET);
            std::fputc(value, file);
        }
        std::fclose(file);
    }
}
// Marks the surface's first pixel, so a test sees where the library drew.
void RunInfiniteLoopFunction(KavroSurface* surface) {
    Note("RunInfiniteLoopFunction " + std::to_string(surface ? surface->width : 0) + "x" +
         std::to_string(surface ? surface->height : 0));
    if (surface && surface->pixels && surface->width > 0 && surface->height > 0)
        surface->pixels[0] = 0xFF123456;
}
void SetNewKeyCode(uint8_t key) { Note("SetNewKeyCode " + std::to_string(key)); }
void ResetNewKeyCode(uint8_t key) { Note("ResetNewKeyCode " + std::to_string(key)); }
void UpdateInputs_Base(uint8_t inputs) { Note("UpdateInputs_Base " + Hex(inputs)); }
void UpdateInputs_ExtA(uint8_t inputs) { Note("UpdateInputs_ExtA " + Hex(inputs)); }
void UpdateInputs_ExtB(uint8_t inputs) { Note("UpdateInputs_ExtB " + Hex(inputs)); }
void UpdateInputs_ExtC(uint8_t inputs) { Note("UpdateInputs_ExtC " + Hex(inputs)); }
void UpdateVoltage_Base(uint16_t first, uint16_t second) {
    Note("UpdateVoltage_Base " + std::to_string(first) + " " + std::to_string(second));
}
void UpdateVoltage_ExtA(uint16_t first, uint16_t second) {
    Note("UpdateVoltage_ExtA " + std::to_string(first) + " " + std::to_string(second));
}
void UpdateVoltage_ExtB(uint16_t first, uint16_t second) {
    Note("UpdateVoltage_ExtB " + std::to_string(first) + " " + std::to_string(second));
}
void UpdateVoltage_ExtC(uint16_t first, uint16_t second) {
    Note("UpdateVoltage_ExtC " + std::to_string(first) + " " + std::to_string(second));
}
uint8_t UpdateOutputs_Base(void) { return Note("UpdateOutputs_Base"), outputs[0]; }
uint8_t UpdateOutputs_ExtA(void) { return Note("UpdateOutputs_ExtA"), outputs[1]; }
uint8_t UpdateOutputs_ExtB(void) { return Note("UpdateOutputs_ExtB"), outputs[2]; }
uint8_t UpdateOutputs_ExtC(void) { return Note("UpdateOutputs_ExtC"), outputs[3]; }
}
