// Times each generator on a six-slide request and replaceMany on a 4 KB text.
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/replace_many.h"

#include <benchmark/benchmark.h>

namespace {

// Starts from the default request and fills all slideCapacity slides, each with its own numbered
// sample picture address and the sample shop address as link.
CarouselRequest sixSlides(CarouselStyle style)
{
    CarouselRequest request = defaultCarouselRequest();
    request.style = style;
    for (int n = 0; n < slideCapacity; ++n)
        request.slides[n] = {"http://img.pelmora.example/poster/sample-" + std::to_string(n + 1) + ".jpg",
                             GbkText(sampleShopAddress)};
    return request;
}

void generateStyle(benchmark::State& state, CarouselStyle style)
{
    const CarouselRequest request = sixSlides(style);
    // The layout is computed once, outside the timed loop, so each iteration times only the code
    // generation.
    LayoutValues layout;
    computeLayoutValues(request, layout);
    const GbkText token = "1hdhm248bfjn";
    // DoNotOptimize keeps the generated code from being dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(generateCarouselCode(request, layout, token));
}

void BM_HandleCarousel(benchmark::State& state) { generateStyle(state, CarouselStyle::Handle); }
void BM_ArrowCarousel(benchmark::State& state) { generateStyle(state, CarouselStyle::Arrows); }
void BM_ThumbnailCarousel(benchmark::State& state) { generateStyle(state, CarouselStyle::Thumbnails); }

// 4 KB of carousel code with Chinese text mixed in and the placeholder in several cases.
GbkText fourKilobytes()
{
    const GbkText piece = "<li style=\"width:1920px;\"><a href=\"http://shop.test/\xC2\xD6\xB2\xA5\">"
                          "<ul class=\"content_vorna nav_VORNA\">\r\n";
    GbkText text;
    // Whole pieces are added while they fit in 4096 bytes, then 'x' pads the rest, so the text is
    // exactly 4096 bytes.
    while (text.size() + piece.size() <= 4096)
        text += piece;
    text.append(4096 - text.size(), 'x');
    return text;
}

void BM_ReplaceMany4KB(benchmark::State& state)
{
    const GbkText text = fourKilobytes();
    // Only the lowercase placeholder is listed, though the text also holds it in capitals.
    const ReplacePairs pairs{{{"vorna", "1hdhm248bfjn"}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceMany(text, std::nullopt, 0, false, pairs));
    // Reports throughput as iterations times the text's 4096 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_HandleCarousel);
BENCHMARK(BM_ArrowCarousel);
BENCHMARK(BM_ThumbnailCarousel);
BENCHMARK(BM_ReplaceMany4KB);

} // namespace

// Supplies main, which runs the four registered benchmarks.
BENCHMARK_MAIN();
