#pragma once

#include <QString>

// Where the stored copy of each picture on the maker's site lives inside the site folder: the
// host's first label and the address's path, as "www/images/handle-1.png". Empty for a number
// out of range.

QString siteHandleSpritePath(int look);   // handle look 1 to 9
QString siteSamplePosterPath(int number); // sample poster 1 to 3
QString siteLeftArrowPath();
QString siteRightArrowPath();
QString siteToolBannerPath();
QString siteSampleBackgroundPath();
