// A stand-in for the device emulation library that lacks UpdateOutputs_ExtC: the other seventeen
// functions do nothing, and the output getters tell their unit.
#include "emulator/kavro_api.h"

extern "C" {

void InitialiseDLL(const char*) {}
void StartDLLTimer(void) {}
void EndDLLTimer(void) {}
void RunInfiniteLoopFunction(KavroSurface*) {}
void SetNewKeyCode(uint8_t) {}
void ResetNewKeyCode(uint8_t) {}
void UpdateInputs_Base(uint8_t) {}
void UpdateInputs_ExtA(uint8_t) {}
void UpdateInputs_ExtB(uint8_t) {}
void UpdateInputs_ExtC(uint8_t) {}
void UpdateVoltage_Base(uint16_t, uint16_t) {}
void UpdateVoltage_ExtA(uint16_t, uint16_t) {}
void UpdateVoltage_ExtB(uint16_t, uint16_t) {}
void UpdateVoltage_ExtC(uint16_t, uint16_t) {}
uint8_t UpdateOutputs_Base(void) { return 1; }
uint8_t UpdateOutputs_ExtA(void) { return 2; }
uint8_t UpdateOutputs_ExtB(void) { return 3; }
}
