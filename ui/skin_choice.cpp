/*
 * Connects the four skin items of the menu so that each applies its skin, or removes the skin for
 * windows经典, and then fades the window in. The object is parented to the window, so its
 * connections end with it.
 */
#include "ui/skin_choice.h"

#include "look/fade_in_window.h"
#include "look/skins.h"
#include "ui/program_menu_form.h"

#include <QWidget>

SkinChoice::SkinChoice(QWidget* window, const ProgramMenuForm& menu) : QObject(window), window_(window)
{
    connect(menu.默认皮肤, &QAction::triggered, this, [this] {
        applySkin(defaultSkin());
        fadeIn();
    });
    connect(menu.windows经典, &QAction::triggered, this, [this] {
        removeSkin();
        fadeIn();
    });
    connect(menu.简约蓝, &QAction::triggered, this, [this] {
        applySkin(simpleBlueSkin());
        fadeIn();
    });
    connect(menu.中国风, &QAction::triggered, this, [this] {
        applySkin(chineseStyleSkin());
        fadeIn();
    });
}

void SkinChoice::applyStartUpSkin() { applySkin(simpleBlueSkin()); }

void SkinChoice::fadeIn() { fadeInWindow(window_, 2); }
