#pragma once

#include "ui/picture_box.h"

#include <QString>

#include <array>

class PictureLoader;

// The pictures the preview area shows where a poster is missing: the tool banner for the first
// poster (in the preview area and its thumbnail), the stored default pictures for the second and
// third thumbnails. The banner is downloaded afresh each time it is shown.
class PreviewStandIns final {
public:
    PreviewStandIns(PictureLoader& loader, QString toolBannerAddress, PictureBox* previewArea,
                    const std::array<PictureBox*, 3>& thumbnails);

    // The stand-in of poster 1, 2 or 3.
    void showFor(int poster);
    // All three, in poster order.
    void showAll();
    // The tool banner in the preview area alone.
    void showToolBanner();

private:
    PictureLoader& loader_;
    QString toolBannerAddress_;
    PictureBox* previewArea_;
    std::array<PictureBox*, 3> thumbnails_;
};
