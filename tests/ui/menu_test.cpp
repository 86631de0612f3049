// The menu 程序: where it opens, what it holds, and what its items do; the links of the window.
#include "core/fixed_addresses.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using ::testing::ElementsAre;

// Lists the menu's actions by text, in the order the menu holds them, so a caller comparing whole
// lists fails on any extra, missing or moved item.
QStringList itemTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}

class MenuTest : public ::testing::Test {
protected:
    // Each test starts from a started, shown window whose start-up jobs are already settled, so no
    // start-up picture answer arrives in the middle of a test.
    MenuTest()
    {
        window.runStartUp();
        window.show();
        jobs.settle();
    }
    // Hiding the menu here keeps a menu left open by one test from still being visible in the
    // next.
    ~MenuTest() override { menu()->hide(); }

    // Every "did it open" check looks at this one QMenu, reached through the window's menu form.
    QMenu* menu() { return window.menu().程序; }

    // The right button released over a control, at a point inside it.
    void rightClick(QWidget* control, QPoint at = {5, 5})
    {
        // Hiding first means a visible menu after the click was opened by this click, not left
        // over from an earlier one.
        menu()->hide();
        QTest::mouseClick(control, Qt::RightButton, {}, at);
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    // Declared after desktop, jobs and cache, the window is built after them and destroyed before
    // them; its ticks function always returns 1.
    MainWindow window{{desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()}};
};

// The items in the groups an owner looks for them in, separated: the carousel files, the
// preview, undo and redo, the window's tools and looks, then the maker's pages and the program's.
TEST_F(MenuTest, HoldsItsItemsInGroupsWithTheSkinsInASubmenu)
{
    QStringList texts;
    for (const QAction* action : menu()->actions())
        texts.append(action->isSeparator() ? u("—") : action->text());
    EXPECT_EQ(texts, (QStringList{u("打开方案…"), u("保存方案"), u("另存为…"), u("最近的方案"), u("导出代码…"),
                                  u("恢复上次关闭时的内容"), u("—"), u("预览轮播效果"), u("—"), u("撤销"), u("重做"), u("—"),
                                  u("打开固定背景代码生成器"), u("换肤"), u("设置…"), u("恢复默认"), u("—"), u("使用帮助"),
                                  u("更多装修工具"), u("检测更新"), u("关于")}));
    EXPECT_EQ(itemTexts(window.menu().换肤), (QStringList{u("默认皮肤"), u("windows经典"), u("简约蓝"), u("中国风")}));
    EXPECT_EQ(window.findChildren<QMenuBar*>().size(), 0) << "no menu bar";
}

TEST_F(MenuTest, OpensOverExactlyItsControlsAtThePointerPlusThree)
{
    // The left arrow's label shows in the arrow style, with the right arrow's.
    click(control(&window, "按钮_左右箭头样式"));
    // Settling lets the arrow style's loads finish before any label is right-clicked.
    jobs.settle();
    const char* withMenu[] = {"标签1", "标签4", "标签5", "标签6", "标签7", "标签8", "标签9", "标签10", "标签11", "标签12",
                              "标签13", "标签14", "标签_左箭头", "标签24", "标签_使用总次数", "图片框1"};
    for (const char* name : withMenu) {
        rightClick(control(&window, name), {6, 4});
        EXPECT_TRUE(menu()->isVisible()) << name;
    }
    // Where the screen leaves it room, the menu stands 3 pixels right of and below the pointer.
    rightClick(control(&window, "标签1"), {6, 4});
    // With a click at (6, 4) of 标签1 whose global point is, say, (106, 204), the menu's top-left
    // must be (109, 207).
    EXPECT_EQ(menu()->pos(), control(&window, "标签1")->mapToGlobal(QPoint(6, 4)) + QPoint(3, 3));
    // The two style labels of the other styles, each in its own style.
    click(control(&window, "按钮_控制柄样式"));
    rightClick(control(&window, "标签_控制柄样式"));
    EXPECT_TRUE(menu()->isVisible()) << "标签_控制柄样式";
    click(control(&window, "按钮_缩略图样式"));
    jobs.settle();
    rightClick(control(&window, "标签_缩略图样式"));
    EXPECT_TRUE(menu()->isVisible()) << "标签_缩略图样式";
    // The window's own background, between the controls.
    rightClick(&window, {350, 460});
    EXPECT_TRUE(menu()->isVisible()) << "the window's background";

    // These controls, in the arrow style again, must leave the menu shut.
    click(control(&window, "按钮_左右箭头样式"));
    jobs.settle();
    for (const char* name : {"标签_右箭头", "标签2", "标签3", "标签16", "按钮_生成代码", "选择框1_淘宝店铺", "分组框1", "标签18"}) {
        rightClick(control(&window, name));
        EXPECT_FALSE(menu()->isVisible()) << name;
    }
}

TEST_F(MenuTest, AnEditBoxKeepsItsOwnEditMenu)
{
    auto* field = control<EditBox>(&window, "编辑框1_图片1");
    rightClick(field);
    EXPECT_FALSE(menu()->isVisible());
    // A right click alone leaves the program's menu shut, so the test sends the context-menu
    // request itself and then looks for whichever QMenu is visible among the top-level widgets.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &request);
    QMenu* editMenu = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(widget); shown != nullptr && shown->isVisible())
            editMenu = shown;
    ASSERT_NE(editMenu, nullptr);
    EXPECT_NE(editMenu, menu());
    // Closing the edit menu keeps it from staying open into later tests.
    editMenu->close();
}

