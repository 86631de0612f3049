/*
 * Drives the main window with a recording desktop, recording jobs and a recording skin. It checks
 * the layout and captions as built, the tab order, the start-up order and state, and the Generate
 * command's code, refusals and clipboard failure. It also covers the style buttons, reset and
 * clear, the single-choice check boxes, the effect fragment, the handle preview and how edit boxes
 * report changes. The fixture serves plain-colour pictures for the banner and sample arrows, so a
 * test can tell by colour which picture a box shows. Pictures come in only when jobs.settle()
 * runs, which is why most steps settle after a click.
 */
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/messages.h"
#include "tests/ui/window_test_support.h"
#include "ui/generate_command.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Three well-separated colours, so nearly(shownColour(...)) can tell the banner from either sample
// arrow.
const QColor bannerColour(200, 40, 40);
const QColor leftArrowColour(30, 160, 60);
const QColor rightArrowColour(40, 60, 190);

// Fixture: serves the three pictures, runs start-up, shows the window and settles. Each test
// therefore begins with the banner and handle previews in place and no message shown.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        // The served table is filled before runStartUp, so the banner request that start-up makes
        // finds its picture.
        jobs.served.insert(addresses.toolBanner, solidPicture(bannerColour, {700, 182}));
        jobs.served.insert(addresses.sampleLeftArrow, solidPicture(leftArrowColour, {40, 40}));
        jobs.served.insert(addresses.sampleRightArrow, solidPicture(rightArrowColour, {36, 40}));
        window.runStartUp();
        window.show();
        jobs.settle();
    }

    // The type defaults to QWidget, so callers that only check visibility or parentage need not
    // name a class.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        return control<T>(&window, name);
    }
    EditBox* field(const char* name) { return find<EditBox>(name); }
    PictureBox* box(const char* name) { return find<PictureBox>(name); }
    QCheckBox* checkBox(const char* name) { return find<QCheckBox>(name); }

    // Clicks a control and lets the pictures it asked for arrive.
    void press(const char* name)
    {
        click(find(name));
        // Without settling, a picture the click asked for would still be loading at the test's
        // next check.
        jobs.settle();
    }

    // The visible marker controls, in the order the Generate command tests them.
    std::vector<std::string> visibleMarkers()
    {
        // Each style shows one marker control: the handle style label, the left arrow box or the
        // thumbnail hint. The tests expect exactly one name in this list.
        std::vector<std::string> visible;
        if (!find("标签_控制柄样式")->isHidden())
            visible.push_back("handle");
        if (!find("编辑框_左箭头")->isHidden())
            visible.push_back("arrows");
        if (!find("标签_缩略图样式")->isHidden())
            visible.push_back("thumbnails");
        return visible;
    }

    // Empty when no message was shown, so it can go into a failure message without a check.
    QString lastMessage() const { return desktop.messages.empty() ? QString() : desktop.messages.back().text; }

    const WindowAddresses addresses = WindowAddresses::standard();
    RecordingDesktop desktop;
    RecordingJobs jobs;
    // Built from jobs, so jobs must be declared above it.
    RecordingSkin skin{jobs};
    QTemporaryDir cache;
    // Declared last because members are built in declaration order and this initializer uses
    // desktop, jobs, addresses, cache and skin. The count callable returns 100000 on every call.
    MainWindow window{{desktop, jobs, [] { return 100000u; }, addresses, cache.path(), skin.applier()}};
};

