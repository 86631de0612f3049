#pragma once

#include "core/gbk_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class CarouselStyle { Handle, Arrows, Thumbnails };

// In the order the effect boxes are tested.
enum class CarouselEffect { ScrollX, ScrollY, Fade, Elastic, None };

enum class ShopKind { Taobao, Tmall };

struct SlideEntry {
    GbkText imageAddress;
    GbkText linkAddress;

    bool isEmpty() const { return imageAddress.empty() && linkAddress.empty(); }
    bool operator==(const SlideEntry&) const = default;
    bool isHalfFilled() const { return imageAddress.empty() != linkAddress.empty(); }
};

inline constexpr int slideCapacity = 6;
inline constexpr int handleLookCount = 9;

// Every input of one Generate command, texts exactly as typed.
struct CarouselRequest {
    GbkText posterWidthText;
    GbkText posterHeightText;
    GbkText moduleGapText;
    GbkText intervalText;
    ShopKind shopKind = ShopKind::Taobao;
    std::array<SlideEntry, slideCapacity> slides;
    CarouselStyle style = CarouselStyle::Handle;
    // Empty when no effect box is checked: the previous effect fragment then stays.
    std::optional<CarouselEffect> effect = CarouselEffect::ScrollX;
    int handleIndex = 1; // 1 to 9
    GbkText leftArrowAddress;
    GbkText rightArrowAddress;

    bool operator==(const CarouselRequest&) const = default;
};

// Values derived after the checks; one record lives as long as the program. The height text and
// the interval in the effect fragment are the owner's texts as they stand in the code's attributes
// (see attributeText).
struct LayoutValues {
    std::int32_t posterWidth = 0;
    GbkText halfWidthText;
    GbkText heightText;
    GbkText frameHeightText;
    GbkText effectFragment;
};

// The widget configuration fragment of an effect; it ends inside an open quote.
std::string_view effectFragmentOf(CarouselEffect effect);

// Width of the shop's content column: "950" for Taobao, "990" for Tmall.
GbkText shopWidthText(ShopKind kind);

// The three refusals, in order: a half-filled slide, an empty height, an empty slide 1.
// Gives the message text (GBK) of the first one that applies, or nothing when all pass.
std::optional<GbkText> checkCarouselRequest(const CarouselRequest& request);

// Overwrites the layout values from the request; the effect fragment only when an effect is set.
void computeLayoutValues(const CarouselRequest& request, LayoutValues& values);
