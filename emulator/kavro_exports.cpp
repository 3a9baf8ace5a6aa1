// The eighteen exports over the one device of the loaded library, on the POSIX clocks.
#include "host_frame.h"
#include "kavro_api.h"

namespace {

kavro::PosixPlatform g_platform;
// Must stay below g_platform: the device keeps a reference to it, and objects in one file are
// built in order and destroyed in reverse.
kavro::HostFrame g_device(g_platform);

}  // namespace

extern "C" {

void InitialiseDLL(const char* path) { g_device.InitialiseDLL(path); }
void StartDLLTimer(void) { g_device.StartDLLTimer(); }
void EndDLLTimer(void) { g_device.EndDLLTimer(); }
// The frame copies the surface struct but not its pixels, so the pixel memory must stay valid
// throughout the call.
void RunInfiniteLoopFunction(KavroSurface* surface) { g_device.RunInfiniteLoopFunction(surface); }
void SetNewKeyCode(uint8_t key) { g_device.SetNewKeyCode(key); }
// Clears the pending flag whichever key set it: 5 down, then 6 up leaves nothing pending and key
// code 6.
void ResetNewKeyCode(uint8_t key) { g_device.ResetNewKeyCode(key); }

// Overwrites all eight bits, including inputs 7 and 8: after a first voltage of 300, passing 0
// turns input 7 off, and a later 200 leaves it off.
void UpdateInputs_Base(uint8_t inputs) { g_device.UpdateInputs(kavro::UnitBase, inputs); }
void UpdateInputs_ExtA(uint8_t inputs) { g_device.UpdateInputs(kavro::UnitExtA, inputs); }
void UpdateInputs_ExtB(uint8_t inputs) { g_device.UpdateInputs(kavro::UnitExtB, inputs); }
void UpdateInputs_ExtC(uint8_t inputs) { g_device.UpdateInputs(kavro::UnitExtC, inputs); }

void UpdateVoltage_Base(uint16_t first, uint16_t second) {
    g_device.UpdateVoltage(kavro::UnitBase, first, second);
}
void UpdateVoltage_ExtA(uint16_t first, uint16_t second) {
    g_device.UpdateVoltage(kavro::UnitExtA, first, second);
}
void UpdateVoltage_ExtB(uint16_t first, uint16_t second) {
    g_device.UpdateVoltage(kavro::UnitExtB, first, second);
}
// Unit 3 fills the last analog pair, indexes 6 and 7.
void UpdateVoltage_ExtC(uint16_t first, uint16_t second) {
    g_device.UpdateVoltage(kavro::UnitExtC, first, second);
}

// Reads the stored output byte without running a scan.
uint8_t UpdateOutputs_Base(void) { return g_device.UpdateOutputs(kavro::UnitBase); }
uint8_t UpdateOutputs_ExtA(void) { return g_device.UpdateOutputs(kavro::UnitExtA); }
uint8_t UpdateOutputs_ExtB(void) { return g_device.UpdateOutputs(kavro::UnitExtB); }
uint8_t UpdateOutputs_ExtC(void) { return g_device.UpdateOutputs(kavro::UnitExtC); }

}  // extern "C"