// A user finds every control where the window's layout puts it, with its caption: the table is
// the layout the captions were fitted to (a caption that grows past its width is cut off).
TEST(MainWindowForm, EveryControlInItsPlaceWithItsCaption)
{
    // As built, before start-up changes anything.
    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    const auto find = [&](const char* name) { return control(&window, name); };
    EXPECT_EQ(window.windowTitle(), u("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）"));
    EXPECT_EQ(window.size(), QSize(705, 664));
    expectControls(&window, {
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
    });
    // The previews sit inside the preview area, the hint inside its frame.
    for (const char* name : {"图片框_左箭头", "图片框_右箭头", "图片框_缩略图1", "图片框_缩略图3", "图片框_控制柄预览"})
        EXPECT_EQ(find(name)->parentWidget(), find("图片框1")) << name;
    // The hint label's parent is the group box, not the window.
    EXPECT_EQ(find("标签18")->parentWidget(), find("分组框1"));
    EXPECT_TRUE(control<QLabel>(&window, "超级链接框1")->text().contains(u("使用教程")));
    EXPECT_TRUE(control<QLabel>(&window, "超级链接框2")->text().contains(u("海报定制")));
    EXPECT_FALSE(control<QLabel>(&window, "标签18")->text().isEmpty());

    // findChild searches the whole tree from the window, so the timer's parent is checked on its
    // own below.
    auto* timer = window.findChild<QTimer*>(u("时钟1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->parent(), find("图片框1"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 0);
}

TEST_F(MainWindowTest, TabGoesThroughTheInputsInTheOrderTheyAreRead)
{
    // From the width field, Tab goes to the height, then through each slide's image and link,
    // image first.
    const char* expected[] = {"编辑框_高度", "编辑框1_图片1", "编辑框1_链接1", "编辑框1_图片2", "编辑框1_链接2"};
    field("编辑框_海报宽度")->setFocus();
    for (const char* name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), u(name));
    }
}

TEST_F(MainWindowTest, StartUpState)
{
    // After start-up only the handle style's marker shows, and the arrow and thumbnail controls
    // stay hidden.
    EXPECT_THAT(visibleMarkers(), ElementsAre("handle"));
    for (const char* name : {"标签_左箭头", "标签_右箭头", "编辑框_左箭头", "编辑框_右箭头", "图片框_左箭头", "图片框_右箭头",
                             "标签_缩略图样式", "图片框_缩略图1", "图片框_缩略图2", "图片框_缩略图3"})
        EXPECT_TRUE(find(name)->isHidden()) << name;
    for (const char* name : {"单选框_控制柄1", "单选框_控制柄9", "图片框2", "图片框10", "图片框_控制柄预览"})
        EXPECT_FALSE(find(name)->isHidden()) << name;
    EXPECT_TRUE(checkBox("选择框1_淘宝店铺")->isChecked());
    EXPECT_FALSE(checkBox("选择框1_天猫店铺")->isChecked());
    for (const char* name : {"选择框1_左右轮播", "选择框1_上下轮播", "选择框1_渐变", "选择框1_抖动进出", "选择框1_无轮播"})
        EXPECT_EQ(checkBox(name)->isChecked(), std::string(name) == "选择框1_左右轮播") << name;
    EXPECT_TRUE(find<QRadioButton>("单选框_控制柄1")->isChecked());

    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour)) << "the tool banner arrives in the preview area";
    EXPECT_EQ(box("图片框_控制柄预览")->picture(), handlePicture(1));
    // Handle look k is previewed in 图片框(k+1): look 1 in 图片框2, look 5 in 图片框6.
    for (int k = 1; k <= handleLookCount; ++k)
        EXPECT_EQ(box(QString("图片框%1").arg(k + 1).toUtf8().constData())->picture(), handlePicture(k));
    EXPECT_EQ(box("图片框11")->picture(), moreToolsPicture());
    // The left arrow field already holds the sample address while it is hidden.
    EXPECT_EQ(field("编辑框_左箭头")->text(), addresses.sampleLeftArrow);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST(MainWindowStartUp, RunsItsStepsInOrderWithoutWaitingForTheNetwork)
{
    RecordingDesktop desktop;
    RecordingJobs jobs;
    // Answers are held until settle, so the checks below see the window just as runStartUp
    // returns.
    jobs.holdAnswers = true;
    const WindowAddresses addresses = WindowAddresses::standard();
    jobs.served.insert(addresses.toolBanner, solidPicture(bannerColour, {700, 182}));
    RecordingSkin skin(jobs);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, addresses, cache.path(), skin.applier()});
    // The update check is the last step: by the time it asks for the page, the shop kind is
    // set and the thumbnails are hidden.
    bool lastStepSawTheWindowReady = false;
    // Runs as each job starts. The POST of the announcement page is the update check, and at that
    // moment it records whether the shop kind was set and the thumbnails hidden.
    jobs.onStart = [&](const QString& entry) {
        if (entry.startsWith("POST "))
            lastStepSawTheWindowReady = control<QCheckBox>(&window, "选择框1_淘宝店铺")->isChecked() &&
                                        control(&window, "图片框_缩略图3")->isHidden();
    };
    window.runStartUp();
    // One empty list: the skin was applied once, when no job had started yet.
    EXPECT_EQ(skin.jobsAtSkin, std::vector<QStringList>{QStringList{}}) << "the skin goes on before anything is fetched";
    // Before settling, only two jobs have started: the banner picture, then the POST of the
    // announcement page.
    EXPECT_EQ(jobs.log, (QStringList{"picture " + addresses.toolBanner, "POST " + addresses.announcementPage}));
    EXPECT_TRUE(lastStepSawTheWindowReady);
    auto* previewArea = control<PictureBox>(&window, "图片框1");
    EXPECT_TRUE(previewArea->isLoading()) << "the banner is on its way while start-up has ended";
    EXPECT_EQ(control<QLabel>(&window, "标签_使用总次数")->text(), u("标签")) << "no count yet";
    jobs.settle();
    EXPECT_TRUE(nearly(shownColour(previewArea), bannerColour));
    EXPECT_FALSE(previewArea->isLoading());
    // The GET of the same page starts only once the POST's answer is settled, so it is the last
    // job logged.
    EXPECT_EQ(jobs.log.last(), "GET " + addresses.announcementPage) << "the update check runs the counter";
}

