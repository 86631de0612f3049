// A DLL for the Windows loader's tests: it throws and catches a C++ exception inside itself,
// which ends the process unless its unwinding table was registered, and it tells the program
// that loaded it about each call of its entry point and of its TLS callback.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

using Note = void (*)(int);

void note(int what)
{
    void* found = reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(nullptr), "pelmora_test_note"));
    if (auto program = reinterpret_cast<Note>(found))
        program(what);
}

void NTAPI tlsCallback(PVOID, DWORD reason, PVOID) { note(100 + static_cast<int>(reason)); }

} // namespace

// Between the C runtime's own start and end markers of the TLS callback list.
extern "C" {
__attribute__((section(".CRT$XLY"), used)) PIMAGE_TLS_CALLBACK moduleTlsCallback = tlsCallback;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    note(static_cast<int>(reason));
    return TRUE;
}

// value + 1 by way of an exception that carries the value; -1 for a negative value.
extern "C" __declspec(dllexport) int pelmora_test_throw_and_catch(int value)
{
    try {
        if (value >= 0)
            throw std::runtime_error(std::to_string(value));
        return -1;
    } catch (const std::runtime_error& error) {
        return std::stoi(error.what()) + 1;
    }
}
