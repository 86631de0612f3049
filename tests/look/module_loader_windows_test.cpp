// The Windows loader under Wine: real DLLs loaded from memory, run, and given back.
#include "look/module_loader.h"
#include "look/pe_image.h"
#include "tests/look/look_test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The values pelmora_test_note receives, in the order it is called; tests clear the list before
// the load or free they watch.
std::vector<int> notes;

} // namespace

// Called by tests/look/module_that_throws.cpp from its entry point and TLS callback.
extern "C" __declspec(dllexport) void pelmora_test_note(int what) { notes.push_back(what); }

namespace {

// A view of the string's bytes, valid only while the string lives and is not changed.
std::span<const unsigned char> bytes(const std::string& image)
{
    return {reinterpret_cast<const unsigned char*>(image.data()), image.size()};
}

// The bytes of committed private memory of this process: what a load that is not undone keeps.
std::size_t committedPrivateBytes()
{
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    // Walks the whole address space region by region, starting at address zero; VirtualQuery fails
    // past the top of the address space, and that ends the loop.
    for (auto* at = static_cast<unsigned char*>(nullptr);
         ::VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<unsigned char*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    return total;
}

// Memory of the process that no file backs and no module of the system's loader holds.
bool isAnonymousMemory(const void* address)
{
    MEMORY_BASIC_INFORMATION region;
    HMODULE owner = nullptr;
    // VirtualQuery must report the address as private memory, and GetModuleHandleExW must find no
    // module that holds it; the unchanged-refcount flag keeps it from taking a reference on any
    // module it does find.
    return ::VirtualQuery(address, &region, sizeof region) == sizeof region && region.Type == MEM_PRIVATE
        && !::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 static_cast<LPCWSTR>(address), &owner);
}

// The engine's image with the first occurrence of `from` replaced by `to`, of the same length.
std::string engineWith(const char* from, const char* to)
{
    std::string image = lookTestFile("engine");
    const std::size_t at = image.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When the text is missing, the failure is recorded and the image is returned unchanged.
    if (at != std::string::npos)
        image.replace(at, std::strlen(to), to);
    return image;
}

std::string engineWithMachine(std::uint16_t machine)
{
    std::string image = lookTestFile("engine");
    std::uint32_t nt;
    // The value at 0x3c is the offset of the PE signature; the two-byte Machine field follows its
    // four bytes.
    std::memcpy(&nt, image.data() + 0x3c, 4);
    std::memcpy(image.data() + nt + 4, &machine, 2);
    return image;
}

// The engine's one relocation block moved so that it reaches past the end of the image.
std::string engineWithRelocationPastTheEnd()
{
    std::string image = lookTestFile("engine");
    const std::optional<PeImage> pe = readPeImage(bytes(image));
    // An image that can't be read is returned as it was.
    if (!pe)
        return image;
    for (const PeSection& section : pe->sections)
        if (pe->relocations.address >= section.address && pe->relocations.address < section.address + section.span) {
            // File offset = the section's file offset + how far into the section the directory
            // lies.
            const std::size_t block = section.fileOffset + (pe->relocations.address - section.address);
            const std::uint32_t lastPage = pe->imageSize - 0x1000;
            const std::uint16_t entry = 0xaffc;
            // The block's page address becomes the image's last 4 KiB page, which is the image
            // size less 0x1000.
            std::memcpy(image.data() + block, &lastPage, 4);
            // The first entry follows the block's page address and size at byte 8; from the last
            // page it is made to reach past the image's end.
            std::memcpy(image.data() + block + 8, &entry, 2);
        }
    return image;
}

struct BadImage {
    const char* name;
    std::function<std::string()> image;
};

void PrintTo(const BadImage& image, std::ostream* out) { *out << image.name; }

// The import cases change one letter of a name in the image, so the library or function it names
// can't be found.
const BadImage badImages[] = {
    {"Empty", [] { return std::string(); }},
    {"CutInsideTheHeaders", [] { return lookTestFile("engine").substr(0, 0x180); }},
    {"CutByOneByte", [] { std::string i = lookTestFile("engine"); i.pop_back(); return i; }},
    {"Machine386", [] { return engineWithMachine(0x14c); }},
    {"MachineArm64", [] { return engineWithMachine(0xaa64); }},
    {"RelocationPastTheEnd", engineWithRelocationPastTheEnd},
    {"ImportOfAMissingLibrary", [] { return engineWith("msvcrt.dll", "msvcrq.dll"); }},
    {"ImportOfAMissingFunction", [] { return engineWith("RtlLookupFunctionEntry", "RtlLookupFunctionEntrq"); }},
    {"TheProgramItself", [] {
         // The path of this test's own executable, read whole into the image.
         wchar_t path[MAX_PATH];
         const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
         std::string image;
         HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
         // A zero length or a failed open leaves the image empty.
         if (length == 0 || file == INVALID_HANDLE_VALUE)
             return image;
         image.resize(::GetFileSize(file, nullptr));
         DWORD read = 0;
         ::ReadFile(file, image.data(), static_cast<DWORD>(image.size()), &read, nullptr);
         ::CloseHandle(file);
         return image;
     }},
};

class WindowsLoaderRefuses : public ::testing::TestWithParam<BadImage> {};

TEST_P(WindowsLoaderRefuses, GivesNoModuleAndKeepsNothing)
{
    const std::string image = GetParam().image();
    // The first refusal runs before the count is taken, so only the 40 later ones are measured
    // against the 2 MiB margin.
    EXPECT_FALSE(loadModuleFromMemory(bytes(image)).has_value());
    // Many refusals later, the memory the process holds has not grown by what the loads took.
    const std::size_t before = committedPrivateBytes();
    for (int round = 0; round < 40; ++round)
        EXPECT_FALSE(loadModuleFromMemory(bytes(image)).has_value());
    EXPECT_LT(committedPrivateBytes(), before + 2 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(BadImages, WindowsLoaderRefuses, ::testing::ValuesIn(badImages),
                         [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

TEST(WindowsLoader, LoadsTheEngineIntoMemoryOfItsOwn)
{
    std::optional<MemoryModule> module = loadModuleFromMemory(bytes(lookTestFile("engine")));
    ASSERT_TRUE(module.has_value());
    for (const char* name : {"SkinH_AttachRes", "SkinH_AdjustHSV", "SkinH_Detach"}) {
        void* entry = findExport(*module, name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(isAnonymousMemory(entry)) << name << " runs from a file or a module the system knows";
        MEMORY_BASIC_INFORMATION region;
        ASSERT_EQ(::VirtualQuery(entry, &region, sizeof region), sizeof region);
        // Code pages end read-and-execute; a page that is still writable fails here.
        EXPECT_EQ(region.Protect, DWORD(PAGE_EXECUTE_READ)) << "code is run, never written";
    }
    // Only its own exports: not what it imports, not what this program exports.
    for (const char* name : {"SkinH_SetAero", "", "GetTickCount", "malloc", "pelmora_skin_put_on", "pelmora_test_note"})
        EXPECT_EQ(findExport(*module, name), nullptr) << name;

    // The base is kept so that, after the free, the test can check that the whole region went back
    // to the system.
    void* base = module->base;
    freeModule(*module);
    EXPECT_EQ(module->base, nullptr);
    MEMORY_BASIC_INFORMATION region;
    ASSERT_EQ(::VirtualQuery(base, &region, sizeof region), sizeof region);
    EXPECT_EQ(region.State, DWORD(MEM_FREE)) << "the image stays in memory after it was freed";
}

TEST(WindowsLoader, LoadsAgainAfterAFreeAndSideBySide)
{
    const std::string image = lookTestFile("engine");
    const std::size_t before = committedPrivateBytes();
    // Twenty loads, each freed, must leave committed private memory less than 2 MiB above where it
    // started.
    for (int round = 0; round < 20; ++round) {
        std::optional<MemoryModule> module = loadModuleFromMemory(bytes(image));
        ASSERT_TRUE(module.has_value()) << "round " << round;
        freeModule(*module);
    }
    EXPECT_LT(committedPrivateBytes(), before + 2 * 1024 * 1024) << "loads that were freed keep memory";

    std::optional<MemoryModule> first = loadModuleFromMemory(bytes(image));
    std::optional<MemoryModule> second = loadModuleFromMemory(bytes(image));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    // Two live loads get two copies of the engine, so the same export lies at two addresses.
    EXPECT_NE(findExport(*first, "SkinH_Detach"), findExport(*second, "SkinH_Detach"));
    freeModule(*first);
    freeModule(*second);
}

TEST(WindowsLoader, RelocatesWhenThePreferredBaseIsTaken)
{
    const std::string image = lookTestFile("fixture/small_library.dll");
    const std::optional<PeImage> pe = readPeImage(bytes(image));
    ASSERT_TRUE(pe.has_value());
    // Reserving the image's preferred base first forces the loader to place the library elsewhere
    // and apply its relocations.
    void* taken = ::VirtualAlloc(reinterpret_cast<void*>(pe->preferredBase), pe->imageSize, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(taken, nullptr);

    std::optional<MemoryModule> module = loadModuleFromMemory(bytes(image));
    ASSERT_TRUE(module.has_value());
    EXPECT_NE(reinterpret_cast<std::uint64_t>(module->base), pe->preferredBase);
    const auto answer = reinterpret_cast<int (*)()>(findExport(*module, "small_answer"));
    const auto ticks = reinterpret_cast<DWORD (*)()>(findExport(*module, "small_ticks"));
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(ticks, nullptr);
    // small_answer reaches its value through a data pointer that only relocation keeps correct
    // after the move.
    EXPECT_EQ(answer(), 42) << "its data pointer did not move with it";
    const DWORD now = ::GetTickCount();
    // The tick count is taken after now, so it should be at most a second later; an earlier value
    // would wrap the unsigned difference to a huge number.
    EXPECT_LE(ticks() - now, 1000u) << "its import was not bound to the system's function";
    EXPECT_EQ(findExport(*module, "small_forwarded"), nullptr) << "a forwarded export is no export of its own";
    freeModule(*module);
    ::VirtualFree(taken, 0, MEM_RELEASE);
}

TEST(WindowsLoader, ExceptionsUnwindInsideTheModuleAndItsEntryPointsAreCalled)
{
    // The module's TLS callback notes 100 plus the reason it is called with, and its entry point
    // notes the reason alone, so the order of the notes shows which ran first.
    notes.clear();
    std::optional<MemoryModule> module = loadModuleFromMemory(bytes(lookTestFile("module_that_throws.dll")));
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(notes, (std::vector<int>{100 + DLL_PROCESS_ATTACH, DLL_PROCESS_ATTACH}))
        << "the TLS callback, then the entry point, each told of the attach";
    const auto throwAndCatch = reinterpret_cast<int (*)(int)>(findExport(*module, "pelmora_test_throw_and_catch"));
    ASSERT_NE(throwAndCatch, nullptr);
    EXPECT_EQ(throwAndCatch(41), 42);
    EXPECT_EQ(throwAndCatch(-5), -1);

    notes.clear();
    freeModule(*module);
    // On the free the order reverses: the entry point is told of the detach before the TLS
    // callback.
    EXPECT_EQ(notes, (std::vector<int>{DLL_PROCESS_DETACH, 100 + DLL_PROCESS_DETACH}));
}

} // namespace