// With nothing served, the failed banner leaves the preview empty and shows no message.
TEST(MainWindowStartUp, AnUnreachableBannerLeavesThePreviewAreaEmpty)
{
    RecordingDesktop desktop;
    RecordingJobs jobs; // serves nothing
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    window.runStartUp();
    jobs.settle();
    EXPECT_TRUE(control<PictureBox>(&window, "图片框1")->picture().isNull());
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(MainWindowTest, GenerateRightAfterStartUpCopiesTheDefaultHandleCode)
{
    press("按钮_生成代码");
    LayoutValues layout;
    // Fills the layout values from the default request, the same ones Generate uses right after
    // start-up.
    computeLayoutValues(defaultCarouselRequest(), layout);
    // The generator gives GBK bytes, so the clipboard text is converted to GBK before comparing.
    // "1hdhm248bfjn" is the first token drawn.
    EXPECT_EQ(toGbk(desktop.clipboard), generateHandleCarousel(defaultCarouselRequest(), layout, "1hdhm248bfjn"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, fromUtf8(messages::handleCarouselDone));
    EXPECT_EQ(desktop.messages[0].title, u("信息："));
    EXPECT_EQ(desktop.messages[0].buttons, Desktop::Buttons::Ok);
    // Two GETs of the counter page: one from the start-up update check, one for the command.
    EXPECT_EQ(jobs.log.filter("GET ").size(), 2) << "the counter ran at start-up and for the command";

    // The next press draws the next token from the same accumulator.
    press("按钮_生成代码");
    EXPECT_EQ(toGbk(desktop.clipboard), generateHandleCarousel(defaultCarouselRequest(), layout, "260dhlz48bfj"));
}

TEST_F(MainWindowTest, RefusalsInTheirOrderChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> change;
        std::string_view message;
    };
    const auto write = [](QWidget* w, const char* name, const char* text) { control<EditBox>(w, name)->write(u(text)); };
    // The cases also show the order of the checks. Case one leaves both a half-filled slide and no
    // height, and the slide refusal wins. Clearing leaves both no height and an empty first slide,
    // and the height refusal wins. So slides are checked first, then the height, then the first
    // slide.
    const Case cases[] = {
        {"slide 3 image without link", [&](QWidget* w) { write(w, "编辑框1_链接3", ""); write(w, "编辑框_高度", ""); },
         messages::halfFilledSlide},
        {"slide 5 link without image", [&](QWidget* w) { write(w, "编辑框1_链接5", "#"); }, messages::halfFilledSlide},
        {"no height", [](QWidget* w) { click(control(w, "按钮_清空数据")); }, messages::missingPosterHeight},
        {"no first slide", [&](QWidget* w) { write(w, "编辑框1_图片1", ""); write(w, "编辑框1_链接1", ""); },
         messages::emptyFirstSlide},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window, so one case's emptied fields never reach the next.
        RecordingDesktop recording;
        RecordingJobs noPictures;
        QTemporaryDir folder;
        MainWindow fresh({recording, noPictures, [] { return 5u; }, WindowAddresses::standard(), folder.path()});
        fresh.runStartUp();
        noPictures.settle();
        c.change(&fresh);
        // Counted after the change, so any page request comes from the click alone.
        const auto pagesBefore = noPictures.pageRequests.size();
        click(control(&fresh, "按钮_生成代码"));
        ASSERT_EQ(recording.messages.size(), 1u) << c.name;
        EXPECT_EQ(recording.messages[0].text, fromUtf8(c.message)) << c.name;
        EXPECT_EQ(recording.messages[0].title, u("信息：")) << c.name;
        EXPECT_EQ(recording.clipboardWrites, 0) << c.name;
        EXPECT_EQ(noPictures.pageRequests.size(), pagesBefore) << "no count for a refused command: " << c.name;
        // An empty effect fragment shows that the refused command computed no layout values.
        EXPECT_EQ(fresh.generateCommand().layoutValues().effectFragment, "") << c.name;
        noPictures.settle();
    }
}

TEST_F(MainWindowTest, AFailedClipboardWriteIsReportedAndChangesNothing)
{
    desktop.clipboardFails = true;
    // Snapshot of every control before the failing clipboard write; the same snapshot must come
    // back after it.
    const auto before = snapshot(&window);
    press("按钮_生成代码");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("代码生成失败，请检查填写内容是否正确！"));
    EXPECT_EQ(desktop.messages[0].title, u("代码生成完毕"));
    // The failed write leaves the recorded clipboard empty.
    EXPECT_EQ(desktop.clipboard, QString());
    EXPECT_EQ(snapshot(&window), before);
}

