#include "ui/preview_stand_ins.h"

#include "ui/picture_loader.h"
#include "ui/stored_pictures.h"

PreviewStandIns::PreviewStandIns(PictureLoader& loader, QString toolBannerAddress, PictureBox* previewArea,
                                 const std::array<PictureBox*, 3>& thumbnails)
    : loader_(loader), toolBannerAddress_(std::move(toolBannerAddress)), previewArea_(previewArea), thumbnails_(thumbnails)
{
}

void PreviewStandIns::showFor(int poster)
{
    // A number outside 1 to 3 shows nothing.
    switch (poster) {
    case 1: loader_.showDownloaded(toolBannerAddress_, {previewArea_, thumbnails_[0]}); break;
    case 2: thumbnails_[1]->setPicture(defaultPicture2()); break;
    case 3: thumbnails_[2]->setPicture(defaultPicture3()); break;
    default: break;
    }
}

void PreviewStandIns::showAll()
{
    // Posters 2 and 3 appear at once, while poster 1's banner arrives later through the loader.
    for (int poster = 1; poster <= 3; ++poster)
        showFor(poster);
}

void PreviewStandIns::showToolBanner() { loader_.showDownloaded(toolBannerAddress_, {previewArea_}); }
