#include "ui/application_look.h"

#include <QApplication>
#include <QFont>

void setApplicationLook(QApplication& application)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(11);
    application.setFont(font);
}