TEST(MenuReset, DoesExactlyWhatTheButtonDoes)
{
    // Both windows get the same changes so that the reset by the button and the reset by the menu
    // start from equal states.
    const auto changedWindow = [](MainWindow& window) {
        click(control(&window, "按钮_缩略图样式"));
        click(control(&window, "选择框1_天猫店铺"));
        click(control(&window, "选择框1_渐变"));
        click(control(&window, "单选框_控制柄6"));
        control<EditBox>(&window, "编辑框1_图片2")->write("http://img.test/2.png");
        control<EditBox>(&window, "编辑框_间隔")->write("5");
    };
    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    // The two windows share one desktop and one job log, so each reset's jobs are told apart by
    // where they fall in the log.
    MainWindow byButton({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    MainWindow byMenu({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    for (MainWindow* window : {&byButton, &byMenu}) {
        window->runStartUp();
        window->show();
        changedWindow(*window);
    }
    jobs.settle();
    // If the log holds n entries here, the button's jobs are entries n onward, and the menu's
    // start at n plus the button's count; the two slices must match entry by entry.
    const auto jobsBefore = jobs.log.size();
    click(control(&byButton, "按钮_恢复默认"));
    jobs.settle();
    const QStringList buttonJobs = jobs.log.mid(jobsBefore);
    byMenu.menu().恢复默认->trigger();
    jobs.settle();
    EXPECT_EQ(jobs.log.mid(jobsBefore + buttonJobs.size()), buttonJobs) << "the same pictures asked for, in the same order";
    EXPECT_EQ(snapshot(&byMenu), snapshot(&byButton));
    EXPECT_EQ(byMenu.windowOpacity(), 1.0);
}

TEST_F(MenuTest, TheSkinItemsChangeTheLookAndFadeTheWindowIn)
{
    const QString startUpSkin = qApp->styleSheet();
    EXPECT_FALSE(startUpSkin.isEmpty()) << "start-up puts on the simple blue skin";
    std::vector<double> opacities;
    QTimer sampler;
    // The timer fires only while an event loop runs, so samples taken during trigger show the fade
    // runs its own loop; after trigger returns, the opacity is back at 1.0.
    QObject::connect(&sampler, &QTimer::timeout, [&] { opacities.push_back(window.windowOpacity()); });
    sampler.start(5);
    const auto choose = [&](QAction* item) {
        opacities.clear();
        item->trigger();
        EXPECT_EQ(window.windowOpacity(), 1.0) << item->text().toStdString();
        ASSERT_FALSE(opacities.empty()) << item->text().toStdString();
        EXPECT_LT(*std::min_element(opacities.begin(), opacities.end()), 0.1)
            << "the fade starts near transparent: " << item->text().toStdString();
    };
    // Each skin is compared with the others: the default differs from the start-up look, the
    // classic one clears the style sheet, and 简约蓝 brings back the start-up sheet.
    choose(window.menu().默认皮肤);
    const QString defaultLook = qApp->styleSheet();
    EXPECT_NE(defaultLook, startUpSkin);
    choose(window.menu().windows经典);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "the plain look";
    choose(window.menu().简约蓝);
    EXPECT_EQ(qApp->styleSheet(), startUpSkin);
    choose(window.menu().中国风);
    EXPECT_NE(qApp->styleSheet(), startUpSkin);
    EXPECT_NE(qApp->styleSheet(), defaultLook);
    window.menu().windows经典->trigger(); // the plain look for the tests that follow
}

TEST_F(MenuTest, LinksAndPageItemsOpenTheirPages)
{
    // The expected addresses follow the click order: the two links, the picture box, the tools
    // item, then the help item.
    click(control(&window, "超级链接框1"));
    click(control(&window, "超级链接框2"));
    click(control(&window, "图片框11"));
    window.menu().更多装修工具->trigger();
    window.menu().使用帮助->trigger();
    EXPECT_EQ(desktop.openedAddresses,
              (QStringList{fromUtf8(tutorialPageAddress), fromUtf8(makerShopAddress), fromUtf8(toolsCategoryPageAddress),
                           fromUtf8(toolsCategoryPageAddress), fromUtf8(productPageAddress)}));
}

TEST_F(MenuTest, TheUpdateItemChecksOnRequest)
{
    // Counting requests before the trigger singles out the one the item adds; after settling,
    // exactly one message must come back, titled like the item.
    const auto before = jobs.pageRequests.size();
    window.menu().检测更新->trigger();
    ASSERT_EQ(jobs.pageRequests.size(), before + 1);
    EXPECT_EQ(jobs.pageRequests.back().method, PageMethod::Post);
    jobs.settle();
    ASSERT_EQ(desktop.messages.size(), 1u) << "the check on request always answers";
    EXPECT_EQ(desktop.messages[0].title, u("检测更新"));
}

} // namespace
