/*
 * Checks the built-in addresses against the same rules as typed ones. Every fixed picture and page
 * address passes both the image and the link check with https refused. Handle looks 1 to 9 map to
 * distinct non-empty addresses, and looks outside that range map to an empty one. The default
 * request passes the check, and each style's generated code carries the expected addresses. Maker
 * picture addresses survive a round trip through `makerSitePath` and `makerSiteAddress`.
 */
#include "core/address_rules.h"
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <vector>

namespace {

// Collects the single addresses and both address arrays into one list, so each test can walk every
// fixed address.
std::vector<std::string_view> picturesAndPages()
{
    std::vector<std::string_view> all{sampleShopAddress,      sampleLeftArrowAddress,   sampleRightArrowAddress,
                                      sampleBackgroundAddress, toolBannerAddress,        toolsCategoryPageAddress,
                                      productPageAddress,      tutorialPageAddress,      makerWebsiteAddress,
                                      announcementPageAddress, searchEngineAddress,     makerShopAddress};
    all.insert(all.end(), std::begin(samplePosterAddresses), std::end(samplePosterAddresses));
    all.insert(all.end(), std::begin(handleAddresses), std::end(handleAddresses));
    return all;
}

// The fixed addresses go through the same fields and generators as typed ones: the checks
// accept them, and the placeholder words of the generators appear in none of them.
TEST(FixedAddresses, PassTheAddressChecksAndTheGenerators)
{
    for (const std::string_view address : picturesAndPages()) {
        EXPECT_TRUE(isAcceptedImageAddress(address, HttpsAddresses::Refused)) << address;
        EXPECT_TRUE(isAcceptedLinkAddress(address, HttpsAddresses::Refused)) << address;
        // The search runs on a lowercased copy so that a placeholder word in any letter case is
        // caught. The `unsigned char` cast keeps `tolower` defined for bytes above 0x7F.
        std::string lower(address);
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lower.find("vorna"), std::string::npos) << address;
        EXPECT_EQ(lower.find("-suijishu"), std::string::npos) << address;
    }
    // The arrow previews are shown as PNG pictures.
    EXPECT_TRUE(sampleLeftArrowAddress.ends_with(".png"));
    EXPECT_TRUE(sampleRightArrowAddress.ends_with(".png"));
}

TEST(FixedAddresses, HandleLooksOneToNineHaveNineAddresses)
{
    std::set<std::string_view> looks;
    for (int look = 1; look <= handleLookCount; ++look)
        looks.insert(handleAddress(look));
    // The set removes duplicates, so two looks sharing an address would leave fewer than nine
    // entries.
    EXPECT_EQ(looks.size(), 9u);
    EXPECT_FALSE(looks.contains(""));
    EXPECT_EQ(handleAddress(0), "");
    EXPECT_EQ(handleAddress(10), "");
}

// The start-up request passes the checks and every generator writes its addresses unchanged.
TEST(FixedAddresses, DefaultRequestGeneratesWithItsAddressesIntact)
{
    CarouselRequest request = defaultCarouselRequest();
    EXPECT_EQ(checkCarouselRequest(request), std::nullopt);
    // The layout is recomputed for each style on the same request, so no values carry over between
    // styles.
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        request.style = style;
        LayoutValues layout;
        computeLayoutValues(request, layout);
        const GbkText code = generateCarouselCode(request, layout, "TOKEN");
        for (const std::string_view poster : samplePosterAddresses)
            EXPECT_NE(code.find(poster), GbkText::npos) << poster;
        EXPECT_NE(code.find(sampleShopAddress), GbkText::npos);
        // The Arrows and Thumbnails styles must write both arrow pictures and not the first handle
        // picture; the Handle style must do the reverse.
        const bool arrows = style != CarouselStyle::Handle;
        EXPECT_EQ(code.find(sampleLeftArrowAddress) != GbkText::npos, arrows);
        EXPECT_EQ(code.find(sampleRightArrowAddress) != GbkText::npos, arrows);
        EXPECT_EQ(code.find(handleAddresses[0]) != GbkText::npos, !arrows);
    }
}

} // namespace

namespace {

TEST(FixedAddresses, MakerPicturesAreKeptUnderTheirHostLabelAndPath)
{
    for (const std::string_view address : makerPictureAddresses) {
        const std::string path = makerSitePath(address);
        EXPECT_FALSE(path.empty()) << address;
        EXPECT_EQ(makerSiteAddress(path), address);
    }
    // The path keeps the host label "www" in front of the site path.
    EXPECT_EQ(makerSitePath(handleAddress(1)), "www/images/handle-1.png");
    const std::string site = PELMORA_MAKER_SITE;
    for (const std::string& elsewhere : {"https://www." + site + "/images/handle-1.png", "http://www." + site + ".other.test/x.png",
                                        "http://www.other.test/" + site + "/x.png", "http://www." + site + "/", "http://" + site + "/x.png", std::string()})
        EXPECT_EQ(makerSitePath(elsewhere), "") << elsewhere;
}

} // namespace
