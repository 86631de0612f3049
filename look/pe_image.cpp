#include "look/pe_image.h"

#include <cstring>

namespace {

constexpr std::uint16_t machineAmd64 = 0x8664;
constexpr std::uint16_t optionalMagicPe32Plus = 0x20b;
constexpr std::uint16_t fileExecutableImage = 0x0002;
constexpr std::uint16_t fileDll = 0x2000;
constexpr std::uint32_t sectionExecute = 0x20000000;
constexpr std::uint32_t sectionRead = 0x40000000;
constexpr std::uint32_t sectionWrite = 0x80000000;
constexpr std::uint32_t largestImage = 64u << 20;
constexpr std::uint32_t pageSize = 4096;
constexpr std::size_t fileHeaderSize = 20;
constexpr std::size_t optionalHeaderFixedSize = 112; // up to the data directories
constexpr std::size_t sectionHeaderSize = 40;
constexpr std::size_t largestName = 256;
// What the import table may name, far above any real module's: a large program imports a few
// thousand functions from a few dozen libraries, by names of some twenty characters. Every
// descriptor may point at the same list of thunks, every thunk at the same long name, so a small
// file could otherwise name billions of bytes; an export table indexes its functions by 16 bits.
constexpr std::size_t mostImportedLibraries = 256;
constexpr std::uint64_t mostFunctionsOfALibrary = 16384;
constexpr std::size_t mostImportedFunctions = 65536;
constexpr std::size_t mostImportNameBytes = 1 << 20;
constexpr std::uint32_t mostExports = 65536;

enum Directory { exportTable = 0, importTable = 1, exceptionTable = 3, certificateTable = 4, relocationTable = 5, tlsTable = 9 };

// Little-endian reads that never leave the bytes: nothing when [offset, offset + size) is not
// inside them.
template <typename Value>
std::optional<Value> read(std::span<const unsigned char> bytes, std::uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Value))
        return std::nullopt;
    Value value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

bool inside(std::uint64_t size, std::uint64_t offset, std::uint64_t length) { return offset <= size && length <= size - offset; }

