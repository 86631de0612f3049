// libFuzzer harness of the carousel-file reader: any bytes as a carousel file. A file it reads
// must come back the same through the writer, as a saved file opens with what was saved.
#include "core/carousel_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = readCarouselFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* file = std::get_if<CarouselContent>(&read);
    if (file == nullptr)
        return 0;
    const auto again = readCarouselFile(carouselFileBytes(*file));
    const auto* same = std::get_if<CarouselContent>(&again);
    if (same == nullptr || !(*same == *file))
        std::abort();
    return 0;
}
