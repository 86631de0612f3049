#pragma once

#include "core/carousel_file.h"

#include <QString>

#include <variant>

// The carousel file at `path`, read from the disk: its content, or the message that says why it
// cannot be opened, in Chinese, naming an item by the field it fills, followed by the path.
std::variant<CarouselContent, QString> readCarouselFileAt(const QString& path);
