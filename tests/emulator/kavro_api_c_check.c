/* The library's header as a C program sees it. */
#include "emulator/kavro_api.h"

int KavroSurfaceWordsInC(void) { return (int)(sizeof(KavroSurface) / sizeof(int32_t)); }
