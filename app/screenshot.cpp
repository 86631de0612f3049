// Saves a picture of the program as a user sees it, once the pictures it fetches have arrived
// (for the README and for looking at the windows); works headless with QT_QPA_PLATFORM=offscreen.
//   pelmora-screenshot OUTPUT.png [WHAT]
// WHAT: handle (the window right after start-up, the default), arrows, thumbnails (after that
// style button), default-skin, chinese-style, plain (after that item of the menu 换肤), menu
// (the menu 程序 open over the window), about, licences (第三方软件许可 opened from the About
// window), background, settings (that window open). The
// window starts with the owner's settings all off, whatever the user's own are.
#include "app/program.h"
#include "look/skins.h"
#include "ui/main_window.h"
#include "ui/owner_settings.h"
#include "ui/picture_loader.h"
#include "ui/program_menu_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <set>
#include <string>

namespace {

void settle(MainWindow& window)
{
    QElapsedTimer waited;
    waited.start();
    while (window.pictureLoader().pendingCount() > 0 && waited.elapsed() < 40000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
}

// The modal window the action opens, grabbed once it is shown, then closed.
QPixmap grabDialog(const std::function<void()>& open)
{
    QPixmap picture;
    QTimer::singleShot(300, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            picture = dialog->grab();
            dialog->close();
        }
    });
    open();
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc == 3 ? argv[2] : "handle";
    const std::set<std::string> known{"handle", "arrows", "thumbnails", "default-skin", "chinese-style", "plain",
                                      "menu", "about", "licences", "background", "settings"};
    if ((argc != 2 && argc != 3) || !known.contains(what)) {
        std::fprintf(stderr, "usage: pelmora-screenshot OUTPUT.png "
                             "[handle|arrows|thumbnails|default-skin|chinese-style|plain|menu|about|licences|background|"
                             "settings]\n");
        return 2;
    }
    // The owner's settings all off, in a folder of the run's own.
    QTemporaryDir settingsFolder;
    const std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(settingsFolder.filePath(QStringLiteral("pelmora.conf")));
    Program program(argc, argv, {.settings = settings.get(), .dataDirectory = settingsFolder.path()});
    MainWindow& window = program.window();
    if (what == "arrows")
        window.form().按钮_左右箭头样式->click();
    else if (what == "thumbnails")
        window.form().按钮_缩略图样式->click();
    else if (what == "default-skin")
        applySkin(defaultSkin());
    else if (what == "chinese-style")
        applySkin(chineseStyleSkin());
    else if (what == "plain")
        removeSkin();
    settle(window);

    QPixmap picture;
    if (what == "about") {
        picture = grabDialog([&] { window.menu().关于->trigger(); });
    } else if (what == "licences") {
        // The About window's button opens the licences window over it: grabbed, then both closed.
        QTimer::singleShot(300, [&] {
            QWidget* about = QApplication::activeModalWidget();
            if (about == nullptr)
                return;
            if (auto* button = about->findChild<QAbstractButton*>(QStringLiteral("按钮_许可")))
                button->click();
            QTimer::singleShot(300, [&picture, about] {
                QWidget* licences = QApplication::activeModalWidget();
                if (licences != nullptr && licences != about) {
                    picture = licences->grab();
                    licences->close();
                }
                about->close();
            });
        });
        window.menu().关于->trigger();
    } else if (what == "settings") {
        picture = grabDialog([&] { window.menu().设置->trigger(); });
    } else if (what == "background") {
        picture = grabDialog([&] { window.menu().打开固定背景代码生成器->trigger(); });
    } else if (what == "menu") {
        // The menu as it opens over the window, drawn where it stands.
        const QPoint at(180, 240);
        QMenu* menu = window.menu().程序;
        menu->popup(window.mapToGlobal(at) + QPoint(3, 3));
        const QRect skins = menu->actionGeometry(window.menu().换肤->menuAction());
        menu->setActiveAction(window.menu().换肤->menuAction());
        window.menu().换肤->popup(menu->mapToGlobal(QPoint(skins.right(), skins.top())));
        QApplication::processEvents();
        picture = window.grab();
        QPainter painter(&picture);
        for (QWidget* menu : {static_cast<QWidget*>(window.menu().程序), static_cast<QWidget*>(window.menu().换肤)})
            painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    } else {
        picture = window.grab();
    }
    return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
