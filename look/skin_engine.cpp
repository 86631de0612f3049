// The skin engine: a module of its own, carried inside the program and loaded from memory. It
// knows no toolkit: it reads a skin file, shifts the skin's colours and works out its palette,
// then hands the finished style sheet and palette roles to the two functions the program
// exports for it (look/skin_host_api.h), which put them on every window. Only its three entry
// points are exported.
#include "look/skin_host_api.h"
#include "look/skin_sheet.h"

#include <optional>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#define SKIN_ENGINE_EXPORT extern "C" __declspec(dllexport)
#else
#include <dlfcn.h>
#define SKIN_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// A function the program that loaded the engine exports; nullptr when it exports none by that
// name. Looked up at each call, so an engine kept loaded never holds a stale address.
void* programFunction(const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(nullptr), name));
#else
    return ::dlsym(RTLD_DEFAULT, name);
#endif
}

PelmoraSkinPutOn putOnFunction() { return reinterpret_cast<PelmoraSkinPutOn>(programFunction(PELMORA_SKIN_PUT_ON_NAME)); }

PelmoraSkinTakeOff takeOffFunction()
{
    return reinterpret_cast<PelmoraSkinTakeOff>(programFunction(PELMORA_SKIN_TAKE_OFF_NAME));
}

// The skin's own sheet while a skin is on.
std::optional<std::string>& currentSheet()
{
    static std::optional<std::string> sheet;
    return sheet;
}

// Hands a sheet and the palette roles its SkinPalette rule names to the program; true when the
// program put them on.
bool putOn(PelmoraSkinPutOn program, const std::string& sheet)
{
    const std::vector<PelmoraPaletteRole> roles = skinPaletteRoles(sheet);
    return program(sheet.data(), sheet.size(), roles.data(), roles.size()) != 0;
}

} // namespace

// Puts the skin file on every window of the program. 1 when it was put on; 0, with nothing
// changed, when the program cannot take a skin (it exports no such function, or has no
// application yet) or the bytes are no skin file. The password and the three numbers after it
// are taken and not used: no skin file has a password.
SKIN_ENGINE_EXPORT int SkinH_AttachRes(const unsigned char* skin, int length, const char* /*password*/, int, int, int)
{
    try {
        const PelmoraSkinPutOn program = putOnFunction();
        if (program == nullptr || skin == nullptr || length < 0)
            return 0;
        std::optional<std::string> sheet =
            skinSheet(std::string_view(reinterpret_cast<const char*>(skin), static_cast<std::size_t>(length)));
        if (!sheet || !putOn(program, *sheet))
            return 0;
        currentSheet() = std::move(sheet);
        return 1;
    } catch (...) {
        return 0; // out of memory: nothing crosses the C boundary
    }
}

// Shifts every colour of the current skin: the hue by -180 to 180 degrees, the saturation by
// -100 to 100 percent points; 0, 0 gives back the skin's own colours. 1 when the shifted skin
// was put on; 0, with nothing changed, when no skin is on, a shift is outside its range or the
// program cannot take it.
SKIN_ENGINE_EXPORT int SkinH_AdjustHSV(int hueShift, int saturationShift, int)
{
    try {
        const std::optional<std::string>& sheet = currentSheet();
        const PelmoraSkinPutOn program = putOnFunction();
        if (program == nullptr || !sheet)
            return 0;
        if (hueShift < -180 || hueShift > 180 || saturationShift < -100 || saturationShift > 100)
            return 0;
        return putOn(program, hueShift == 0 && saturationShift == 0 ? *sheet
                                                                  : shiftColours(*sheet, hueShift, saturationShift))
            ? 1
            : 0;
    } catch (...) {
        return 0;
    }
}

// Takes the skin off: no style sheet and the program's plain palette. 1 when a skin was on, 0
// when there was none (or the program cannot take it off).
SKIN_ENGINE_EXPORT int SkinH_Detach()
{
    const PelmoraSkinTakeOff program = takeOffFunction();
    if (program == nullptr || !currentSheet())
        return 0;
    currentSheet().reset();
    program();
    return 1;
}