bool isPowerOfTwo(std::uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

std::uint64_t alignedUp(std::uint64_t value, std::uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// A NUL-terminated name of 1 to largestName characters at `offset`; nothing when it runs out
// of the bytes or is empty.
std::optional<std::string> nameAt(std::span<const unsigned char> bytes, std::uint64_t offset)
{
    if (offset >= bytes.size())
        return std::nullopt;
    const std::size_t room = std::min<std::uint64_t>(bytes.size() - offset, largestName + 1);
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
    const std::size_t length = strnlen(start, room);
    if (length == 0 || length == room)
        return std::nullopt;
    return std::string(start, length);
}

// A library name LoadLibrary looks up in the system's folder only: no path of any kind.
bool isPlainFileName(const std::string& name)
{
    return name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

// Code the loader calls (the entry point, TLS callbacks) must lie in a section that may run.
bool inExecutableSection(const PeImage& pe, std::uint64_t address)
{
    for (const PeSection& section : pe.sections)
        if (section.executable && address >= section.address && address - section.address < section.span)
            return true;
    return false;
}

bool applyRelocations(PreparedPe& prepared, std::uint64_t delta)
{
    const PeDirectory& table = prepared.pe.relocations;
    const std::span<const unsigned char> memory(prepared.memory);
    std::uint64_t at = table.address;
    const std::uint64_t end = std::uint64_t(table.address) + table.size;
    while (at < end) {
        const auto page = read<std::uint32_t>(memory, at);
        const auto blockSize = read<std::uint32_t>(memory, at + 4);
        if (!page || !blockSize || *blockSize < 8 || *blockSize % 2 != 0 || *blockSize > end - at)
            return false;
        for (std::uint64_t entry = at + 8; entry < at + *blockSize; entry += 2) {
            const std::uint16_t value = *read<std::uint16_t>(memory, entry);
            const unsigned kind = value >> 12;
            const std::uint64_t target = std::uint64_t(*page) + (value & 0xfff);
            if (kind == 0) // padding
                continue;
            if (kind != 10 || !inside(prepared.memory.size(), target, 8))
                return false;
            std::uint64_t address;
            std::memcpy(&address, prepared.memory.data() + target, 8);
            address += delta;
            std::memcpy(prepared.memory.data() + target, &address, 8);
        }
        at += *blockSize;
    }
    return true;
}

bool readImports(PreparedPe& prepared)
{
    const std::span<const unsigned char> memory(prepared.memory);
    if (prepared.pe.imports.size == 0)
        return true;
    std::size_t functions = 0;
    std::size_t nameBytes = 0;
    for (std::uint64_t descriptor = prepared.pe.imports.address;; descriptor += 20) {
        const auto lookup = read<std::uint32_t>(memory, descriptor);
        const auto nameRva = read<std::uint32_t>(memory, descriptor + 12);
        const auto slots = read<std::uint32_t>(memory, descriptor + 16);
        if (!lookup || !nameRva || !slots)
            return false;
        if (*lookup == 0 && *nameRva == 0 && *slots == 0)
            return true; // the table's end
        if (prepared.imports.size() >= mostImportedLibraries || *slots == 0)
            return false;
        PeImportedLibrary library;
        const auto name = nameAt(memory, *nameRva);
        if (!name || !isPlainFileName(*name) || (nameBytes += name->size()) > mostImportNameBytes)
            return false;
        library.name = *name;
        const std::uint64_t names = *lookup != 0 ? *lookup : *slots;
        for (std::uint64_t i = 0;; ++i) {
            const auto thunk = read<std::uint64_t>(memory, names + i * 8);
            if (!thunk || !inside(memory.size(), std::uint64_t(*slots) + i * 8, 8))
                return false;
            if (*thunk == 0)
                break;
            if (i >= mostFunctionsOfALibrary || ++functions > mostImportedFunctions)
                return false;
            PeImportedFunction function;
            function.slot = static_cast<std::uint32_t>(*slots + i * 8);
            if (*thunk >> 63) {
                if ((*thunk & ~((1ull << 63) | 0xffffull)) != 0)
                    return false;
                function.ordinal = static_cast<std::uint16_t>(*thunk & 0xffff);
            } else {
                if (*thunk >> 31)
                    return false;
                const auto functionName = nameAt(memory, *thunk + 2); // after the 2-byte hint
                if (!functionName || (nameBytes += functionName->size()) > mostImportNameBytes)
                    return false;
                function.name = *functionName;
            }
            library.functions.push_back(std::move(function));
        }
        prepared.imports.push_back(std::move(library));
    }
}

// The TLS callbacks, read after relocation: absolute addresses for `base`, each inside the image.
bool readTlsCallbacks(PreparedPe& prepared, std::uint64_t base)
{
    const PeDirectory& table = prepared.pe.tls;
    if (table.size == 0)
        return true;
    const std::span<const unsigned char> memory(prepared.memory);
    const auto callbacks = read<std::uint64_t>(memory, std::uint64_t(table.address) + 24);
    const auto index = read<std::uint64_t>(memory, std::uint64_t(table.address) + 16);
    if (table.size < 40 || !callbacks || !index)
        return false;
    const auto rvaOf = [&](std::uint64_t address) -> std::optional<std::uint64_t> {
        if (address < base || address - base >= memory.size())
            return std::nullopt;
        return address - base;
    };
    if (*index != 0 && (!rvaOf(*index) || !inside(memory.size(), *rvaOf(*index), 4)))
        return false;
    if (*callbacks == 0)
        return true;
    const auto list = rvaOf(*callbacks);
    if (!list)
        return false;
    for (std::uint64_t i = 0;; ++i) {
        const auto callback = read<std::uint64_t>(memory, *list + i * 8);
        if (!callback || i >= 256)
            return false;
        if (*callback == 0)
            return true;
        const auto rva = rvaOf(*callback);
        if (!rva || !inExecutableSection(prepared.pe, *rva))
            return false;
        prepared.tlsCallbacks.push_back(static_cast<std::uint32_t>(*rva));
    }
}

bool readFunctionTable(PreparedPe& prepared)
{
    const PeDirectory& table = prepared.pe.exceptions;
    if (table.size % 12 != 0)
        return false;
    const std::span<const unsigned char> memory(prepared.memory);
    for (std::uint64_t at = table.address; at < std::uint64_t(table.address) + table.size; at += 12) {
        const auto begin = read<std::uint32_t>(memory, at);
        const auto end = read<std::uint32_t>(memory, at + 4);
        const auto unwind = read<std::uint32_t>(memory, at + 8);
        if (!begin || !end || !unwind || *begin > *end || *end > memory.size() || *unwind >= memory.size())
            return false;
    }
    prepared.functionTable = table.address;
    prepared.functionCount = table.size / 12;
    return true;
}

} // namespace

std::optional<PeImage> readPeImage(std::span<const unsigned char> file)
{
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z')
        return std::nullopt;
    const std::uint64_t nt = *read<std::uint32_t>(file, 0x3c);
    const auto signature = read<std::uint32_t>(file, nt);
    if (!signature || std::memcmp(file.data() + nt, "PE\0\0", 4) != 0 || !inside(file.size(), nt + 4, fileHeaderSize))
        return std::nullopt;
    const std::uint64_t header = nt + 4;
    const std::uint16_t machine = *read<std::uint16_t>(file, header);
    const std::uint16_t sectionCount = *read<std::uint16_t>(file, header + 2);
    const std::uint16_t optionalSize = *read<std::uint16_t>(file, header + 16);
    const std::uint16_t characteristics = *read<std::uint16_t>(file, header + 18);
    if (machine != machineAmd64 || sectionCount == 0 || sectionCount > 96 || (characteristics & fileExecutableImage) == 0
        || (characteristics & fileDll) == 0 || optionalSize < optionalHeaderFixedSize)
        return std::nullopt;

    const std::uint64_t optional = header + fileHeaderSize;
    const std::uint64_t sectionTable = optional + optionalSize;
    if (!inside(file.size(), optional, optionalSize) || !inside(file.size(), sectionTable, sectionCount * sectionHeaderSize))
        return std::nullopt;
    PeImage pe;
    const std::uint32_t fileAlignment = *read<std::uint32_t>(file, optional + 36);
    const std::uint32_t directoryCount = *read<std::uint32_t>(file, optional + 108);
    pe.entryPoint = *read<std::uint32_t>(file, optional + 16);
    pe.preferredBase = *read<std::uint64_t>(file, optional + 24);
    pe.alignment = *read<std::uint32_t>(file, optional + 32);
    pe.imageSize = *read<std::uint32_t>(file, optional + 56);
    pe.headerSize = *read<std::uint32_t>(file, optional + 60);
    if (*read<std::uint16_t>(file, optional) != optionalMagicPe32Plus || directoryCount > 16
        || optionalSize < optionalHeaderFixedSize + directoryCount * 8)
        return std::nullopt;
    // Sections start on pages of their own, so that each can be given its own protection.
    if (!isPowerOfTwo(pe.alignment) || pe.alignment < pageSize || !isPowerOfTwo(fileAlignment) || fileAlignment > pe.alignment
        || pe.preferredBase % 0x10000 != 0 || pe.preferredBase == 0)
        return std::nullopt;
    if (pe.imageSize == 0 || pe.imageSize > largestImage || pe.imageSize % pe.alignment != 0
        || pe.headerSize < sectionTable + sectionCount * sectionHeaderSize || pe.headerSize > file.size()
        || pe.headerSize > pe.imageSize)
        return std::nullopt;

    std::uint64_t used = alignedUp(pe.headerSize, pe.alignment); // the headers' pages
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = sectionTable + i * sectionHeaderSize;
        const std::uint32_t virtualSize = *read<std::uint32_t>(file, at + 8);
        PeSection section;
        section.address = *read<std::uint32_t>(file, at + 12);
        const std::uint32_t rawSize = *read<std::uint32_t>(file, at + 16);
        section.fileOffset = *read<std::uint32_t>(file, at + 20);
        const std::uint32_t flags = *read<std::uint32_t>(file, at + 36);
        const std::uint64_t memoryBytes = virtualSize != 0 ? virtualSize : rawSize;
        section.span = static_cast<std::uint32_t>(std::min<std::uint64_t>(alignedUp(memoryBytes, pe.alignment), largestImage + 1ull));
        section.fileBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(rawSize, memoryBytes));
        section.readable = (flags & sectionRead) != 0;
        section.writable = (flags & sectionWrite) != 0;
        section.executable = (flags & sectionExecute) != 0;
        if (section.address % pe.alignment != 0 || section.address < used || section.span == 0
            || !inside(pe.imageSize, section.address, section.span) || (section.writable && section.executable))
            return std::nullopt;
        if (rawSize != 0 && !inside(file.size(), section.fileOffset, rawSize))
            return std::nullopt;
        used = std::uint64_t(section.address) + section.span;
        pe.sections.push_back(section);
    }

    if (pe.entryPoint != 0 && !inExecutableSection(pe, pe.entryPoint))
        return std::nullopt;

    PeDirectory directories[16];
    for (std::uint32_t i = 0; i < directoryCount; ++i) {
        directories[i].address = *read<std::uint32_t>(file, optional + optionalHeaderFixedSize + i * 8);
        directories[i].size = *read<std::uint32_t>(file, optional + optionalHeaderFixedSize + i * 8 + 4);
        const std::uint64_t limit = i == certificateTable ? file.size() : pe.imageSize; // a file offset, not loaded
        if (directories[i].size != 0 && !inside(limit, directories[i].address, directories[i].size))
            return std::nullopt;
    }
    pe.exports = directories[exportTable];
    pe.imports = directories[importTable];
    pe.exceptions = directories[exceptionTable];
    pe.relocations = directories[relocationTable];
    pe.tls = directories[tlsTable];
    return pe;
}

