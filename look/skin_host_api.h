/* What the skin engine and the program that loads it hand each other. The engine knows no
   toolkit: it reads the skin file, shifts its colours and works out the palette, then gives the
   finished style sheet and the palette roles to two C functions that the program itself
   exports. The engine finds them by name in the program at run time. Plain C, so that both
   sides agree on the layout whatever compiled them. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The palette roles a skin can set, numbered for this interface only. */
enum PelmoraPaletteRoleName {
    PELMORA_ROLE_WINDOW = 0,
    PELMORA_ROLE_WINDOW_TEXT = 1,
    PELMORA_ROLE_BASE = 2,
    PELMORA_ROLE_ALTERNATE_BASE = 3,
    PELMORA_ROLE_TEXT = 4,
    PELMORA_ROLE_BUTTON = 5,
    PELMORA_ROLE_BUTTON_TEXT = 6,
    PELMORA_ROLE_HIGHLIGHT = 7,
    PELMORA_ROLE_HIGHLIGHTED_TEXT = 8,
    PELMORA_ROLE_LINK = 9,
    PELMORA_ROLE_LINK_VISITED = 10,
    PELMORA_ROLE_TOOL_TIP_BASE = 11,
    PELMORA_ROLE_TOOL_TIP_TEXT = 12,
    PELMORA_ROLE_PLACEHOLDER_TEXT = 13,
    PELMORA_ROLE_COUNT = 14
};

typedef struct PelmoraPaletteRole {
    int32_t role;  /* a PelmoraPaletteRoleName */
    uint32_t argb; /* 0xAARRGGBB */
} PelmoraPaletteRole;

/* Puts a skin on every window: first the palette roles, each over the program's plain palette,
   then the style sheet, `length` bytes of UTF-8 (not terminated). 1 when it was put on, 0 when
   the program cannot (no application yet, or arguments it refuses); nothing changes then. */
typedef int (*PelmoraSkinPutOn)(const char* sheet, size_t length, const PelmoraPaletteRole* roles, size_t count);
/* Takes the skin off: no style sheet and the program's plain palette. */
typedef void (*PelmoraSkinTakeOff)(void);

#define PELMORA_SKIN_PUT_ON_NAME "pelmora_skin_put_on"
#define PELMORA_SKIN_TAKE_OFF_NAME "pelmora_skin_take_off"

/* How the program marks the two functions it exports for the engine. */
#if defined(_WIN32)
#define PELMORA_SKIN_HOST_EXPORT __declspec(dllexport)
#else
#define PELMORA_SKIN_HOST_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
}
#endif
