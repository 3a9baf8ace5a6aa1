/* The device emulation library's C interface: the eighteen exports through which the device
   simulator window drives the device. Every export runs on the caller's thread and reports no
   error; before a successful InitialiseDLL every export does nothing and the getters return 0. */
#ifndef KAVRO_API_H
#define KAVRO_API_H

#include <stdint.h>

#if defined(KAVRO_BUILDING_LIBRARY)
#define KAVRO_API __attribute__((visibility("default")))
#else
#define KAVRO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's drawing surface for the LCD: width x height pixels 0xAARRGGBB (the layout of
   QImage::Format_RGB32), each row stride bytes after the one above. */
typedef struct KavroSurface {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;
} KavroSurface;

/* Starts the device afresh on the memory file at path (created when missing); NULL leaves the
   library uninitialised. */
KAVRO_API void InitialiseDLL(const char* path);
/* Arms the device's 50 ms tick (again, when it is armed); EndDLLTimer disarms it. */
KAVRO_API void StartDLLTimer(void);
KAVRO_API void EndDLLTimer(void);
/* One cycle: the ticks that are due, one pass of the device's main loop and one LCD step drawn
   into surface (NULL or an unusable surface: nothing is drawn). */
KAVRO_API void RunInfiniteLoopFunction(KavroSurface* surface);
/* A device key went down or came up: 0 Z3, 1 ESC, 2 Z4, 3 DEL, 4 ALT, 5 Z1, 6 OK, 7 Z2. */
KAVRO_API void SetNewKeyCode(uint8_t key);
KAVRO_API void ResetNewKeyCode(uint8_t key);
/* A unit's eight inputs, bit i = input i + 1. */
KAVRO_API void UpdateInputs_Base(uint8_t inputs);
KAVRO_API void UpdateInputs_ExtA(uint8_t inputs);
KAVRO_API void UpdateInputs_ExtB(uint8_t inputs);
KAVRO_API void UpdateInputs_ExtC(uint8_t inputs);
/* A unit's two analog values (0 to 1023); each also switches input 7 or 8 of the unit: off below
   150, on above 235, unchanged in between. */
KAVRO_API void UpdateVoltage_Base(uint16_t first, uint16_t second);
KAVRO_API void UpdateVoltage_ExtA(uint16_t first, uint16_t second);
KAVRO_API void UpdateVoltage_ExtB(uint16_t first, uint16_t second);
KAVRO_API void UpdateVoltage_ExtC(uint16_t first, uint16_t second);
/* A unit's outputs, bits 0 to 3 = outputs 1 to 4. */
KAVRO_API uint8_t UpdateOutputs_Base(void);
KAVRO_API uint8_t UpdateOutputs_ExtA(void);
KAVRO_API uint8_t UpdateOutputs_ExtB(void);
KAVRO_API uint8_t UpdateOutputs_ExtC(void);

#ifdef __cplusplus
}
#endif

#endif /* KAVRO_API_H */
