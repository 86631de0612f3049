#pragma once

#include <QImage>

// The 100 x 100 emblem of the About window: a blue rounded tile with a white "P" above a row of
// carousel handles, the first one active.
QImage drawAboutLogo();
