/*
 * Tests loadModuleFromMemory on Linux. A parameterized suite feeds it broken or foreign images,
 * each built on demand by a function, and expects no module back. Most of these images copy the
 * engine image and change one field of its ELF header. Two further tests load the skin engine,
 * look up its exports, check that the code runs from a sealed anonymous memory file, and free it.
 */
#include "look/module_loader.h"
#include "look/skins.h"
#include "tests/look/memory_maps.h"

#include <QByteArray>
#include <QFile>

#include <elf.h>
#include <fcntl.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <random>

namespace {

#if defined(__x86_64__)
// A machine this build does not run on, so an image marked with it cannot be one the build can
// use.
constexpr int otherMachine = EM_AARCH64;
#else
constexpr int otherMachine = EM_X86_64;
#endif

// A view of the array's bytes, valid only while the QByteArray lives and is not changed.
std::span<const unsigned char> bytes(const QByteArray& image)
{
    return {reinterpret_cast<const unsigned char*>(image.constData()), static_cast<std::size_t>(image.size())};
}

// Empty when the file can't be opened, and the loader must refuse that like any other empty image.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine's image with its ELF header changed.
QByteArray engineWithHeader(const std::function<void(ElfW(Ehdr)&)>& change)
{
    QByteArray image = skinLibraryImage();
    ElfW(Ehdr) header;
    // The header is copied out and back with memcpy because the array's data need not be aligned
    // for an Ehdr.
    std::memcpy(&header, image.constData(), sizeof header);
    change(header);
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

// A minimal Windows image: the MZ signature, then at offset 0x3c the offset 0x80, where the PE
// signature is placed.
QByteArray peImage()
{
    QByteArray image(1024, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    const quint32 newHeader = 0x80;
    std::memcpy(image.data() + 0x3c, &newHeader, sizeof newHeader);
    std::memcpy(image.data() + newHeader, "PE\0\0", 4);
    return image;
}

QByteArray randomBytes(qsizetype size)
{
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    std::mt19937 generator(20130);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

struct BadImage {
    const char* name;
    std::function<QByteArray()> image;
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const BadImage& image, std::ostream* out) { *out << image.name; }

class LoaderRefuses : public ::testing::TestWithParam<BadImage> {};

TEST_P(LoaderRefuses, GivesNoModule)
{
    const QByteArray image = GetParam().image();
    EXPECT_FALSE(loadModuleFromMemory(bytes(image)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    BadImages, LoaderRefuses,
    ::testing::Values(
        BadImage{"Empty", [] { return QByteArray(); }},
        BadImage{"RandomBytes", [] { return randomBytes(64 * 1024); }},
        BadImage{"WindowsLibrary", peImage},
        BadImage{"ElfMagicAlone", [] { return QByteArray(ELFMAG, SELFMAG); }},
        BadImage{"CutInsideTheHeader", [] { return skinLibraryImage().left(40); }},
        BadImage{"CutAfterTheHeaders", [] { return skinLibraryImage().left(4096); }},
        BadImage{"CutInHalf", [] { return skinLibraryImage().left(skinLibraryImage().size() / 2); }},
        BadImage{"CutByOneByte", [] { return skinLibraryImage().chopped(1); }},
        BadImage{"Executable", [] { return engineWithHeader([](ElfW(Ehdr)& h) { h.e_type = ET_EXEC; }); }},
        BadImage{"RelocatableObject", [] { return engineWithHeader([](ElfW(Ehdr)& h) { h.e_type = ET_REL; }); }},
        BadImage{"OtherMachine", [] { return engineWithHeader([](ElfW(Ehdr)& h) { h.e_machine = otherMachine; }); }},
        BadImage{"OtherClass", [] {
                     return engineWithHeader([](ElfW(Ehdr)& h) {
                         // Switches to the class this build does not use: 32-bit on a 64-bit
                         // build, 64-bit otherwise.
                         h.e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
                     });
                 }},
        BadImage{"OtherByteOrder", [] {
                     return engineWithHeader([](ElfW(Ehdr)& h) {
                         // Swaps only the byte order marker and leaves the data in its real order,
                         // so the header now contradicts itself.
                         h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
                     });
                 }},
        BadImage{"ProgramHeadersPastTheEnd", [] { return engineWithHeader([](ElfW(Ehdr)& h) { h.e_phoff = 1u << 30; }); }},
        // This test program: an executable, even where it is position-independent (ET_DYN).
        BadImage{"ThisProgram", [] { return fileBytes(QStringLiteral("/proc/self/exe")); }}),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

TEST(LoadModuleFromMemory, LoadsTheEngineIntoASealedMemoryFile)
{
    std::optional<MemoryModule> module = loadModuleFromMemory(bytes(skinLibraryImage()));
    ASSERT_TRUE(module.has_value());

    for (const char* name : {"SkinH_AttachRes", "SkinH_AdjustHSV", "SkinH_Detach"}) {
        void* entry = findExport(*module, name);
        ASSERT_NE(entry, nullptr) << name;
        // The code runs from the anonymous memory file, never from a file on the disk.
        EXPECT_EQ(mappedFileAt(entry).rfind("/memfd:", 0), 0u) << mappedFileAt(entry);
    }
    // A name the engine does not export, and an empty name, both give null.
    EXPECT_EQ(findExport(*module, "SkinH_SetAero"), nullptr);
    EXPECT_EQ(findExport(*module, ""), nullptr);
    // Names of the libraries the engine uses, or of the program that loads it, are not its own.
    EXPECT_EQ(findExport(*module, "malloc"), nullptr);
    EXPECT_EQ(findExport(*module, "pelmora_skin_put_on"), nullptr);

    // The memory file must be sealed against writes and against any change of size, so the loaded
    // code can't be altered afterwards.
    const int seals = ::fcntl(module->file, F_GET_SEALS);
    EXPECT_EQ(seals & (F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK), F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK);

    // The address is taken before the free so that afterwards it can be checked to be no longer
    // backed by the memory file.
    void* entry = findExport(*module, "SkinH_AttachRes");
    freeModule(*module);
    EXPECT_EQ(module->handle, nullptr);
    EXPECT_EQ(mappedFileAt(entry).find("memfd:"), std::string::npos) << "the module stays mapped after it was freed";
}

TEST(LoadModuleFromMemory, LoadsAgainAfterAFreeAndSideBySide)
{
    std::optional<MemoryModule> first = loadModuleFromMemory(bytes(skinLibraryImage()));
    ASSERT_TRUE(first.has_value());
    // A freed load must not keep later loads from succeeding.
    freeModule(*first);

    std::optional<MemoryModule> second = loadModuleFromMemory(bytes(skinLibraryImage()));
    std::optional<MemoryModule> third = loadModuleFromMemory(bytes(skinLibraryImage()));
    ASSERT_TRUE(second.has_value());
    ASSERT_TRUE(third.has_value());
    // Two loads are two modules, each with its own state.
    EXPECT_NE(findExport(*second, "SkinH_Detach"), findExport(*third, "SkinH_Detach"));
    freeModule(*second);
    freeModule(*third);
}

} // namespace