TEST_F(MainWindowTest, StyleButtonsResetAndClearKeepExactlyOneMarker)
{
    const std::pair<const char*, const char*> actions[] = {
        {"handle", "按钮_控制柄样式"}, {"arrows", "按钮_左右箭头样式"}, {"thumbnails", "按钮_缩略图样式"},
        {"reset", "按钮_恢复默认"},   {"clear", "按钮_清空数据"},
    };
    const std::map<std::string, std::pair<std::string_view, const char*>> signatures = {
        {"handle", {messages::handleCarouselDone, "<ul class=\"content_"}},
        {"arrows", {messages::arrowCarouselDone, "</ul></div>\r\n\t</div>\r\n</div>\r\n"}},
        {"thumbnails", {messages::thumbnailCarouselDone, "z-index:36;"}},
    };
    // Fixed seed 3, so the 14 random actions are the same on every run.
    std::mt19937 random(3);
    std::string style = "handle";
    for (int step = 0; step < 14; ++step) {
        // Picks one of the five actions; the same action may come up several times in a row.
        const auto& [name, button] = actions[std::uniform_int_distribution<size_t>(0, 4)(random)];
        press(button);
        // Reset goes back to the handle style; clear keeps whatever style was showing.
        if (std::string(name) == "reset")
            style = "handle";
        else if (std::string(name) != "clear")
            style = name;
        ASSERT_THAT(visibleMarkers(), ElementsAre(style)) << "after " << name;

        // Generate writes the code of that style alone.
        field("编辑框_高度")->write("500");
        field("编辑框1_图片1")->write("http://img.test/1.jpg");
        field("编辑框1_链接1")->write("http://shop.test/");
        desktop.messages.clear();
        desktop.clipboardWrites = 0;
        press("按钮_生成代码");
        // Exactly one clipboard write means the command was not refused. If it fails, the message
        // shown is printed beside it.
        ASSERT_EQ(desktop.clipboardWrites, 1) << lastMessage().toStdString();
        EXPECT_EQ(lastMessage(), fromUtf8(signatures.at(style).first));
        // Each style's signature text must appear in its own code and in no other style's.
        for (const auto& [other, signature] : signatures)
            EXPECT_EQ(desktop.clipboard.contains(u(signature.second)), other == style) << other << " after " << name;
    }
}

