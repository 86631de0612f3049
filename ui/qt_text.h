#pragma once

#include "core/gbk_text.h"

#include <QString>

// The edge between Qt's Unicode strings and the GBK texts of the core.
GbkText toGbk(const QString& text);
QString fromGbk(const GbkText& text);
QString fromUtf8(std::string_view text);
