#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "ui/main_window.h"
#include "core/messages.h"
#include "ui/qt_text.h"
#include "tests/ui/recording_platform.h"
#include "ui/stored_pictures.h"
#include "tests/support/test_pictures.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const QString banner = fromUtf8(toolBannerAddress);
const QByteArray bannerBytes = "banner picture bytes";

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : window(platform, [] { return 100000u; })
    {
        platform.served.insert(banner, bannerBytes);
        platform.served.insert(fromUtf8(sampleLeftArrowAddress), QByteArray::fromStdString(makePng(40, 40)));
        platform.served.insert(fromUtf8(sampleRightArrowAddress), QByteArray::fromStdString(makePng(36, 40)));
        window.hooks.runUsageCounter = [this] { events.push_back("usage counter"); };
        window.runStartUp();
        window.show();
    }

    template <typename T = QWidget>
    T* control(const char* name)
    {
        T* found = window.findChild<T*>(u(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // The visible marker controls, in the order the Generate command tests them.
    std::vector<std::string> visibleMarkers()
    {
        std::vector<std::string> visible;
        if (!window.标签_控制柄样式->isHidden())
            visible.push_back("handle");
        if (!window.编辑框_左箭头->isHidden())
            visible.push_back("arrows");
        if (!window.标签_缩略图样式->isHidden())
            visible.push_back("thumbnails");
        return visible;
    }

    // Everything a user can see or change in the window.
    std::map<QString, QString> snapshot()
    {
        std::map<QString, QString> state;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            QString value = widget->isHidden() ? "hidden;" : "shown;";
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                value += edit->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                value += button->isChecked() ? "checked" : "unchecked";
            else if (auto* picture = qobject_cast<PictureBox*>(widget))
                value += QString::fromLatin1(picture->picture().toBase64());
            else if (auto* label = qobject_cast<QLabel*>(widget))
                value += label->text();
            state[widget->objectName()] = value;
        }
        return state;
    }

    QString lastMessage() const { return platform.messages.empty() ? QString() : platform.messages.back().text; }

    RecordingPlatform platform;
    MainWindow window;
    std::vector<std::string> events;
};

struct ControlRow {
    const char* name;
    const char* kind;
    QRect geometry;
    const char* text;
};

TEST_F(MainWindowTest, EveryControlOfTheDefinitionInItsPlace)
{
    EXPECT_EQ(window.windowTitle(), u("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）"));
    EXPECT_EQ(window.size(), QSize(705, 664));
    const ControlRow rows[] = {
        {"图片框1", "PictureBox", {0, 0, 700, 182}, nullptr},
        {"图片框_左箭头", "PictureBox", {104, 58, 40, 40}, nullptr},
        {"图片框_右箭头", "PictureBox", {557, 58, 40, 40}, nullptr},
        {"图片框_缩略图1", "PictureBox", {227, 152, 75, 26}, nullptr},
        {"图片框_缩略图2", "PictureBox", {318, 152, 75, 26}, nullptr},
        {"图片框_缩略图3", "PictureBox", {406, 152, 75, 26}, nullptr},
        {"图片框_控制柄预览", "PictureBox", {339, 169, 20, 10}, nullptr},
        {"图片框11", "PictureBox", {570, 186, 116, 35}, nullptr},
        {"选择框1_淘宝店铺", "QCheckBox", {15, 191, 70, 24}, "淘宝店铺"},
        {"选择框1_天猫店铺", "QCheckBox", {96, 191, 70, 24}, "天猫店铺"},
        {"标签16", "QLabel", {184, 195, 72, 16}, "海报宽度："},
        {"编辑框_海报宽度", "EditBox", {246, 194, 42, 19}, "1920"},
        {"标签17", "QLabel", {305, 195, 63, 16}, "海报高度："},
        {"编辑框_高度", "EditBox", {365, 194, 49, 19}, "500"},
        {"超级链接框1", "QLabel", {435, 191, 67, 24}, nullptr},
        {"超级链接框2", "QLabel", {499, 191, 67, 24}, nullptr},
        {"标签1", "QLabel", {16, 229, 64, 16}, "图片1地址："},
        {"标签4", "QLabel", {17, 263, 64, 16}, "图片2地址："},
        {"标签8", "QLabel", {16, 396, 64, 16}, "图片6地址："},
        {"编辑框1_图片2", "EditBox", {89, 260, 248, 24}, nullptr},
        {"编辑框1_图片6", "EditBox", {88, 393, 248, 24}, ""},
        {"标签10", "QLabel", {372, 263, 64, 16}, "链接2地址："},
        {"标签14", "QLabel", {371, 396, 64, 16}, "链接6地址："},
        {"编辑框1_链接2", "EditBox", {444, 260, 245, 24}, nullptr},
        {"编辑框1_链接5", "EditBox", {443, 361, 245, 24}, ""},
        {"标签2", "QLabel", {15, 436, 64, 16}, "轮播样式："},
        {"按钮_控制柄样式", "QPushButton", {87, 432, 72, 24}, "控制柄样式"},
        {"按钮_左右箭头样式", "QPushButton", {169, 432, 83, 24}, "左右箭头样式"},
        {"按钮_缩略图样式", "QPushButton", {261, 432, 77, 24}, "缩略图样式"},
        {"标签3", "QLabel", {371, 437, 285, 16}, "如果你在使用过程中遇到了问题，欢迎与我们联系！"},
        {"标签15", "QLabel", {15, 468, 672, 2}, ""},
        {"标签_控制柄样式", "QLabel", {16, 489, 64, 16}, "控制柄样式："},
        {"单选框_控制柄1", "QRadioButton", {88, 491, 16, 16}, nullptr},
        {"单选框_控制柄9", "QRadioButton", {627, 491, 16, 16}, nullptr},
        {"图片框2", "PictureBox", {103, 487, 40, 20}, nullptr},
        {"图片框10", "PictureBox", {643, 487, 40, 20}, nullptr},
        {"标签_左箭头", "QLabel", {15, 483, 73, 24}, "左箭头地址："},
        {"编辑框_左箭头", "EditBox", {88, 483, 248, 24}, nullptr},
        {"标签_右箭头", "QLabel", {368, 483, 73, 24}, "右箭头地址："},
        {"编辑框_右箭头", "EditBox", {441, 483, 248, 24}, nullptr},
        {"标签_缩略图样式", "QLabel", {16, 478, 671, 28},
         "亲，缩略图样式只需填写海报地址软件将会自动生成略图代码，简单方便！祝您使用愉快！"},
        {"标签20", "QLabel", {16, 528, 57, 16}, "间隔时间："},
        {"编辑框_间隔", "EditBox", {78, 527, 22, 19}, "3"},
        {"标签21", "QLabel", {104, 529, 22, 16}, "秒"},
        {"标签23", "QLabel", {130, 528, 29, 16}, "保留"},
        {"编辑框_模块间隙", "EditBox", {158, 527, 22, 19}, "0"},
        {"标签22", "QLabel", {183, 529, 80, 16}, "像素模块间隙"},
        {"标签19", "QLabel", {280, 525, 56, 24}, "轮播效果："},
        {"选择框1_左右轮播", "QCheckBox", {344, 526, 72, 24}, "左右轮播"},
        {"选择框1_上下轮播", "QCheckBox", {422, 526, 72, 24}, "上下轮播"},
        {"选择框1_渐变", "QCheckBox", {502, 526, 46, 24}, "渐变"},
        {"选择框1_抖动进出", "QCheckBox", {556, 526, 70, 24}, "抖动进出"},
        {"选择框1_无轮播", "QCheckBox", {635, 526, 70, 24}, "无轮播"},
        {"分组框1", "QGroupBox", {16, 562, 360, 68}, nullptr},
        {"标签18", "QLabel", {9, 19, 343, 31}, nullptr},
        {"按钮_清空数据", "QPushButton", {396, 567, 101, 33}, "清空数据"},
        {"按钮_恢复默认", "QPushButton", {396, 602, 101, 28}, "恢复默认"},
        {"按钮_生成代码", "QPushButton", {508, 567, 180, 41}, "生成并复制代码"},
        {"标签24", "QLabel", {508, 609, 117, 24}, "本软件总使用次数为："},
        {"标签_使用总次数", "QLabel", {624, 613, 64, 17}, "标签"},
    };
    for (const ControlRow& row : rows) {
        QWidget* widget = control(row.name);
        if (widget == nullptr)
            continue;
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), QString::fromLatin1(row.kind)) << row.name;
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
        if (row.text == nullptr)
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        EXPECT_EQ(text, u(row.text)) << row.name;
    }
    // The previews sit inside the preview area, the hint inside its frame.
    for (const char* name : {"图片框_左箭头", "图片框_右箭头", "图片框_缩略图1", "图片框_缩略图3", "图片框_控制柄预览"})
        EXPECT_EQ(control(name)->parentWidget(), control("图片框1")) << name;
    EXPECT_EQ(control("标签18")->parentWidget(), control("分组框1"));
    EXPECT_TRUE(control<QLabel>("超级链接框1")->text().contains(u("使用教程")));
    EXPECT_TRUE(control<QLabel>("超级链接框2")->text().contains(u("海报定制")));
    EXPECT_FALSE(control<QLabel>("标签18")->text().isEmpty());

    auto* timer = window.findChild<QTimer*>(u("时钟1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->parent(), control("图片框1"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 0);
}

TEST_F(MainWindowTest, StartUpState)
{
    EXPECT_THAT(visibleMarkers(), ElementsAre("handle"));
    for (const char* name : {"标签_左箭头", "标签_右箭头", "编辑框_左箭头", "编辑框_右箭头", "图片框_左箭头", "图片框_右箭头",
                             "标签_缩略图样式", "图片框_缩略图1", "图片框_缩略图2", "图片框_缩略图3"})
        EXPECT_TRUE(control(name)->isHidden()) << name;
    for (const char* name : {"单选框_控制柄1", "单选框_控制柄9", "图片框2", "图片框10", "图片框_控制柄预览"})
        EXPECT_FALSE(control(name)->isHidden()) << name;
    EXPECT_TRUE(window.选择框1_淘宝店铺->isChecked());
    EXPECT_FALSE(window.选择框1_天猫店铺->isChecked());
    for (QCheckBox* box : window.effectBoxes())
        EXPECT_EQ(box->isChecked(), box == window.选择框1_左右轮播) << box->objectName().toStdString();
    EXPECT_TRUE(window.单选框_控制柄[0]->isChecked());
    EXPECT_EQ(window.控制柄组->checkedId(), 1);

    EXPECT_EQ(window.图片框1->picture(), bannerBytes);
    EXPECT_EQ(window.图片框_控制柄预览->picture(), handlePicture(1));
    for (int k = 0; k < handleLookCount; ++k)
        EXPECT_EQ(window.控制柄图片[k]->picture(), handlePicture(k + 1));
    EXPECT_EQ(window.图片框11->picture(), moreToolsPicture());
    EXPECT_EQ(window.编辑框_左箭头->text(), fromUtf8(sampleLeftArrowAddress));
    EXPECT_TRUE(platform.messages.empty());
}

TEST(MainWindowStartUp, RunsItsStepsInOrder)
{
    RecordingPlatform platform;
    MainWindow window(platform, [] { return 1u; });
    std::vector<std::string> steps;
    window.hooks.applyStartUpSkin = [&] { steps.push_back("skin:" + std::to_string(platform.downloads.size())); };
    window.hooks.checkUpdateAtStart = [&] {
        steps.push_back("update check, Taobao " + std::to_string(window.选择框1_淘宝店铺->isChecked()) +
                        ", thumbnails hidden " + std::to_string(window.图片框_缩略图[2]->isHidden()));
    };
    window.runStartUp();
    EXPECT_THAT(steps, ElementsAre("skin:0", "update check, Taobao 1, thumbnails hidden 1"));
    EXPECT_EQ(platform.downloads, QStringList{banner});
    EXPECT_TRUE(window.图片框1->picture().isEmpty()) << "an unreachable banner leaves the preview area empty";
}

TEST_F(MainWindowTest, GenerateRightAfterStartUpCopiesTheDefaultHandleCode)
{
    click(window.按钮_生成代码);
    LayoutValues layout;
    computeLayoutValues(defaultCarouselRequest(), layout);
    EXPECT_EQ(toGbk(platform.clipboard), generateHandleCarousel(defaultCarouselRequest(), layout, "1hdhm248bfjn"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, fromUtf8(messages::handleCarouselDone));
    EXPECT_EQ(platform.messages[0].title, u("信息："));
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::Ok);
    EXPECT_THAT(events, ElementsAre("usage counter"));
    EXPECT_EQ(window.layoutValues().frameHeightText, "479");

    // The next press draws the next token from the same accumulator.
    click(window.按钮_生成代码);
    EXPECT_EQ(toGbk(platform.clipboard), generateHandleCarousel(defaultCarouselRequest(), layout, "260dhlz48bfj"));
}

TEST_F(MainWindowTest, RefusalsInTheirOrderChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> change;
        std::string_view message;
    };
    const Case cases[] = {
        {"slide 3 image without link", [](MainWindow& w) { w.编辑框1_链接[2]->write({}); w.编辑框_高度->write({}); },
         messages::halfFilledSlide},
        {"slide 5 link without image", [](MainWindow& w) { w.编辑框1_链接[4]->write("#"); }, messages::halfFilledSlide},
        {"no height", [](MainWindow& w) { w.clearInputs(); }, messages::missingPosterHeight},
        {"no first slide",
         [](MainWindow& w) { w.编辑框1_图片[0]->write({}); w.编辑框1_链接[0]->write({}); },
         messages::emptyFirstSlide},
    };
    for (const Case& c : cases) {
        RecordingPlatform recording;
        MainWindow fresh(recording, [] { return 5u; });
        int counterRuns = 0;
        fresh.hooks.runUsageCounter = [&] { ++counterRuns; };
        fresh.runStartUp();
        c.change(fresh);
        QTest::mouseClick(fresh.按钮_生成代码, Qt::LeftButton);
        ASSERT_EQ(recording.messages.size(), 1u) << c.name;
        EXPECT_EQ(recording.messages[0].text, fromUtf8(c.message)) << c.name;
        EXPECT_EQ(recording.messages[0].title, u("信息：")) << c.name;
        EXPECT_EQ(recording.clipboardWrites, 0) << c.name;
        EXPECT_EQ(counterRuns, 0) << c.name;
        EXPECT_EQ(fresh.layoutValues().effectFragment, "") << c.name;
    }
}

