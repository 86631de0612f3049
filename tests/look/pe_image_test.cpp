/*
 * Tests the PE reader and layout code against a small real DLL and against images that are damaged
 * or built byte by byte. Each damaged case copies the fixture and rewrites one header or table
 * field. The field is found by walking the PE headers from the DOS header's new-header pointer, as
 * a loader does. readPeImage must refuse bad headers, and preparePeImage must refuse bad
 * relocation or import tables. A good image must be laid out, relocated, and have its imports and
 * exports read. A generated image that holds only an import table probes the import bounds, and it
 * also drives a check of time and memory on a hugely shared table.
 */
#include "look/pe_image.h"
#include "tests/look/look_test_files.h"
#include "tests/support/peak_memory.h"
#include "tests/support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>

namespace {

// The small DLL of tests/look/fixture and the places in it the cases below change.
std::string smallLibrary() { return lookTestFile("fixture/small_library.dll"); }

// Reads a Value from any byte offset through memcpy, so unaligned fields are fine. Nothing checks
// the bounds: the caller keeps at + sizeof(Value) within the image.
template <typename Value>
Value get(const std::string& image, std::size_t at)
{
    Value value;
    std::memcpy(&value, image.data() + at, sizeof value);
    return value;
}

// Overwrites bytes that are already in the image and never grows the string, so at + sizeof(Value)
// must lie within its size.
template <typename Value>
void put(std::string& image, std::size_t at, Value value)
{
    std::memcpy(image.data() + at, &value, sizeof value);
}

// Offset 0x3c of the DOS header holds the file offset of the "PE\0\0" signature. The COFF file
// header starts 4 bytes after it, and the optional header starts after the 20-byte file header.
std::size_t ntHeaders(const std::string& image) { return get<std::uint32_t>(image, 0x3c); }
std::size_t fileHeader(const std::string& image) { return ntHeaders(image) + 4; }
std::size_t optionalHeader(const std::string& image) { return fileHeader(image) + 20; }
// In a PE32+ optional header the data directories start at byte 112, each 8 bytes long: an RVA,
// then a size. Index 1 is the import table and index 5 the base relocations, as the cases below
// use them.
std::size_t directory(const std::string& image, int index) { return optionalHeader(image) + 112 + index * 8; }
std::size_t sectionHeader(const std::string& image, int index)
{
    // Section headers follow the optional header. Its size is read from the file header's field at
    // +16 rather than assumed, and each section header is 40 bytes.
    return optionalHeader(image) + get<std::uint16_t>(image, fileHeader(image) + 16) + index * 40;
}
int sectionCount(const std::string& image) { return get<std::uint16_t>(image, fileHeader(image) + 2); }

// Where the bytes of an RVA are in the file.
std::size_t fileOffset(const std::string& image, std::uint32_t rva)
{
    // Matches the rva against each section's virtual address (+12) and raw size (+16), so only
    // bytes present in the file are found. Example: rva 0x2010 in a section at 0x2000 whose raw
    // data (+20) starts at file offset 0x600 gives 0x610.
    for (int i = 0; i < sectionCount(image); ++i) {
        const std::size_t header = sectionHeader(image, i);
        const std::uint32_t address = get<std::uint32_t>(image, header + 12);
        if (rva >= address && rva < address + get<std::uint32_t>(image, header + 16))
            return get<std::uint32_t>(image, header + 20) + (rva - address);
    }
    // An RVA outside every section fails the test but lets it go on. The 0 returned then points
    // the caller at the DOS header.
    ADD_FAILURE() << "no section holds " << rva;
    return 0;
}

std::size_t directoryBytes(const std::string& image, int index)
{
    // The file offset of the table that directory index points to, found through the directory's
    // RVA.
    return fileOffset(image, get<std::uint32_t>(image, directory(image, index)));
}

std::span<const unsigned char> bytes(const std::string& image)
{
    // A view over the string's bytes, not a copy, so the string must outlive every use of the
    // span.
    return {reinterpret_cast<const unsigned char*>(image.data()), image.size()};
}

std::string changed(const std::function<void(std::string&)>& change)
{
    // Each case starts from a fresh copy of the fixture, so no case's change leaks into another.
    std::string image = smallLibrary();
    change(image);
    return image;
}

// The load address most cases prepare at. The relocation test expects the patched pointer to move
// by this address's distance from the preferred base.
constexpr std::uint64_t otherBase = 0x7ff612340000;

// A case of the suites below: the image is a factory, so each case builds its bytes only when it
// runs, and the name labels the case.
struct BadImage {
    const char* name;
    std::function<std::string()> image;
};

// gtest calls PrintTo to show a parameter, so a failing case is reported by its name instead of by
// raw object bytes.
void PrintTo(const BadImage& image, std::ostream* out) { *out << image.name; }

// Images whose headers are refused before anything is laid out.
class RefusedHeaders : public ::testing::TestWithParam<BadImage> {};

TEST_P(RefusedHeaders, GiveNoImage)
{
    // Both entry points must refuse: readPeImage on the headers, and preparePeImage, which must
    // not lay out an image the headers already rule out.
    const std::string image = GetParam().image();
    EXPECT_FALSE(readPeImage(bytes(image)).has_value());
    EXPECT_FALSE(preparePeImage(bytes(image), otherBase).has_value());
}

// Expected refusals in the headers: truncation at several points, a bad new-header pointer,
// machine 0x14c (i386) or 0xaa64 (ARM64), PE32 magic 0x10b, 17 directories where PE32+ has 16, and
// SizeOfImage (+56) set to 0 or to about 4 GiB.
INSTANTIATE_TEST_SUITE_P(
    BadImages, RefusedHeaders,
    ::testing::Values(
        BadImage{"Empty", [] { return std::string(); }},
        BadImage{"MagicAlone", [] { return std::string("MZ"); }},
        BadImage{"NoMagic", [] { return changed([](std::string& i) { i[0] = 'Z'; }); }},
        BadImage{"CutInsideTheDosHeader", [] { return smallLibrary().substr(0, 0x3e); }},
        BadImage{"CutInsideTheHeaders", [] { return smallLibrary().substr(0, 0x100); }},
        BadImage{"CutInHalf", [] { return smallLibrary().substr(0, smallLibrary().size() / 2); }},
        BadImage{"CutByOneByte", [] { return smallLibrary().substr(0, smallLibrary().size() - 1); }},
        BadImage{"NewHeaderPastTheEnd", [] { return changed([](std::string& i) { put<std::uint32_t>(i, 0x3c, i.size() - 2); }); }},
        BadImage{"NewHeaderWrapsRound", [] { return changed([](std::string& i) { put<std::uint32_t>(i, 0x3c, 0xfffffffcu); }); }},
        BadImage{"NoPeSignature", [] { return changed([](std::string& i) { i[ntHeaders(i) + 2] = 'X'; }); }},
        BadImage{"Machine386", [] { return changed([](std::string& i) { put<std::uint16_t>(i, fileHeader(i), 0x14c); }); }},
        BadImage{"MachineArm64", [] { return changed([](std::string& i) { put<std::uint16_t>(i, fileHeader(i), 0xaa64); }); }},
        BadImage{"NotADll", [] {
                     return changed([](std::string& i) {
                         // Clears only IMAGE_FILE_DLL (0x2000) in the characteristics at file
                         // header +18, so the DLL check alone must refuse the image.
                         put<std::uint16_t>(i, fileHeader(i) + 18, get<std::uint16_t>(i, fileHeader(i) + 18) & ~0x2000);
                     });
                 }},
        BadImage{"Pe32OptionalHeader", [] { return changed([](std::string& i) { put<std::uint16_t>(i, optionalHeader(i), 0x10b); }); }},
        BadImage{"SeventeenDirectories", [] { return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 108, 17); }); }},
        BadImage{"ImageSizeZero", [] { return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 56, 0); }); }},
        BadImage{"ImageOf4GiB", [] { return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 56, 0xfffff000u); }); }},
        BadImage{"HeadersPastTheFile", [] {
                     // SizeOfHeaders at optional header +60 now claims 0x200 bytes more than the
                     // file holds.
                     return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 60, i.size() + 0x200); });
                 }},
        BadImage{"HeadersShorterThanTheSectionTable", [] { return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 60, 0x80); }); }},
        BadImage{"SectionOutsideTheImage", [] {
                     return changed([](std::string& i) {
                         // The last section's virtual address is set to SizeOfImage, so the
                         // section starts just at the image's end.
                         put<std::uint32_t>(i, sectionHeader(i, sectionCount(i) - 1) + 12, get<std::uint32_t>(i, optionalHeader(i) + 56));
                     });
                 }},
        BadImage{"SectionRunsPastTheImage", [] {
                     // VirtualSize at +8 is grown to 0x10000, which this case expects to carry the
                     // last section past SizeOfImage.
                     return changed([](std::string& i) { put<std::uint32_t>(i, sectionHeader(i, sectionCount(i) - 1) + 8, 0x10000); });
                 }},
        BadImage{"SectionBytesPastTheFile", [] { return changed([](std::string& i) { put<std::uint32_t>(i, sectionHeader(i, 0) + 20, i.size()); }); }},
        BadImage{"SectionBytesWrapRound", [] {
                     // A raw data pointer of 0xfffffe00 plus a raw size of 0x200 or more passes
                     // 2^32, so the range check must not wrap round.
                     return changed([](std::string& i) { put<std::uint32_t>(i, sectionHeader(i, 0) + 20, 0xfffffe00u); });
                 }},
        BadImage{"SectionsOverlap", [] {
                     return changed([](std::string& i) {
                         // Section 1 gets section 0's virtual address, so their address ranges
                         // overlap.
                         put<std::uint32_t>(i, sectionHeader(i, 1) + 12, get<std::uint32_t>(i, sectionHeader(i, 0) + 12));
                     });
                 }},
        BadImage{"SectionWritableAndExecutable", [] {
                     return changed([](std::string& i) {
                         // Adds IMAGE_SCN_MEM_WRITE (0x80000000) to section 0, which the export
                         // test shows is executable.
                         put<std::uint32_t>(i, sectionHeader(i, 0) + 36, get<std::uint32_t>(i, sectionHeader(i, 0) + 36) | 0x80000000u);
                     });
                 }},
        BadImage{"EntryPointInData", [] {
                     return changed([](std::string& i) {
                         // AddressOfEntryPoint (+16) is pointed at the start of section 1, which
                         // this case takes to be data.
                         put<std::uint32_t>(i, optionalHeader(i) + 16, get<std::uint32_t>(i, sectionHeader(i, 1) + 12));
                     });
                 }},
        BadImage{"EntryPointInTheHeaders", [] { return changed([](std::string& i) { put<std::uint32_t>(i, optionalHeader(i) + 16, 0x40); }); }},
        BadImage{"ImportTablePastTheImage", [] {
                     return changed([](std::string& i) {
                         // The import directory's RVA is set 8 bytes before SizeOfImage, so the
                         // table runs past the image.
                         put<std::uint32_t>(i, directory(i, 1), get<std::uint32_t>(i, optionalHeader(i) + 56) - 8);
                     });
                 }},
        BadImage{"RelocationTableWrapsRound", [] { return changed([](std::string& i) { put<std::uint32_t>(i, directory(i, 5) + 4, 0xfffffff0u); }); }}),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