TEST_F(MainWindowTest, ArrowStylePutsTheSampleArrowsBackAndShowsThem)
{
    // The user's own left arrow address, which the style button must replace.
    field("编辑框_左箭头")->write("http://img.test/mine-left.gif");
    jobs.settle();
    QSignalSpy leftChanges(field("编辑框_左箭头"), &EditBox::changed);
    QSignalSpy rightChanges(field("编辑框_右箭头"), &EditBox::changed);
    // Cleared so that downloads() lists only what the button and its change handling ask for.
    jobs.requests.clear();
    press("按钮_左右箭头样式");
    EXPECT_EQ(field("编辑框_左箭头")->text(), addresses.sampleLeftArrow);
    EXPECT_EQ(field("编辑框_右箭头")->text(), addresses.sampleRightArrow);
    // Both fields emit one change each, though the right arrow field already held its sample
    // address.
    EXPECT_EQ(leftChanges.count(), 1);
    EXPECT_EQ(rightChanges.count(), 1) << "an unchanged text still runs the change handling";
    EXPECT_EQ(jobs.downloads(), (QStringList{addresses.sampleLeftArrow, addresses.sampleRightArrow}))
        << "each arrow is fetched once, though the button asks for it after its change handling did";
    EXPECT_TRUE(nearly(shownColour(box("图片框_左箭头")), leftArrowColour));
    EXPECT_TRUE(nearly(shownColour(box("图片框_右箭头")), rightArrowColour));
    EXPECT_FALSE(box("图片框_左箭头")->isHidden());
}

TEST_F(MainWindowTest, ThumbnailStyleShowsTheBannerAndDefaultPictures)
{
    jobs.requests.clear();
    // A blank 10x10 picture replaces the banner, so the check below shows that the style button
    // put the banner back.
    box("图片框1")->setPicture(QImage(10, 10, QImage::Format_RGB32));
    press("按钮_缩略图样式");
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour));
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图1")), bannerColour));
    EXPECT_EQ(box("图片框_缩略图2")->picture(), defaultPicture2());
    EXPECT_EQ(box("图片框_缩略图3")->picture(), defaultPicture3());
    EXPECT_EQ(jobs.downloads(), QStringList{addresses.toolBanner}) << "one download of the banner for both boxes";
    for (const char* name : {"图片框_缩略图1", "图片框_缩略图2", "图片框_缩略图3"})
        EXPECT_FALSE(box(name)->isHidden()) << name;
}

