// What the program carries for its preview page, held against the files in the source tree.
#include "assets/preview/preview_runtime.h"
#include "core/fixed_addresses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

using ::testing::Contains;

// The source tree's assets folder, given to the test as PELMORA_ASSETS_FOLDER.
const std::filesystem::path assets = PELMORA_ASSETS_FOLDER;

// Reads raw bytes with no newline translation; a missing file records a failure and returns an
// empty string, so the caller's checks still run.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

// Each byte goes through unsigned char before tolower, which is undefined for negative char
// values.
std::string lowered(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

TEST(PreviewRuntime, CarriesEveryVendoredFileUnchangedWithTheSeedFirst)
{
    const PreviewRuntime& runtime = previewRuntime();
    std::size_t scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "kissy" / "build")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".js")) {
            ++scripts;
            // Each .js file under kissy/build must appear byte for byte among the scripts, each
            // .css file among the stylesheets.
            EXPECT_THAT(runtime.scripts, Contains(fileText(entry.path()))) << name;
        } else if (name.ends_with(".css")) {
            EXPECT_THAT(runtime.stylesheets, Contains(fileText(entry.path()))) << name;
        }
    }
    // Together with the Contains checks, this count rejects extra scripts; stylesheets have no
    // such count.
    EXPECT_EQ(runtime.scripts.size(), scripts);
    ASSERT_FALSE(runtime.scripts.empty());
    // The seed script must come first, ahead of every script that follows it.
    EXPECT_EQ(runtime.scripts.front(), fileText(assets / "kissy" / "build" / "seed-min.js"));
    EXPECT_EQ(runtime.initialiser, fileText(assets / "preview" / "initialiser.js"));
    // The shop page's own rules come after the library's, so they win.
    ASSERT_FALSE(runtime.stylesheets.empty());
    EXPECT_EQ(runtime.stylesheets.back(), fileText(assets / "preview" / "shop.css"));
}

TEST(PreviewRuntime, NothingItCarriesEndsItsElementEarly)
{
    const PreviewRuntime& runtime = previewRuntime();
    // Searched lowercased, because an HTML parser ends a script or style element at a closing tag
    // in any case, such as "</SCRIPT".
    for (std::string_view script : runtime.scripts)
        EXPECT_EQ(lowered(script).find("</script"), std::string::npos);
    EXPECT_EQ(lowered(runtime.initialiser).find("</script"), std::string::npos);
    for (std::string_view sheet : runtime.stylesheets)
        EXPECT_EQ(lowered(sheet).find("</style"), std::string::npos);
}

TEST(PreviewRuntime, HasAPictureForEveryAddressOfTheMakersHostTheCodeCanName)
{
    // The arrows and handles are PNG and the sample posters JPEG; each named address must have a
    // picture.
    std::vector<std::pair<std::string_view, std::string_view>> named = {
        {sampleLeftArrowAddress, "image/png"}, {sampleRightArrowAddress, "image/png"}};
    for (std::string_view address : handleAddresses)
        named.emplace_back(address, "image/png");
    for (std::string_view address : samplePosterAddresses)
        named.emplace_back(address, "image/jpeg");

    const PreviewRuntime& runtime = previewRuntime();
    for (const auto& [address, mediaType] : named) {
        const auto picture = std::find_if(runtime.pictures.begin(), runtime.pictures.end(),
                                          [&](const PreviewPicture& p) { return p.address == address; });
        ASSERT_NE(picture, runtime.pictures.end()) << address;
        EXPECT_EQ(picture->mediaType, mediaType) << address;
        // The bytes must match the file under assets/site at the path makerSitePath derives from
        // the address.
        EXPECT_EQ(picture->bytes, fileText(assets / "site" / makerSitePath(address))) << address;
    }
}

} // namespace