std::optional<PreparedPe> preparePeImage(std::span<const unsigned char> file, std::uint64_t base)
{
    std::optional<PeImage> pe = readPeImage(file);
    if (!pe || base == 0 || base % 0x10000 != 0)
        return std::nullopt;
    PreparedPe prepared;
    prepared.pe = std::move(*pe);
    prepared.memory.assign(prepared.pe.imageSize, 0);
    std::memcpy(prepared.memory.data(), file.data(), prepared.pe.headerSize);
    for (const PeSection& section : prepared.pe.sections)
        if (section.fileBytes != 0)
            std::memcpy(prepared.memory.data() + section.address, file.data() + section.fileOffset, section.fileBytes);
    // Moved elsewhere than its preferred base, an image without relocations cannot run.
    const std::uint64_t delta = base - prepared.pe.preferredBase;
    if (delta != 0 && prepared.pe.relocations.size == 0)
        return std::nullopt;
    if (!applyRelocations(prepared, delta) || !readImports(prepared) || !readTlsCallbacks(prepared, base)
        || !readFunctionTable(prepared))
        return std::nullopt;
    const PeDirectory& exports = prepared.pe.exports;
    if (exports.size != 0 && exports.size < 40)
        return std::nullopt;
    return prepared;
}

std::optional<std::uint32_t> peExport(std::span<const unsigned char> memory, const PeImage& pe, std::string_view name)
{
    if (pe.exports.size < 40 || memory.size() < pe.imageSize || name.empty())
        return std::nullopt;
    memory = memory.first(pe.imageSize);
    const std::uint64_t table = pe.exports.address;
    const auto functionCount = read<std::uint32_t>(memory, table + 20);
    const auto nameCount = read<std::uint32_t>(memory, table + 24);
    const auto functions = read<std::uint32_t>(memory, table + 28);
    const auto names = read<std::uint32_t>(memory, table + 32);
    const auto ordinals = read<std::uint32_t>(memory, table + 36);
    if (!functionCount || !nameCount || !functions || !names || !ordinals || *functionCount > mostExports
        || *nameCount > mostExports)
        return std::nullopt;
    for (std::uint64_t i = 0; i < *nameCount; ++i) {
        const auto nameRva = read<std::uint32_t>(memory, *names + i * 4);
        if (!nameRva)
            return std::nullopt;
        const auto exported = nameAt(memory, *nameRva);
        if (!exported || *exported != name)
            continue;
        const auto index = read<std::uint16_t>(memory, *ordinals + i * 2);
        if (!index || *index >= *functionCount)
            return std::nullopt;
        const auto address = read<std::uint32_t>(memory, *functions + std::uint64_t(*index) * 4);
        // An address inside the export table is a forwarder ("OTHER.Function"): not the module's own.
        if (!address || *address == 0 || *address >= pe.imageSize
            || (*address >= table && *address < table + pe.exports.size))
            return std::nullopt;
        return *address;
    }
    return std::nullopt;
}
