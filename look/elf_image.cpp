#include "look/elf_image.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

#if defined(__x86_64__)
constexpr int hostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int hostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int hostMachine = EM_386;
#elif defined(__arm__)
constexpr int hostMachine = EM_ARM;
#elif defined(__riscv)
constexpr int hostMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int hostMachine = EM_PPC64;
#else
#error "the host's ELF machine is not known here"
#endif

constexpr unsigned char hostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char hostByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// True when [offset, offset + count × size) lies inside an image of `length` bytes.
bool tableFits(std::size_t length, std::uint64_t offset, std::uint64_t count, std::uint64_t size)
{
    if (offset > length)
        return false;
    if (size != 0 && count > (length - offset) / size)
        return false;
    return true;
}

} // namespace

bool isHostSharedObject(std::span<const unsigned char> image)
{
    const auto length = static_cast<std::size_t>(image.size());
    ElfW(Ehdr) header;
    if (length < sizeof header)
        return false;
    std::memcpy(&header, image.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != hostClass
        || header.e_ident[EI_DATA] != hostByteOrder || header.e_ident[EI_VERSION] != EV_CURRENT
        || header.e_type != ET_DYN || header.e_machine != hostMachine || header.e_version != EV_CURRENT)
        return false;

    // A cut image is shorter than its own tables say; the loader would map pages past its end.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0
        || !tableFits(length, header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr))))
        return false;
    if (header.e_shnum != 0
        && (header.e_shentsize != sizeof(ElfW(Shdr)) || !tableFits(length, header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)))))
        return false;
    bool loadable = false;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, image.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC)
            continue;
        if (!tableFits(length, segment.p_offset, 1, segment.p_filesz))
            return false;
        loadable = loadable || segment.p_type == PT_LOAD;
    }
    return loadable;
}
