#pragma once

#include "core/carousel_content.h"

struct WindowAddresses;

// What 恢复默认 and 清空数据 make of the window's content, as values.

// The start-up values of every input Reset writes (the handle style, the sample slides and
// arrows, the size 1920 by 500, the first effect and handle); the gap, the interval and the shop
// kind as in `current`.
CarouselContent resetContent(const CarouselContent& current, const WindowAddresses& addresses);

// Every address and the size empty; the choices, the gap and the interval as in `current`.
CarouselContent clearedContent(const CarouselContent& current);