TEST_F(MainWindowTest, AFailedClipboardWriteIsReportedAndChangesNothing)
{
    platform.clipboardFails = true;
    const auto before = snapshot();
    click(window.按钮_生成代码);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, u("代码生成失败，请检查填写内容是否正确！"));
    EXPECT_EQ(platform.messages[0].title, u("代码生成完毕"));
    EXPECT_EQ(platform.clipboard, QString());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MainWindowTest, StyleButtonsResetAndClearKeepExactlyOneMarker)
{
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"handle", [&] { click(window.按钮_控制柄样式); }},
        {"arrows", [&] { click(window.按钮_左右箭头样式); }},
        {"thumbnails", [&] { click(window.按钮_缩略图样式); }},
        {"reset", [&] { window.resetToDefaults(); }},
        {"clear", [&] { click(window.按钮_清空数据); }},
    };
    const std::map<std::string, std::pair<std::string_view, const char*>> signatures = {
        {"handle", {messages::handleCarouselDone, "<ul class=\"content_"}},
        {"arrows", {messages::arrowCarouselDone, "</ul></div>\r\n\t</div>\r\n</div>\r\n"}},
        {"thumbnails", {messages::thumbnailCarouselDone, "z-index:36;"}},
    };
    std::mt19937 random(3);
    std::string style = "handle";
    for (int step = 0; step < 14; ++step) {
        const auto& [name, act] = actions[std::uniform_int_distribution<size_t>(0, 4)(random)];
        act();
        if (std::string(name) == "reset")
            style = "handle";
        else if (std::string(name) != "clear")
            style = name;
        ASSERT_THAT(visibleMarkers(), ElementsAre(style)) << "after " << name;

        // Generate writes the code of that style alone.
        window.编辑框_高度->write("500");
        window.编辑框1_图片[0]->write("http://img.test/1.jpg");
        window.编辑框1_链接[0]->write("http://shop.test/");
        platform.messages.clear();
        platform.clipboardWrites = 0;
        click(window.按钮_生成代码);
        ASSERT_EQ(platform.clipboardWrites, 1) << lastMessage().toStdString();
        EXPECT_EQ(lastMessage(), fromUtf8(signatures.at(style).first));
        for (const auto& [other, signature] : signatures)
            EXPECT_EQ(platform.clipboard.contains(u(signature.second)), other == style) << other << " after " << name;
    }
}

