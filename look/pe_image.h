#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A Windows DLL image held in memory (PE32+, x86-64), checked before any byte of it is trusted
// and laid out as the loader maps it. No Windows call here: the same checks run on Linux.

struct PeSection {
    std::uint32_t address = 0;    // RVA, a multiple of the section alignment
    std::uint32_t span = 0;       // bytes it takes in memory, rounded up to the alignment
    std::uint32_t fileOffset = 0; // where its bytes are in the file
    std::uint32_t fileBytes = 0;  // how many of them are copied (the rest of the span is zero)
    bool readable = false;
    bool writable = false;
    bool executable = false;
};

struct PeDirectory {
    std::uint32_t address = 0; // RVA
    std::uint32_t size = 0;
};

struct PeImage {
    std::uint64_t preferredBase = 0;
    std::uint32_t imageSize = 0;   // SizeOfImage
    std::uint32_t headerSize = 0;  // SizeOfHeaders
    std::uint32_t entryPoint = 0;  // RVA; 0 when there is none
    std::uint32_t alignment = 0;   // SectionAlignment
    std::vector<PeSection> sections;
    PeDirectory exports, imports, exceptions, relocations, tls;
};

// The headers of a DLL for x86-64: "MZ", the new header inside the file, "PE\0\0", machine AMD64,
// a DLL's characteristics, a PE32+ optional header, sane SizeOfImage (at most 64 MiB),
// SizeOfHeaders and alignments, sections in order without overlaps, each one's file bytes inside
// the file and its memory inside the image, neither writable and executable at once, the entry
// point in an executable section, and every data directory inside the image. Nothing for
// anything else.
std::optional<PeImage> readPeImage(std::span<const unsigned char> file);

struct PeImportedFunction {
    std::uint32_t slot = 0;         // RVA of the 8 bytes that take the function's address
    std::optional<std::uint16_t> ordinal; // by ordinal, or else by name
    std::string name;
};

struct PeImportedLibrary {
    std::string name; // a plain file name: no folder, drive or path separator
    std::vector<PeImportedFunction> functions;
};

// An image laid out at `base`: its headers and sections at their RVAs, the rest zero, base
// relocations applied, and its tables read. Every relocation lands inside the image and is of a
// kind x86-64 uses (DIR64); every import names its library and function inside the image; the
// TLS callbacks lie in executable sections and the unwinding table inside the image.
struct PreparedPe {
    PeImage pe;
    std::vector<unsigned char> memory; // pe.imageSize bytes
    std::vector<PeImportedLibrary> imports;
    std::vector<std::uint32_t> tlsCallbacks; // RVAs, in the order to call them
    std::uint32_t functionTable = 0;         // RVA of the RUNTIME_FUNCTION entries (.pdata)
    std::uint32_t functionCount = 0;
};

std::optional<PreparedPe> preparePeImage(std::span<const unsigned char> file, std::uint64_t base);

// The RVA of the named export of a laid-out image; nothing when it has none by that name, the
// export is forwarded to another library or its table runs outside the image.
std::optional<std::uint32_t> peExport(std::span<const unsigned char> memory, const PeImage& pe, std::string_view name);