TEST_F(MainWindowTest, EffectAndShopBoxesActAsSingleChoices)
{
    const char* effects[] = {"选择框1_左右轮播", "选择框1_上下轮播", "选择框1_渐变", "选择框1_抖动进出", "选择框1_无轮播"};
    click(checkBox("选择框1_左右轮播"));
    // Clicking the checked box again leaves one box checked, unlike a plain check box.
    EXPECT_TRUE(checkBox("选择框1_左右轮播")->isChecked()) << "clicking the checked box leaves it checked";
    for (const char* chosen : effects) {
        click(checkBox(chosen));
        for (const char* other : effects)
            EXPECT_EQ(checkBox(other)->isChecked(), other == chosen) << chosen;
    }
    click(checkBox("选择框1_淘宝店铺"));
    EXPECT_TRUE(checkBox("选择框1_淘宝店铺")->isChecked());
    // A double click on Tmall ends with Tmall checked and Taobao cleared, as a single click does.
    QTest::mouseDClick(checkBox("选择框1_天猫店铺"), Qt::LeftButton, {}, checkBox("选择框1_天猫店铺")->rect().center());
    EXPECT_TRUE(checkBox("选择框1_天猫店铺")->isChecked());
    EXPECT_FALSE(checkBox("选择框1_淘宝店铺")->isChecked());
    click(checkBox("选择框1_天猫店铺"));
    EXPECT_TRUE(checkBox("选择框1_天猫店铺")->isChecked());
    // A press on a box that ends outside it still selects that box on the release.
    QTest::mousePress(checkBox("选择框1_上下轮播"), Qt::LeftButton, {}, checkBox("选择框1_上下轮播")->rect().center());
    QTest::mouseRelease(checkBox("选择框1_上下轮播"), Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_TRUE(checkBox("选择框1_上下轮播")->isChecked());
    EXPECT_FALSE(checkBox("选择框1_无轮播")->isChecked());
}

TEST_F(MainWindowTest, EffectFragmentFollowsTheCheckedBoxOrKeepsThePreviousOne)
{
    // Interval 5, which each expected fragment below carries.
    field("编辑框_间隔")->write("5");
    const std::pair<const char*, const char*> fragments[] = {
        {"选择框1_上下轮播", "'effect':'scrolly','easing':'easeOutStrong','interval':'5'"},
        {"选择框1_渐变", "'effect':'fade','easing':'easeOutStrong','interval':'5'"},
        {"选择框1_抖动进出", "'effect':'scrollx','easing':'elasticBoth','interval':'5'"},
        {"选择框1_无轮播", "'effect':'none','easing':'easeOutStrong','interval':'5'"},
        {"选择框1_左右轮播", "'effect':'scrollx','easing':'easeOutStrong','interval':'5'"},
    };
    for (const auto& [name, fragment] : fragments) {
        click(checkBox(name));
        press("按钮_生成代码");
        EXPECT_THAT(desktop.clipboard.toStdString(), HasSubstr(fragment));
    }
    // No box checked: the previous fragment stays, even with another interval.
    click(checkBox("选择框1_渐变"));
    // With 渐变 checked, this press stores the fade fragment with interval 5.
    press("按钮_生成代码");
    // setChecked leaves no effect box checked. The next press keeps the stored fragment and
    // ignores the new interval 9.
    checkBox("选择框1_渐变")->setChecked(false);
    field("编辑框_间隔")->write("9");
    press("按钮_生成代码");
    EXPECT_THAT(desktop.clipboard.toStdString(), HasSubstr("'effect':'fade','easing':'easeOutStrong','interval':'5'"));
    // Two boxes checked: the later one in the table wins.
    checkBox("选择框1_上下轮播")->setChecked(true);
    checkBox("选择框1_无轮播")->setChecked(true);
    press("按钮_生成代码");
    EXPECT_THAT(desktop.clipboard.toStdString(), HasSubstr("'effect':'none','easing':'easeOutStrong','interval':'9'"));
}

TEST_F(MainWindowTest, HandlePreviewFollowsTheCheckedRadioButton)
{
    click(find("单选框_控制柄5"));
    EXPECT_EQ(box("图片框_控制柄预览")->picture(), handlePicture(5));
    // The arrow style hides the handle preview.
    press("按钮_左右箭头样式");
    EXPECT_TRUE(box("图片框_控制柄预览")->isHidden());
    // Going back to the handle style still shows look 5, since the radio button kept its choice.
    press("按钮_控制柄样式");
    EXPECT_EQ(box("图片框_控制柄预览")->picture(), handlePicture(5));
    press("按钮_生成代码");
    EXPECT_THAT(desktop.clipboard.toStdString(), HasSubstr(std::string(handleAddress(5))));
    // Only the chosen handle's address is in the code, not the default look 1.
    EXPECT_THAT(desktop.clipboard.toStdString(), testing::Not(HasSubstr(std::string(handleAddress(1)))));
}

TEST_F(MainWindowTest, ResetWritesInOrderKeepsGapIntervalAndShopAndFadesIn)
{
    // Shop kind, style, effect, handle look, gap and interval all moved away from their defaults,
    // then cleared.
    click(checkBox("选择框1_天猫店铺"));
    press("按钮_缩略图样式");
    click(checkBox("选择框1_无轮播"));
    click(find("单选框_控制柄7"));
    field("编辑框_模块间隙")->write("10");
    field("编辑框_间隔")->write("5");
    press("按钮_清空数据");

    // Connected after the clear, so only the reset's own writes are recorded.
    std::vector<QString> writes;
    for (EditBox* edit : window.findChildren<EditBox*>())
        QObject::connect(edit, &EditBox::changed, [&writes, edit] { writes.push_back(edit->objectName()); });
    press("按钮_恢复默认");

    // The first poster's size arrives after the reset's own writes of the size and is not
    // written over them; every write is the reset's, in its order.
    const std::vector<QString> expectedWrites = {
        u("编辑框1_链接1"), u("编辑框1_链接2"), u("编辑框1_链接3"), u("编辑框1_链接4"), u("编辑框1_链接5"),
        u("编辑框1_链接6"), u("编辑框1_图片1"), u("编辑框1_图片2"), u("编辑框1_图片3"), u("编辑框1_图片4"),
        u("编辑框1_图片5"), u("编辑框1_图片6"), u("编辑框_高度"),   u("编辑框_海报宽度"), u("编辑框_左箭头"),
        u("编辑框_右箭头")};
    // The reset writes links 1 to 6, images 1 to 6, then height, width and the two arrows.
    EXPECT_EQ(writes, expectedWrites);
    EXPECT_EQ(field("编辑框_高度")->text(), "500");
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "1920");
    EXPECT_THAT(visibleMarkers(), ElementsAre("handle"));
    // Gap, interval and shop kind survive the reset, while the effect and handle look go back to
    // their defaults.
    EXPECT_EQ(field("编辑框_模块间隙")->text(), "10");
    EXPECT_EQ(field("编辑框_间隔")->text(), "5");
    EXPECT_TRUE(checkBox("选择框1_天猫店铺")->isChecked());
    EXPECT_TRUE(checkBox("选择框1_左右轮播")->isChecked());
    EXPECT_FALSE(checkBox("选择框1_无轮播")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("单选框_控制柄1")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("单选框_控制柄7")->isChecked());
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour)) << "the banner goes back over the first poster";
    // Opacity is back at 1.0 once the reset's fade-in has ended.
    EXPECT_EQ(window.windowOpacity(), 1.0);

    // Every text the reset writes is the start-up text.
    RecordingDesktop otherDesktop;
    RecordingJobs otherJobs;
    // A fresh window that never ran start-up gives the texts as built. Gap and interval are
    // skipped because the reset keeps the user's values.
    MainWindow fresh({otherDesktop, otherJobs, [] { return 1u; }, addresses, cache.path()});
    for (EditBox* edit : window.findChildren<EditBox*>()) {
        if (edit->objectName() == u("编辑框_模块间隙") || edit->objectName() == u("编辑框_间隔"))
            continue;
        EXPECT_EQ(edit->text(), fresh.findChild<EditBox*>(edit->objectName())->text()) << edit->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, AfterResetTheHandlePreviewShowsHandleOne)
{
    click(find("单选框_控制柄7"));
    ASSERT_EQ(box("图片框_控制柄预览")->picture(), handlePicture(7));
    press("按钮_恢复默认");
    // Reset shows look 1 in the preview even though look 7 was checked before.
    EXPECT_EQ(box("图片框_控制柄预览")->picture(), handlePicture(1));
}