TEST_F(MainWindowTest, ArrowStylePutsTheSampleArrowsBackAndShowsThem)
{
    window.编辑框_左箭头->write("http://img.test/mine-left.gif");
    QSignalSpy leftChanges(window.编辑框_左箭头, &EditBox::changed);
    QSignalSpy rightChanges(window.编辑框_右箭头, &EditBox::changed);
    click(window.按钮_左右箭头样式);
    EXPECT_EQ(window.编辑框_左箭头->text(), fromUtf8(sampleLeftArrowAddress));
    EXPECT_EQ(window.编辑框_右箭头->text(), fromUtf8(sampleRightArrowAddress));
    EXPECT_EQ(leftChanges.count(), 1);
    EXPECT_EQ(rightChanges.count(), 1) << "an unchanged text still runs the change handling";
    // The PNG arrows are shown converted to GIF.
    EXPECT_EQ(QImage::fromData(window.图片框_左箭头->picture(), "GIF").size(), QSize(40, 40));
    EXPECT_EQ(QImage::fromData(window.图片框_右箭头->picture(), "GIF").size(), QSize(36, 40));
    EXPECT_FALSE(window.图片框_左箭头->isHidden());
}

TEST_F(MainWindowTest, ThumbnailStyleShowsTheBannerAndDefaultPictures)
{
    platform.downloads.clear();
    window.图片框1->setPicture("poster");
    click(window.按钮_缩略图样式);
    EXPECT_EQ(window.图片框1->picture(), bannerBytes);
    EXPECT_EQ(window.图片框_缩略图[0]->picture(), bannerBytes);
    EXPECT_EQ(window.图片框_缩略图[1]->picture(), defaultPicture2());
    EXPECT_EQ(window.图片框_缩略图[2]->picture(), defaultPicture3());
    EXPECT_EQ(platform.downloads, (QStringList{banner, banner})) << "the banner is downloaded afresh for each box";
    for (PictureBox* box : window.图片框_缩略图)
        EXPECT_FALSE(box->isHidden());
}

