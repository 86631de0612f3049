#include "ui/application_look.h"

#include <QApplication>
#include <QFont>

void setApplicationLook(QApplication& application)
{
    // A CJK font the system has: WenQuanYi Zen Hei, which the Debian package brings, on Linux;
    // Microsoft YaHei, or SimSun on an older Windows, there.
#ifdef _WIN32
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
#else
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
#endif
    font.setPixelSize(11);
    application.setFont(font);
}
