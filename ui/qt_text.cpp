/*
 * Converts between QString and the core's GBK text by way of UTF-8, and reads UTF-8 views.
 */
#include "ui/qt_text.h"

GbkText toGbk(const QString& text) { return utf8ToGbk(text.toStdString()); }

QString fromGbk(const GbkText& text) { return QString::fromStdString(gbkToUtf8(text)); }

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
