// libFuzzer harness of the PE parser: any bytes as a DLL image, read, laid out at its preferred
// base and elsewhere, and its exports looked up. A crash, a sanitizer report, a leak or a run
// past libFuzzer's time and memory limits is a finding.
#include "look/pe_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> file(data, size);
    const std::optional<PeImage> pe = readPeImage(file);
    if (!pe)
        return 0;
    for (const std::uint64_t base : {pe->preferredBase, std::uint64_t{0x7ff612340000}}) {
        const std::optional<PreparedPe> prepared = preparePeImage(file, base);
        if (!prepared)
            continue;
        for (const char* name : {"pelmora_skin_put_on", "small_answer", "a"})
            (void)peExport(prepared->memory, prepared->pe, name);
    }
    return 0;
}