TEST_F(MainWindowTest, ClearEmptiesAddressesAndSizeAndKeepsEveryChoice)
{
    // Clear is tested under the arrow style, so the emptied arrow fields must still show.
    press("按钮_左右箭头样式");
    click(checkBox("选择框1_渐变"));
    click(checkBox("选择框1_天猫店铺"));
    click(find("单选框_控制柄3"));
    press("按钮_清空数据");

    for (EditBox* edit : window.findChildren<EditBox*>()) {
        const bool kept = edit->objectName() == u("编辑框_模块间隙") || edit->objectName() == u("编辑框_间隔");
        // Every edit box is emptied except gap and interval, which clearing keeps.
        EXPECT_EQ(edit->text().isEmpty(), !kept) << edit->objectName().toStdString();
    }
    EXPECT_THAT(visibleMarkers(), ElementsAre("arrows"));
    EXPECT_FALSE(field("编辑框_左箭头")->isHidden()) << "the emptied arrow boxes stay visible";
    EXPECT_TRUE(checkBox("选择框1_渐变")->isChecked());
    EXPECT_TRUE(checkBox("选择框1_天猫店铺")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("单选框_控制柄3")->isChecked());
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour));
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图1")), bannerColour));
    EXPECT_EQ(box("图片框_缩略图2")->picture(), defaultPicture2());
    EXPECT_EQ(box("图片框_缩略图3")->picture(), defaultPicture3());
    // With its address emptied, the left arrow preview shows no picture.
    EXPECT_TRUE(box("图片框_左箭头")->picture().isNull());

    const auto once = snapshot(&window);
    press("按钮_清空数据");
    EXPECT_EQ(snapshot(&window), once) << "clearing twice equals clearing once";

    // After filling height and slide 1 the arrow layer carries two empty image addresses.
    field("编辑框_高度")->write("500");
    field("编辑框1_图片1")->write("http://img.test/1.jpg");
    field("编辑框1_链接1")->write("#");
    press("按钮_生成代码");
    // Both arrow addresses were emptied, so the arrow code holds two img tags with empty sources.
    EXPECT_EQ(desktop.clipboard.count(u("<img src=\"\" />")), 2);
}

