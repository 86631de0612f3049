/*
 * Tests the carousel request check and the layout derivation. `checkCarouselRequest` returns
 * either nothing or one refusal text, and the cases fix which refusal wins when several apply.
 * `computeLayoutValues` fills a `LayoutValues` that the caller owns. It overwrites every derived
 * field on each call except the effect fragment, which it keeps when the request has no effect.
 */
#include "core/carousel_request.h"
#include "core/messages.h"
#include "tests/core/request_fixture.h"

#include <gtest/gtest.h>

namespace {

// The refusals are converted to GBK once, up front, because `checkCarouselRequest` returns GBK
// bytes and the comparison is byte for byte.
const GbkText halfFilled = utf8ToGbk(messages::halfFilledSlide);
const GbkText noHeight = utf8ToGbk(messages::missingPosterHeight);
const GbkText noFirstSlide = utf8ToGbk(messages::emptyFirstSlide);

TEST(CheckCarouselRequest, RefusalsInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(CarouselRequest&)> change;
        std::optional<GbkText> refusal;
    };
    // Together these cases pin the order of the checks. A half-filled slide is refused before an
    // empty height, and an empty height before an empty first slide: with all slides empty and no
    // height, the height refusal wins. Only emptiness counts, so "abc" or a blank height passes,
    // and gaps between filled slides pass.
    const Case cases[] = {
        {"defaults pass", [](CarouselRequest&) {}, std::nullopt},
        {"slide 3 without link", [](CarouselRequest& r) { r.slides[2].linkAddress.clear(); }, halfFilled},
        {"half-filled beats empty height",
         [](CarouselRequest& r) { r.slides[2].linkAddress.clear(); r.posterHeightText.clear(); }, halfFilled},
        {"link without image", [](CarouselRequest& r) { r.slides[5].linkAddress = "#"; }, halfFilled},
        {"slides 2 and 5 half-filled",
         [](CarouselRequest& r) { r.slides[1].imageAddress.clear(); r.slides[4].imageAddress = "x"; }, halfFilled},
        {"all empty and no height: height first",
         [](CarouselRequest& r) { fillSlides(r, {}); r.posterHeightText.clear(); }, noHeight},
        {"height is only tested for emptiness", [](CarouselRequest& r) { r.posterHeightText = "abc"; }, std::nullopt},
        {"a blank is a filled height", [](CarouselRequest& r) { r.posterHeightText = " "; }, std::nullopt},
        {"slide 1 empty, 2 and 3 filled", [](CarouselRequest& r) { fillSlides(r, {2, 3}); }, noFirstSlide},
        {"slides 1 and 4 with gaps between", [](CarouselRequest& r) { fillSlides(r, {1, 4}); }, std::nullopt},
        {"a blank counts as filled", [](CarouselRequest& r) { r.slides[0] = {" ", " "}; }, std::nullopt},
        {"empty width and gap are not refused",
         [](CarouselRequest& r) { r.posterWidthText.clear(); r.moduleGapText.clear(); }, std::nullopt},
    };
    // Each case starts from a fresh fixture request, so one case's change never carries into the
    // next.
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
        c.change(request);
        EXPECT_EQ(checkCarouselRequest(request), c.refusal) << c.name;
    }
}

TEST(ComputeLayoutValues, DerivesFromTheTexts)
{
    struct Case {
        GbkText width, height, gap;
        std::int32_t posterWidth;
        GbkText halfWidth, frameHeight;
    };
    // The columns are width, height and gap texts, then the expected numbers. Width is read from
    // its leading number and truncated: "1920.9" gives 1920, "500px" gives 500, "abc" or "" gives
    // 0. The half width is that integer halved: 1921 gives "960.5". The frame height is height
    // minus 21 plus gap: 500 + 10 - 21 = 489, and "abc" gives 0 - 21 = -21. Large results use
    // exponent form, so 1e13 gives "1e+013".
    const Case cases[] = {
        {"1920", "500", "0", 1920, "960", "479"},
        {"1921", "500", "0", 1921, "960.5", "479"},
        {"1920.9", "500", "0", 1920, "960", "479"},
        {"-5", "500", "0", -5, "-2.5", "479"},
        {"", "500", "0", 0, "0", "479"},
        {"abc", "500", "0", 0, "0", "479"},
        {utf8ToGbk("１９２０"), "500", "0", 1920, "960", "479"},
        {" 500", "500", "0", 500, "250", "479"},
        {"500px", "500", "0", 500, "250", "479"},
        {"1e3", "500", "0", 1000, "500", "479"},
        {"1920", "500", "10", 1920, "960", "489"},
        {"1920", "500", "0.5", 1920, "960", "479.5"},
        {"1920", "500", "", 1920, "960", "479"},
        {"1920", " 500", "0", 1920, "960", "479"},
        {"1920", "abc", "0", 1920, "960", "-21"},
        {"1920", "1e13", "21", 1920, "960", "1e+013"},
    };
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
        request.posterWidthText = c.width;
        request.posterHeightText = c.height;
        request.moduleGapText = c.gap;
        LayoutValues values;
        computeLayoutValues(request, values);
        EXPECT_EQ(values.posterWidth, c.posterWidth) << c.width;
        EXPECT_EQ(values.halfWidthText, c.halfWidth) << c.width;
        EXPECT_EQ(values.frameHeightText, c.frameHeight) << c.height << " + " << c.gap;
        // The height text is copied raw, so " 500" keeps its leading blank even though it reads as
        // 500.
        EXPECT_EQ(values.heightText, c.height) << "the height text is carried unchanged";
    }
}

// The same `LayoutValues` is passed twice to show what a second call leaves behind from the first.
TEST(ComputeLayoutValues, NoEffectKeepsThePreviousFragmentAndOverwritesTheRest)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    request.effect = CarouselEffect::Fade;
    LayoutValues values;
    computeLayoutValues(request, values);

    request.effect.reset();
    request.intervalText = "9";
    request.posterWidthText = "800";
    computeLayoutValues(request, values);
    // The fragment still holds the first call's fade settings and interval '3', not the new "9",
    // while the poster width does follow the new 800.
    EXPECT_EQ(values.effectFragment, "'effect':'fade','easing':'easeOutStrong','interval':'3");
    EXPECT_EQ(values.posterWidth, 800);

    // A fresh `LayoutValues` shows that the kept fragment comes from the earlier call and not from
    // the request.
    LayoutValues fresh;
    computeLayoutValues(request, fresh);
    EXPECT_EQ(fresh.effectFragment, "") << "empty before the first generation";
}

} // namespace
