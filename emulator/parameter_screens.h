#pragma once
// The engine that draws and edits every parameter and settings screen of the device from its
// table: preparing and rendering a screen, moving between its fields, editing a field digit by
// digit within its limits, changing to another block, saving and leaving, the password screens
// and the run-time features of the input/output screen (the Z-key mode and the values embedded
// in text messages).
#include <cstdint>

#include "host_frame.h"

namespace kavro {

// Key functions of the screens.
inline constexpr uint8_t KeyFieldRight = 16, KeyScreenEscape = 17, KeyFieldUp = 18,
                         KeyScreenDelete = 19, KeyScreenAlt = 20, KeyFieldLeft = 21,
                         KeyScreenOk = 22, KeyFieldDown = 23;

// Takes functions 16-23 when no handler has taken the key yet; true when it took it. DEL does
// nothing on any screen.
bool ScreenKey(HostFrame& host, uint8_t function);

// Every pass while a screen node is current: prepares the screen when it must be, redraws the
// live fields while the program runs.
void ServeScreen(HostFrame& host);
// Binds the screen's fields and renders it; the input/output screen starts the run first.
void PrepareScreen(HostFrame& host);
// The template, then every field that applies (the live ones only while running).
void RenderScreen(HostFrame& host);

void ScreenEscape(HostFrame& host);
void ScreenOk(HostFrame& host);
void ScreenAlt(HostFrame& host);

// The block screens from the block list at a block; the run menu or the root with a message
// when the program uses no block.
void OpenBlockParameters(HostFrame& host, uint8_t element, uint8_t screen, uint8_t number);
// The block list's action: counter 1, or the block of the message value jumped from.
void OpenBlockList(HostFrame& host);
void OpenModbusSettings(Firmware& fw);

// From the selected block on, the next block the program uses, over the five kinds unless the
// number field is selected; with store 1 the edited value is taken as the selection first. 0
// found, 1 no block used at all.
uint8_t FindUsedBlock(Firmware& fw, uint8_t store);

// The settings exit menu: SAVE & EXIT and EXIT.
void SaveSettings(HostFrame& host);
void DiscardSettings(HostFrame& host);

}  // namespace kavro