TEST_F(MainWindowTest, ARejectedFirstImageRunsItsStepsTwiceToTheSameEnd)
{
    jobs.requests.clear();
    // An address without a scheme is refused with one message, and the field is emptied.
    field("编辑框1_图片1")->write("www.img.test/a.jpg");
    jobs.settle();
    EXPECT_EQ(desktop.messages.size(), 1u);
    // The emptying write runs the whole handling on the empty field, then the first run ends it
    // again: each asks for the banner in both boxes.
    EXPECT_EQ(jobs.downloads(), (QStringList{addresses.toolBanner, addresses.toolBanner}));
    EXPECT_EQ(field("编辑框1_图片1")->text(), "");
    EXPECT_EQ(field("编辑框_高度")->text(), "500") << "no picture, no size: the size fields keep theirs";
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "1920");
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour));
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图1")), bannerColour));
}

TEST(EditBox, ChangeHandlingRunsOnceForEveryWriteAndEveryKeystroke)
{
    EditBox box;
    QSignalSpy changes(&box, &EditBox::changed);
    // setText emits no change; only write and typing do.
    box.setText("start-up text");
    EXPECT_EQ(changes.count(), 0);
    box.write("http://a");
    EXPECT_EQ(changes.count(), 1);
    box.write("http://a");
    EXPECT_EQ(changes.count(), 2) << "an unchanged text is a change as well";
    // After each write the cursor goes to 0, so a long address shows from its start.
    EXPECT_EQ(box.cursorPosition(), 0) << "a written address shows from its start";
    // The cursor moves to the end, and each of the two typed characters is a change, bringing the
    // count from 2 to 4.
    box.end(false);
    QTest::keyClicks(&box, "bc");
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(box.text(), "http://abc");
    // The revision equals the change count: two writes and two keystrokes.
    EXPECT_EQ(box.revision(), 4u);

    // The handler sees the new text in place and may write again from inside.
    std::vector<QString> seen;
    // The handler empties the field from inside when it sees "bad". seen gets "bad" and then "",
    // so the nested write runs the handler again at once.
    QObject::connect(&box, &EditBox::changed, [&] {
        seen.push_back(box.text());
        if (box.text() == "bad")
            box.write(QString());
    });
    box.write("bad");
    EXPECT_EQ(seen, (std::vector<QString>{"bad", ""}));
}

} // namespace