// Images whose headers pass but whose tables do not: refused when they are laid out.
class RefusedTables : public ::testing::TestWithParam<BadImage> {};

TEST_P(RefusedTables, AreNotLaidOut)
{
    const std::string image = GetParam().image();
    // The headers must still pass, so the refusal is known to come from preparePeImage's walk over
    // the tables.
    ASSERT_TRUE(readPeImage(bytes(image)).has_value());
    EXPECT_FALSE(preparePeImage(bytes(image), otherBase).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    BadImages, RefusedTables,
    ::testing::Values(
        // The one block's page moved to the image's last page: its first entry lands past the end.
        BadImage{"RelocationPastTheEnd", [] {
                     return changed([](std::string& i) {
                         // A block is a page RVA and a block size, followed by 16-bit entries of 4
                         // bits of type over 12 bits of offset. 0xaffc is type 10 (a 64-bit
                         // pointer) at 0xffc, whose 8 bytes end 4 bytes past SizeOfImage.
                         put<std::uint32_t>(i, directoryBytes(i, 5), get<std::uint32_t>(i, optionalHeader(i) + 56) - 0x1000);
                         put<std::uint16_t>(i, directoryBytes(i, 5) + 8, 0xaffc);
                     });
                 }},
        BadImage{"RelocationOfA32BitAddress", [] { return changed([](std::string& i) { put<std::uint16_t>(i, directoryBytes(i, 5) + 8, 0x3000); }); }},
        BadImage{"RelocationBlockLongerThanItsTable", [] { return changed([](std::string& i) { put<std::uint32_t>(i, directoryBytes(i, 5) + 4, 0x100); }); }},
        BadImage{"RelocationBlockTooShort", [] { return changed([](std::string& i) { put<std::uint32_t>(i, directoryBytes(i, 5) + 4, 4); }); }},
        BadImage{"ImportNamePastTheImage", [] { return changed([](std::string& i) { put<std::uint32_t>(i, directoryBytes(i, 1) + 12, 0x7ffffff0u); }); }},
        BadImage{"ImportOfAPath", [] {
                     return changed([](std::string& i) {
                         // The first descriptor's name RVA is at +12. Its name is overwritten with
                         // an 11-character relative path and its terminator, which must be
                         // refused.
                         const std::size_t name = fileOffset(i, get<std::uint32_t>(i, directoryBytes(i, 1) + 12));
                         std::memcpy(i.data() + name, "..\\evil.dll", 12);
                     });
                 }},
        BadImage{"ImportThunkPastTheImage", [] { return changed([](std::string& i) { put<std::uint32_t>(i, directoryBytes(i, 1), 0x7ffffff0u); }); }}),
    [](const ::testing::TestParamInfo<BadImage>& info) { return std::string(info.param.name); });

TEST(PeImage, ReadsTheSmallLibrary)
{
    const std::string image = smallLibrary();
    const std::optional<PeImage> pe = readPeImage(bytes(image));
    ASSERT_TRUE(pe.has_value());
    EXPECT_EQ(pe->alignment, 0x1000u);
    EXPECT_EQ(pe->sections.size(), std::size_t(sectionCount(image)));
    EXPECT_NE(pe->entryPoint, 0u);
    for (const PeSection& section : pe->sections) {
        // Every section is page-aligned, lies within SizeOfImage, and is never both writable and
        // executable.
        EXPECT_EQ(section.address % pe->alignment, 0u);
        EXPECT_LE(section.address + section.span, pe->imageSize);
        EXPECT_FALSE(section.writable && section.executable);
    }
}

TEST(PeImage, LaysOutRelocatesAndReadsTheImports)
{
    const std::string image = smallLibrary();
    const std::optional<PeImage> pe = readPeImage(bytes(image));
    ASSERT_TRUE(pe.has_value());
    // The same bytes are laid out twice: once at the preferred base and once at otherBase.
    const std::optional<PreparedPe> atHome = preparePeImage(bytes(image), pe->preferredBase);
    const std::optional<PreparedPe> moved = preparePeImage(bytes(image), otherBase);
    ASSERT_TRUE(atHome.has_value());
    ASSERT_TRUE(moved.has_value());
    ASSERT_EQ(moved->memory.size(), pe->imageSize);

    // The one pointer of the data moves with the image; nothing else changes.
    const std::uint32_t page = get<std::uint32_t>(image, directoryBytes(image, 5));
    // The first entry of the first relocation block: its page RVA plus the entry's low 12 bits
    // gives the RVA of the 8-byte pointer it patches.
    const std::uint32_t target = page + (get<std::uint16_t>(image, directoryBytes(image, 5) + 8) & 0xfff);
    std::uint64_t home, there;
    std::memcpy(&home, atHome->memory.data() + target, 8);
    std::memcpy(&there, moved->memory.data() + target, 8);
    // Unsigned subtraction wraps the same way on both sides, so the check holds whichever base is
    // lower.
    EXPECT_EQ(there - home, otherBase - pe->preferredBase);
    EXPECT_GE(home - pe->preferredBase, 0u);
    // A pointer below the base wraps to a huge unsigned value, so this check also catches it.
    EXPECT_LT(home - pe->preferredBase, pe->imageSize) << "the pointer points into the image";
    std::size_t differences = 0;
    for (std::size_t i = 0; i < moved->memory.size(); ++i)
        differences += moved->memory[i] != atHome->memory[i];
    // Between 1 and 8 bytes differ, all of them in that one patched pointer.
    EXPECT_LE(differences, 8u);
    EXPECT_GT(differences, 0u);

    // The fixture imports one function by name from one library; functionCount is only required to
    // be positive.
    ASSERT_EQ(moved->imports.size(), 1u);
    EXPECT_EQ(moved->imports[0].name, "KERNEL32.dll");
    ASSERT_EQ(moved->imports[0].functions.size(), 1u);
    EXPECT_EQ(moved->imports[0].functions[0].name, "GetTickCount");
    EXPECT_FALSE(moved->imports[0].functions[0].ordinal.has_value());
    EXPECT_GT(moved->functionCount, 0u);
    EXPECT_TRUE(moved->tlsCallbacks.empty());

    // An import by ordinal: the thunk's top bit and the ordinal in its low 16 bits.
    std::string byOrdinal = image;
    // A descriptor's first field is the RVA of its lookup thunks, and the first 64-bit thunk is
    // the one replaced.
    const std::size_t thunk = fileOffset(byOrdinal, get<std::uint32_t>(byOrdinal, directoryBytes(byOrdinal, 1)));
    // Bit 63 marks an import by ordinal, and 321 fits in the low 16 bits.
    put<std::uint64_t>(byOrdinal, thunk, (1ull << 63) | 321);
    const std::optional<PreparedPe> ordinal = preparePeImage(bytes(byOrdinal), otherBase);
    ASSERT_TRUE(ordinal.has_value());
    EXPECT_EQ(ordinal->imports[0].functions[0].ordinal, std::optional<std::uint16_t>(321));
    // Bit 40 also set: any bit between the ordinal and bit 63 makes the thunk invalid.
    put<std::uint64_t>(byOrdinal, thunk, (1ull << 63) | (1ull << 40) | 321);
    EXPECT_FALSE(preparePeImage(bytes(byOrdinal), otherBase).has_value()) << "bits beside the ordinal";
}

TEST(PeImage, FindsOwnExportsOnly)
{
    const std::string image = smallLibrary();
    const std::optional<PreparedPe> prepared = preparePeImage(bytes(image), otherBase);
    ASSERT_TRUE(prepared.has_value());
    // Exports are looked up in the laid-out memory, by name.
    const auto find = [&](const char* name) { return peExport(prepared->memory, prepared->pe, name); };
    const auto answer = find("small_answer");
    const auto ticks = find("small_ticks");
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(ticks.has_value());
    EXPECT_NE(*answer, *ticks);
    const PeSection& code = prepared->pe.sections.front();
    EXPECT_TRUE(code.executable);
    EXPECT_GE(*answer, code.address);
    EXPECT_LT(*answer, code.address + code.span);
    // An export whose RVA holds a forwarder string is not returned.
    EXPECT_FALSE(find("small_forwarded").has_value()) << "forwarded to another library";
    // A prefix, a name with an extra character and the empty name all miss, so only whole names
    // match.
    EXPECT_FALSE(find("small").has_value());
    EXPECT_FALSE(find("small_answer_").has_value());
    EXPECT_FALSE(find("").has_value());

    // A name table that points out of the image finds nothing and reads nothing outside.
    std::vector<unsigned char> memory = prepared->memory;
    const std::uint32_t table = prepared->pe.exports.address;
    const std::uint32_t outside = prepared->pe.imageSize - 2;
    // Offset 32 of the export directory holds AddressOfNames. Pointing it 2 bytes before the
    // image's end leaves no room for one 4-byte entry.
    std::memcpy(memory.data() + table + 32, &outside, 4);
    EXPECT_FALSE(peExport(memory, prepared->pe, "small_answer").has_value());
}

// A DLL whose one section holds only an import table: `libraries` descriptors that all share
// one list of `thunks` thunks, each naming the same function of `nameLength` characters, or
// importing by ordinal when `nameLength` is 0.
std::string importingImage(std::uint32_t libraries, std::uint32_t thunks, std::uint32_t nameLength)
{
    // One section at RVA 0x1000 holds the descriptors and their zero terminator, then the library
    // name, then a hint/name entry, then the 8-aligned thunk list and its zero. With 2 libraries,
    // 3 thunks and 255 characters, the thunk list starts at 0x1148 and end is 0x1168.
    constexpr std::uint32_t headers = 0x200, section = 0x1000, fileAlignment = 0x200, alignment = 0x1000;
    const std::uint32_t descriptors = section;
    const std::uint32_t libraryName = descriptors + (libraries + 1) * 20;
    const std::uint32_t functionName = libraryName + 8;
    const std::uint32_t thunkList = (functionName + 2 + nameLength + 1 + 7) / 8 * 8;
    const std::uint32_t end = thunkList + (thunks + 1) * 8;
    // The raw size is rounded up to the file alignment: 0x168 bytes become 0x200.
    const std::uint32_t rawSize = (end - section + fileAlignment - 1) / fileAlignment * fileAlignment;
    std::string image(headers + rawSize, '\0');
    // The section's raw data starts right after the 0x200 bytes of headers, so an RVA maps to
    // headers + (rva - 0x1000).
    const auto at = [&](std::uint32_t rva) { return headers + (rva - section); };

    image[0] = 'M';
    image[1] = 'Z';
    // The signature follows right after the 64-byte DOS header.
    put<std::uint32_t>(image, 0x3c, 0x40);
    std::memcpy(image.data() + 0x40, "PE\0\0", 4);
    // The 240-byte optional header is 112 bytes of fields plus 16 directories of 8 bytes.
    const std::size_t file = 0x44, optional = file + 20, sectionTable = optional + 240;
    put<std::uint16_t>(image, file, 0x8664);      // x86-64
    put<std::uint16_t>(image, file + 2, 1);       // one section
    put<std::uint16_t>(image, file + 16, 240);    // the optional header with 16 directories
    put<std::uint16_t>(image, file + 18, 0x2022); // an executable image, a DLL
    put<std::uint16_t>(image, optional, 0x20b);   // PE32+
    // ImageBase at +24 is the same value as preferredBase below.
    put<std::uint64_t>(image, optional + 24, 0x180000000);
    put<std::uint32_t>(image, optional + 32, alignment);
    put<std::uint32_t>(image, optional + 36, fileAlignment);
    // SizeOfImage is end rounded up to the page: 0x1168 becomes 0x2000.
    put<std::uint32_t>(image, optional + 56, (end + alignment - 1) / alignment * alignment);
    put<std::uint32_t>(image, optional + 60, headers);
    put<std::uint32_t>(image, optional + 108, 16);
    put<std::uint32_t>(image, optional + 112 + 8, descriptors);
    // The size counts the libraries' descriptors and the zero one that ends them.
    put<std::uint32_t>(image, optional + 112 + 12, (libraries + 1) * 20);
    std::memcpy(image.data() + sectionTable, ".idata", 6);
    put<std::uint32_t>(image, sectionTable + 8, end - section);
    put<std::uint32_t>(image, sectionTable + 12, section);
    put<std::uint32_t>(image, sectionTable + 16, rawSize);
    put<std::uint32_t>(image, sectionTable + 20, headers);
    put<std::uint32_t>(image, sectionTable + 36, 0xC0000040); // initialised data, read and write

    // Every descriptor points its lookup list (+0) and address list (+16) at the one shared thunk
    // list, and its name (+12) at one library name. The table therefore names libraries × thunks
    // functions while the file grows only with their sum.
    for (std::uint32_t i = 0; i < libraries; ++i) {
        put<std::uint32_t>(image, at(descriptors + i * 20), thunkList);
        put<std::uint32_t>(image, at(descriptors + i * 20 + 12), libraryName);
        put<std::uint32_t>(image, at(descriptors + i * 20 + 16), thunkList);
    }
    // The image was zero-filled, so both names are already terminated and the hint stays 0.
    std::memcpy(image.data() + at(libraryName), "a.dll", 5);
    std::memset(image.data() + at(functionName) + 2, 'f', nameLength);
    for (std::uint32_t i = 0; i < thunks; ++i)
        put<std::uint64_t>(image, at(thunkList + i * 8), nameLength != 0 ? functionName : (1ull << 63) | (i + 1));
    return image;
}

constexpr std::uint64_t preferredBase = 0x180000000;

// Import tables up to the bounds are read; one past any bound refuses the image, however the
// table is shared.
TEST(PeImage, ImportsAreReadUpToTheirBounds)
{
    // These cases place 256 libraries, 16384 functions per library, 65536 functions in all and 1
    // MiB of names at the bound. 5 × 13108 = 65540 functions; 4 × 1000 × 255 = 1,020,000 name
    // bytes stays under 1,048,576, and 4 × 1100 × 255 = 1,122,000 does not.
    const struct {
        const char* name;
        std::uint32_t libraries, thunks, nameLength;
        bool read;
    } cases[] = {
        {"two libraries of three names", 2, 3, 255, true},
        {"256 libraries", 256, 1, 0, true},
        {"257 libraries", 257, 1, 0, false},
        {"16384 functions of one library", 1, 16384, 0, true},
        {"16385 functions of one library", 1, 16385, 0, false},
        {"65536 functions in all", 4, 16384, 0, true},
        {"65537 functions in all", 5, 13108, 0, false},
        {"a million bytes of names", 4, 1000, 255, true},
        {"past 1 MiB of names", 4, 1100, 255, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = importingImage(c.libraries, c.thunks, c.nameLength);
        // The headers pass in every case, so only the walk over the imports decides.
        ASSERT_TRUE(readPeImage(bytes(image)).has_value());
        const std::optional<PreparedPe> prepared = preparePeImage(bytes(image), preferredBase);
        ASSERT_EQ(prepared.has_value(), c.read);
        if (!prepared)
            continue;
        ASSERT_EQ(prepared->imports.size(), c.libraries);
        EXPECT_EQ(prepared->imports.back().name, "a.dll");
        ASSERT_EQ(prepared->imports.back().functions.size(), c.thunks);
        // Ordinal imports, with nameLength 0, are expected to have an empty name.
        EXPECT_EQ(prepared->imports.back().functions.back().name, std::string(c.nameLength, 'f'));
    }
}

// 256 libraries sharing one list of 65535 thunks that each name the same 255-character function:
// half a megabyte that would name 4 GiB. Refused at once, with little memory.
TEST(PeImage, AnImportTableThatNamesGigabytesIsRefusedAtOnce)
{
    // 256 × 65535 × 255 = 4,278,124,800 bytes of names, from one 65536-entry thunk list that takes
    // about 512 KiB.
    const std::string image = importingImage(256, 65535, 255);
    ASSERT_LT(image.size(), 540u * 1024);
    // The peak is reset first so that the growth below belongs to this one call.
    resetPeakResidentMemory();
    const long before = peakResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds cpuStart = threadCpuTime();
    const std::optional<PreparedPe> prepared = preparePeImage(bytes(image), preferredBase);
    const std::chrono::nanoseconds cpu = threadCpuTime() - cpuStart;
    const auto took = std::chrono::steady_clock::now() - start;
    const long grown = peakResidentKiB() - before;
    EXPECT_FALSE(prepared.has_value());
    // CPU time, which a machine busy with other builds does not stretch as it does the clock's.
    EXPECT_LT(cpu, std::chrono::milliseconds(100));
    // Less than 50 MiB of growth, far below what reading the named functions would need.
    EXPECT_LT(grown, 50 * 1024) << "KiB";
    // Printed for the log only; the expectations above decide the result.
    std::printf("refused in %.2f ms of CPU time (%.2f ms on the clock), peak resident memory %ld KiB above the start\n",
                std::chrono::duration<double, std::milli>(cpu).count(),
                std::chrono::duration<double, std::milli>(took).count(), grown);
}

} // namespace