TEST_F(MainWindowTest, EffectAndShopBoxesActAsSingleChoices)
{
    click(window.选择框1_左右轮播);
    EXPECT_TRUE(window.选择框1_左右轮播->isChecked()) << "clicking the checked box leaves it checked";
    for (QCheckBox* box : window.effectBoxes()) {
        click(box);
        for (QCheckBox* other : window.effectBoxes())
            EXPECT_EQ(other->isChecked(), other == box) << box->objectName().toStdString();
    }
    click(window.选择框1_淘宝店铺);
    EXPECT_TRUE(window.选择框1_淘宝店铺->isChecked());
    QTest::mouseDClick(window.选择框1_天猫店铺, Qt::LeftButton, {}, window.选择框1_天猫店铺->rect().center());
    EXPECT_TRUE(window.选择框1_天猫店铺->isChecked());
    EXPECT_FALSE(window.选择框1_淘宝店铺->isChecked());
    click(window.选择框1_天猫店铺);
    EXPECT_TRUE(window.选择框1_天猫店铺->isChecked());
    // A press on a box that ends outside it still selects that box on the release.
    QTest::mousePress(window.选择框1_上下轮播, Qt::LeftButton, {}, window.选择框1_上下轮播->rect().center());
    QTest::mouseRelease(window.选择框1_上下轮播, Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_TRUE(window.选择框1_上下轮播->isChecked());
    EXPECT_FALSE(window.选择框1_无轮播->isChecked());
}

TEST_F(MainWindowTest, EffectFragmentFollowsTheCheckedBoxOrKeepsThePreviousOne)
{
    window.编辑框_间隔->write("5");
    const std::pair<QCheckBox*, const char*> fragments[] = {
        {window.选择框1_上下轮播, "'effect':'scrolly','easing':'easeOutStrong','interval':'5'"},
        {window.选择框1_渐变, "'effect':'fade','easing':'easeOutStrong','interval':'5'"},
        {window.选择框1_抖动进出, "'effect':'scrollx','easing':'elasticBoth','interval':'5'"},
        {window.选择框1_无轮播, "'effect':'none','easing':'easeOutStrong','interval':'5'"},
        {window.选择框1_左右轮播, "'effect':'scrollx','easing':'easeOutStrong','interval':'5'"},
    };
    for (const auto& [box, fragment] : fragments) {
        click(box);
        click(window.按钮_生成代码);
        EXPECT_THAT(platform.clipboard.toStdString(), HasSubstr(fragment));
    }
    // No box checked: the previous fragment stays, even with another interval.
    click(window.选择框1_渐变);
    click(window.按钮_生成代码);
    window.选择框1_渐变->setChecked(false);
    window.编辑框_间隔->write("9");
    click(window.按钮_生成代码);
    EXPECT_THAT(platform.clipboard.toStdString(), HasSubstr("'effect':'fade','easing':'easeOutStrong','interval':'5'"));
    // Two boxes checked: the later one in the table wins.
    window.选择框1_上下轮播->setChecked(true);
    window.选择框1_无轮播->setChecked(true);
    click(window.按钮_生成代码);
    EXPECT_THAT(platform.clipboard.toStdString(), HasSubstr("'effect':'none','easing':'easeOutStrong','interval':'9'"));
}

TEST_F(MainWindowTest, HandlePreviewFollowsTheCheckedRadioButton)
{
    click(window.单选框_控制柄[4]);
    EXPECT_EQ(window.图片框_控制柄预览->picture(), handlePicture(5));
    click(window.按钮_左右箭头样式);
    EXPECT_TRUE(window.图片框_控制柄预览->isHidden());
    click(window.按钮_控制柄样式);
    EXPECT_EQ(window.图片框_控制柄预览->picture(), handlePicture(5));
    click(window.按钮_生成代码);
    EXPECT_THAT(platform.clipboard.toStdString(), HasSubstr(std::string(handleAddress(5))));
    EXPECT_THAT(platform.clipboard.toStdString(), testing::Not(HasSubstr(std::string(handleAddress(1)))));
}

TEST_F(MainWindowTest, ResetWritesInOrderKeepsGapIntervalAndShopAndFadesIn)
{
    click(window.选择框1_天猫店铺);
    click(window.按钮_缩略图样式);
    click(window.选择框1_无轮播);
    click(window.单选框_控制柄[6]);
    window.编辑框_模块间隙->write("10");
    window.编辑框_间隔->write("5");
    window.clearInputs();

    std::vector<QString> writes;
    for (EditBox* field : window.findChildren<EditBox*>())
        QObject::connect(field, &EditBox::changed, [&writes, field] { writes.push_back(field->objectName()); });
    click(window.按钮_恢复默认);

    // The first image's handling writes the size fields from inside its own change, so they
    // are listed before it; then the reset's own writes of the size come after it.
    const std::vector<QString> expectedWrites = {
        u("编辑框1_链接1"), u("编辑框1_链接2"), u("编辑框1_链接3"), u("编辑框1_链接4"), u("编辑框1_链接5"),
        u("编辑框1_链接6"), u("编辑框_高度"), u("编辑框_海报宽度"), u("编辑框1_图片1"), u("编辑框1_图片2"),
        u("编辑框1_图片3"), u("编辑框1_图片4"), u("编辑框1_图片5"), u("编辑框1_图片6"), u("编辑框_高度"),
        u("编辑框_海报宽度"), u("编辑框_左箭头"), u("编辑框_右箭头")};
    EXPECT_EQ(writes, expectedWrites);
    EXPECT_THAT(visibleMarkers(), ElementsAre("handle"));
    EXPECT_EQ(window.编辑框_模块间隙->text(), "10");
    EXPECT_EQ(window.编辑框_间隔->text(), "5");
    EXPECT_TRUE(window.选择框1_天猫店铺->isChecked());
    EXPECT_TRUE(window.选择框1_左右轮播->isChecked());
    EXPECT_FALSE(window.选择框1_无轮播->isChecked());
    EXPECT_TRUE(window.单选框_控制柄[0]->isChecked());
    EXPECT_FALSE(window.单选框_控制柄[6]->isChecked());
    EXPECT_EQ(window.图片框1->picture(), bannerBytes);
    EXPECT_EQ(window.windowOpacity(), 1.0);

    // Every text the reset writes is the start-up text.
    RecordingPlatform other;
    MainWindow fresh(other, [] { return 1u; });
    for (EditBox* field : window.findChildren<EditBox*>()) {
        if (field == window.编辑框_模块间隙 || field == window.编辑框_间隔)
            continue;
        EXPECT_EQ(field->text(), fresh.findChild<EditBox*>(field->objectName())->text())
            << field->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ClearEmptiesAddressesAndSizeAndKeepsEveryChoice)
{
    click(window.按钮_左右箭头样式);
    click(window.选择框1_渐变);
    click(window.选择框1_天猫店铺);
    click(window.单选框_控制柄[2]);
    platform.downloads.clear();
    click(window.按钮_清空数据);

    for (EditBox* field : window.findChildren<EditBox*>()) {
        const bool kept = field == window.编辑框_模块间隙 || field == window.编辑框_间隔;
        EXPECT_EQ(field->text().isEmpty(), !kept) << field->objectName().toStdString();
    }
    EXPECT_THAT(visibleMarkers(), ElementsAre("arrows"));
    EXPECT_FALSE(window.编辑框_左箭头->isHidden()) << "the emptied arrow boxes stay visible";
    EXPECT_TRUE(window.选择框1_渐变->isChecked());
    EXPECT_TRUE(window.选择框1_天猫店铺->isChecked());
    EXPECT_TRUE(window.单选框_控制柄[2]->isChecked());
    EXPECT_EQ(window.图片框1->picture(), bannerBytes);
    EXPECT_EQ(window.图片框_缩略图[0]->picture(), bannerBytes);
    EXPECT_EQ(window.图片框_缩略图[1]->picture(), defaultPicture2());
    EXPECT_EQ(window.图片框_缩略图[2]->picture(), defaultPicture3());

    const auto once = snapshot();
    click(window.按钮_清空数据);
    EXPECT_EQ(snapshot(), once) << "clearing twice equals clearing once";

    // After filling height and slide 1 the arrow layer carries two empty image addresses.
    window.编辑框_高度->write("500");
    window.编辑框1_图片[0]->write("http://img.test/1.jpg");
    window.编辑框1_链接[0]->write("#");
    click(window.按钮_生成代码);
    EXPECT_EQ(platform.clipboard.count(u("<img src=\"\" />")), 2);
}

TEST(EditBox, ChangeHandlingRunsOnceForEveryWriteAndEveryKeystroke)
{
    EditBox box;
    QSignalSpy changes(&box, &EditBox::changed);
    box.setText("definition text");
    EXPECT_EQ(changes.count(), 0);
    box.write("http://a");
    EXPECT_EQ(changes.count(), 1);
    box.write("http://a");
    EXPECT_EQ(changes.count(), 2) << "an unchanged text is a change as well";
    EXPECT_EQ(box.cursorPosition(), 0) << "a written address shows from its start";
    box.end(false);
    QTest::keyClicks(&box, "bc");
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(box.text(), "http://abc");

    // The handler sees the new text in place and may write again from inside.
    std::vector<QString> seen;
    QObject::connect(&box, &EditBox::changed, [&] {
        seen.push_back(box.text());
        if (box.text() == "bad")
            box.write(QString());
    });
    box.write("bad");
    EXPECT_EQ(seen, (std::vector<QString>{"bad", ""}));
}

} // namespace
