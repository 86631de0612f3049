#pragma once

#include <array>
#include <cstddef>

// Resource paths of the pictures the program carries (linked in with pelmora_assets).

// Handle looks 1 to 9, each 40 x 20: the active look on the left, the inactive one on the right.
inline constexpr std::array<const char*, 9> handlePicturePaths = {
    ":/pictures/handle-1.png", ":/pictures/handle-2.png", ":/pictures/handle-3.png",
    ":/pictures/handle-4.png", ":/pictures/handle-5.png", ":/pictures/handle-6.png",
    ":/pictures/handle-7.png", ":/pictures/handle-8.png", ":/pictures/handle-9.png",
};

// The picture of handle look 1 to 9; nullptr for any other number.
inline constexpr const char* handlePicturePath(int look)
{
    return look >= 1 && look <= static_cast<int>(handlePicturePaths.size())
        ? handlePicturePaths[static_cast<std::size_t>(look - 1)]
        : nullptr;
}

// The 116 x 35 banner that leads to the maker's other shop-decoration tools.
inline constexpr const char* moreToolsPicturePath = ":/pictures/more-tools.png";

// Stand-ins for posters 2 and 3 when their address fields are empty.
inline constexpr const char* defaultPicture2Path = ":/pictures/default-2.gif"; // GIF, 710 x 187
inline constexpr const char* defaultPicture3Path = ":/pictures/default-3.jpg"; // JPEG, 710 x 185

// The 100 x 100 emblem of the About window.
inline constexpr const char* aboutLogoPicturePath = ":/pictures/about-logo.png";
