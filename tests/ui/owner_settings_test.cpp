// The owner's settings: what a new owner gets, what each one does off and on, the settings
// window, and settings that outlive the window.
#include "core/carousel_generators.h"
#include "core/messages.h"
#include "tests/support/preview_page_reading.h"
#include "tests/ui/modal_window.h"
#include "tests/ui/window_test_support.h"
#include "ui/background_window.h"
#include "ui/generate_command.h"
#include "ui/main_window.h"
#include "ui/owner_settings.h"
#include "ui/picture_loader.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"
#include "ui/settings_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const QString taobaoPicture = u("https://img.alicdn.com/imgextra/i1/2200000000/O1CN01abcd_!!2200000000.jpg");
const QString shortPicture = u("//gdp.alicdn.com/imgextra/i2/x.jpg");
const QString refusedImage = u("准确链接地址应该以：http:// 开头，请重新填写！");
const QString refusedLink = u("准确链接地址应该以：http:// 开头的哦！\r\n如果不想加链接请输入#号");
const QColor posterColour(20, 140, 90);
constexpr std::uint32_t tick = 100000;

// What a settings file holds, read afresh: from a copy that no settings object has seen yet.
OwnerChoices storedChoices(const QString& file)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(u("copy.conf"));
    EXPECT_TRUE(QFile::copy(file, copy));
    return OwnerSettings::inFile(copy)->choices();
}

// A started main window with settings of its own, in a file of a temporary folder that is also
// its cache folder (or in the file given, as it stands there); the pictures the test serves arrive
// through recording jobs.
class Window {
public:
    explicit Window(std::optional<OwnerChoices> choices, const QString& settingsFile = {})
        : settings_(OwnerSettings::inFile(settingsFile.isEmpty() ? folder_.filePath(u("pelmora.conf")) : settingsFile))
    {
        if (choices)
            settings_->setChoices(*choices);
        const WindowAddresses addresses = WindowAddresses::standard();
        jobs.served.insert(addresses.sampleLeftArrow, solidPicture(Qt::green, {40, 40}));
        jobs.served.insert(addresses.sampleRightArrow, solidPicture(Qt::blue, {40, 40}));
        for (const QString& address : {taobaoPicture, u("https:") + shortPicture})
            jobs.served.insert(address, solidPicture(posterColour, {750, 300}));
        window_ = std::make_unique<MainWindow>(MainWindowServices{.desktop = desktop,
                                                                  .jobs = jobs,
                                                                  .ticks = [] { return tick; },
                                                                  .addresses = addresses,
                                                                  .cacheDirectory = folder_.path(),
                                                                  .startUpSkin = {},
                                                                  .settings = settings_.get(),
                                                                  .dataDirectory = folder_.path()});
        window_->runStartUp();
        window_->show();
        jobs.settle();
        desktop.messages.clear();
    }

    MainWindow& window() { return *window_; }
    OwnerSettings& settings() { return *settings_; }
    EditBox* field(const char* name) { return control<EditBox>(window_.get(), name); }
    void press(const char* name)
    {
        click(control(window_.get(), name));
        jobs.settle();
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordingDesktop::Message& message : desktop.messages)
            texts.append(message.text);
        return texts;
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;

private:
    QTemporaryDir folder_;
    std::unique_ptr<OwnerSettings> settings_;
    std::unique_ptr<MainWindow> window_;
};

// The 2013 program's behaviour with one setting on.
OwnerChoices only(bool OwnerChoices::*choice)
{
    OwnerChoices choices = classicChoices();
    choices.*choice = true;
    return choices;
}

// A click on a check box's mark, as the user makes it (the box may be wider than its text).
void mark(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

// The user pasting a text over the whole field, with the keyboard.
void paste(EditBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A new owner, with no settings file: pasted https addresses load their previews and fill the
// size, Generate writes the improved code, letters in a size are refused naming them, and the
// arrow style keeps the owner's arrows.
TEST(NewOwner, GetsWorkingCodeAndKeepsWhatTheyTyped)
{
    QTemporaryDir folder;
    Window w(std::nullopt, folder.filePath(u("pelmora.conf")));
    EXPECT_EQ(w.settings().choices(), recommendedChoices());
    for (const char* name : {"编辑框1_图片1", "编辑框1_图片2", "编辑框1_图片3"})
        paste(w.field(name), taobaoPicture);
    w.jobs.settle();
    EXPECT_TRUE(w.desktop.messages.empty()) << w.messageTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(w.field("编辑框_海报宽度")->text(), u("750"));
    EXPECT_EQ(w.field("编辑框_高度")->text(), u("300"));
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&w.window(), "图片框1")), posterColour));

    w.field("编辑框_左箭头")->write(u("http://img.test/my-left.gif"));
    w.press("按钮_左右箭头样式");
    EXPECT_EQ(w.field("编辑框_左箭头")->text(), u("http://img.test/my-left.gif"));
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{fromUtf8(messages::arrowCarouselDone)});
    const CarouselRequest request = w.window().generateCommand().readCarouselRequest();
    LayoutValues layout;
    computeLayoutValues(request, layout);
    EXPECT_EQ(toGbk(w.desktop.clipboard), generateArrowCarousel(request, layout, RandomToken([] { return tick; })(), {.improved = true}));
    EXPECT_TRUE(w.desktop.clipboard.contains(taobaoPicture));

    w.desktop.messages.clear();
    w.field("编辑框_高度")->write(u("5OO"));
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{u("亲，海报高度不是数字：「5OO」\n第2、3个字符是字母 O，不是数字 0。")});
}

// addresses/acceptHttps. Off: an https address is refused in every kind of address field as
// the 2013 program refused it, and nothing more is asked. On: it is kept and its picture loads,
// a "//" address gets "https:" in front in the field, and the blanks around a paste go; the
// fixed-background window follows the setting.
TEST(OwnerSettingsTable, AcceptHttps)
{
    const struct {
        const char* field;
        QString refusal;
        bool emptied;  // a refused link is kept
        bool previewed; // the field's picture is shown in the preview area
    } fields[] = {
        {"编辑框1_图片1", refusedImage, true, true},
        {"编辑框1_图片5", refusedImage, true, false},
        {"编辑框_左箭头", refusedImage, true, true},
        {"编辑框1_链接2", refusedLink, false, false},
    };
    for (const bool on : {false, true}) {
        for (const auto& row : fields) {
            for (const QString& typed : {taobaoPicture, shortPicture, u(" \t") + taobaoPicture + u("\u3000\r\n")}) {
                Window w(on ? only(&OwnerChoices::acceptHttps) : classicChoices());
                w.desktop.nextAnswer = Desktop::Answer::Cancel;
                w.field(row.field)->write(typed);
                w.jobs.settle();
                const std::string where = std::string(row.field) + (on ? " on: " : " off: ") + typed.toStdString();
                if (on) {
                    const QString kept = typed == shortPicture ? u("https:") + shortPicture : taobaoPicture;
                    EXPECT_EQ(w.field(row.field)->text(), kept) << where;
                    EXPECT_TRUE(w.desktop.messages.empty()) << where;
                    EXPECT_EQ(w.jobs.downloads().contains(kept), row.previewed) << where << ": its picture is fetched";
                } else {
                    EXPECT_EQ(w.field(row.field)->text(), row.emptied ? QString() : typed) << where;
                    ASSERT_FALSE(w.desktop.messages.empty()) << where;
                    EXPECT_EQ(w.desktop.messages[0].text, row.refusal) << where;
                    EXPECT_FALSE(w.jobs.downloads().contains(taobaoPicture)) << where;
                }
            }
        }
        // The first poster's size comes from the https picture.
        Window w(on ? only(&OwnerChoices::acceptHttps) : classicChoices());
        w.desktop.nextAnswer = Desktop::Answer::Cancel;
        w.field("编辑框1_图片1")->write(taobaoPicture);
        w.jobs.settle();
        EXPECT_EQ(w.field("编辑框_海报宽度")->text(), on ? u("750") : u("1920")) << "a refused picture leaves the size";
        EXPECT_EQ(nearly(shownColour(control<PictureBox>(&w.window(), "图片框1")), posterColour), on);

        // The fixed-background window, as the menu opens it.
        QStringList rules;
        onModalWindow([&](QWidget* background) {
            control<EditBox>(background, "编辑框_背景图")->write(u("  ") + shortPicture);
            click(control(background, "按钮1"));
            rules.append(control<EditBox>(background, "编辑框_背景图")->text());
            background->close();
        });
        w.window().menu().打开固定背景代码生成器->trigger();
        EXPECT_EQ(rules, QStringList{on ? u("https:") + shortPicture : u("  ") + shortPicture});
        EXPECT_EQ(w.desktop.clipboard.contains(u("url(https://gdp.alicdn.com/")), on);
        ASSERT_FALSE(w.desktop.messages.empty());
        EXPECT_EQ(w.desktop.messages.back().text, on ? fromUtf8(messages::backgroundDone) : fromUtf8(messages::badBackgroundAddress));
    }
}

// With https accepted, an address that is refused all the same is told that https:// would do.
TEST(OwnerSettingsTable, AcceptHttpsRefusesOtherAddressesNamingBoth)
{
    Window w(only(&OwnerChoices::acceptHttps));
    w.field("编辑框1_图片2")->write(u("ftp://img.test/a.jpg"));
    w.field("编辑框1_链接2")->write(u("www.shop.test"));
    EXPECT_EQ(w.messageTexts(), (QStringList{fromUtf8(messages::badImageAddressWithHttps), fromUtf8(messages::badLinkAddressWithHttps)}));
    EXPECT_EQ(w.field("编辑框1_图片2")->text(), QString());
    EXPECT_EQ(w.field("编辑框1_链接2")->text(), u("www.shop.test"));
}

// generate/checkInputs. Off: letters in the height and a width of 0 give code with "5OOpx" and
// "0px" and the success box. On: Generate refuses with a message that names the field and what
// is wrong, puts the focus into it with its text selected, and writes nothing; a half-filled
// slide's message names the slide and the field it lacks.
TEST(OwnerSettingsTable, CheckInputs)
{
    const struct {
        const char* what;
        std::function<void(Window&)> change;
        QString refusal;
        const char* focus;
        const char* offCode; // in the code when the setting is off
    } rows[] = {
        {"letters in the height", [](Window& w) { w.field("编辑框_高度")->write(u("5OO")); },
         u("亲，海报高度不是数字：「5OO」\n第2、3个字符是字母 O，不是数字 0。"), "编辑框_高度", "height:5OOpx"},
        {"no number in the gap", [](Window& w) { w.field("编辑框_模块间隙")->write(u("1O")); },
         u("亲，模块间隙不是数字：「1O」\n第2个字符是字母 O，不是数字 0。"), "编辑框_模块间隙", "<div style=\"height:"},
        {"a width of 0", [](Window& w) { w.field("编辑框_海报宽度")->write(u("0")); },
         u("亲，海报宽度不能为 0 哦！"), "编辑框_海报宽度", "width:0px;"},
    };
    for (const auto& row : rows) {
        for (const bool on : {false, true}) {
            Window w(on ? only(&OwnerChoices::checkInputs) : classicChoices());
            row.change(w);
            w.desktop.messages.clear();
            w.field("编辑框1_链接3")->setFocus();
            w.press("按钮_生成代码");
            const std::string where = std::string(row.what) + (on ? ", on" : ", off");
            ASSERT_EQ(w.desktop.messages.size(), 1u) << where;
            if (on) {
                EXPECT_EQ(w.desktop.messages[0].text, row.refusal) << where;
                EXPECT_EQ(w.desktop.clipboardWrites, 0) << where;
                EditBox* focus = w.field(row.focus);
                EXPECT_EQ(w.window().focusWidget(), focus) << where;
                EXPECT_EQ(focus->selectedText(), focus->text()) << where;
                EXPECT_FALSE(focus->text().isEmpty()) << where;
            } else {
                EXPECT_EQ(w.desktop.messages[0].text, fromUtf8(messages::handleCarouselDone)) << where;
                EXPECT_THAT(w.desktop.clipboard.toStdString(), HasSubstr(row.offCode)) << where;
            }
        }
    }

    // On: the standard refusal comes first, and full-width digits go into the field and the code
    // as ASCII ones.
    Window w(only(&OwnerChoices::checkInputs));
    w.field("编辑框_高度")->write(QString());
    w.field("编辑框_海报宽度")->write(u("abc"));
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{fromUtf8(messages::missingPosterHeight)});
    EXPECT_EQ(w.window().focusWidget(), w.field("编辑框_高度"));
    w.desktop.messages.clear();
    w.field("编辑框_高度")->write(u("５００"));
    w.field("编辑框_海报宽度")->write(u("１９２０"));
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{fromUtf8(messages::handleCarouselDone)});
    EXPECT_EQ(w.field("编辑框_高度")->text(), u("500"));
    EXPECT_EQ(w.field("编辑框_海报宽度")->text(), u("1920"));
    EXPECT_THAT(w.desktop.clipboard.toStdString(), HasSubstr("width:1920px; height:500px;"));

    // A half-filled slide: the standard message and, under it, the slide and what it lacks; the
    // empty field gets the focus. Off, the standard message alone.
    for (const bool on : {false, true}) {
        Window half(on ? only(&OwnerChoices::checkInputs) : classicChoices());
        half.field("编辑框1_链接4")->write(u("http://shop.test/4"));
        half.press("按钮_生成代码");
        EXPECT_EQ(half.messageTexts(),
                  QStringList{on ? u("亲，你好像信息没写全哦！或者写错了！\n第4组：有链接，没有图片地址")
                                 : fromUtf8(messages::halfFilledSlide)}) << on;
        if (on)
            EXPECT_EQ(half.window().focusWidget(), half.field("编辑框1_图片4"));
    }
}

// A first picture that did not load is no refusal (an owner may be offline): Generate asks once
// for that address whether to go on with the sizes in the fields, which the failed picture left
// as they were. 取消 writes nothing and puts the focus into the field; 确定 writes the code, and
// the next Generate asks no more.
TEST(OwnerSettingsTable, CheckInputsAsksAboutAFirstPictureThatDidNotLoad)
{
    Window w(only(&OwnerChoices::checkInputs));
    w.field("编辑框_海报宽度")->write(u("1200"));
    w.field("编辑框_高度")->write(u("400"));
    w.field("编辑框1_图片1")->write(u("http://img.test/missing.jpg"));
    w.jobs.settle();
    EXPECT_EQ(w.field("编辑框_海报宽度")->text(), u("1200"));
    EXPECT_EQ(w.field("编辑框_高度")->text(), u("400"));
    const QString question = u("图片1没有加载成功，海报尺寸读不到。\n要用尺寸框里的尺寸（宽 1200，高 400）继续生成吗？");

    w.desktop.nextAnswer = Desktop::Answer::Cancel;
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{question});
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].buttons, Desktop::Buttons::OkCancel);
    EXPECT_EQ(w.desktop.clipboardWrites, 0);
    EXPECT_EQ(w.window().focusWidget(), w.field("编辑框1_图片1"));

    w.desktop.messages.clear();
    w.desktop.nextAnswer = Desktop::Answer::Ok;
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), (QStringList{question, fromUtf8(messages::handleCarouselDone)}));
    EXPECT_THAT(w.desktop.clipboard.toStdString(), HasSubstr("width:1200px; height:400px;"));
    w.desktop.messages.clear();
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{fromUtf8(messages::handleCarouselDone)}) << "asked once for the address";

    // A picture still on its way is asked about in its own words; the start-up samples are not.
    Window fresh(only(&OwnerChoices::checkInputs));
    fresh.press("按钮_生成代码");
    EXPECT_EQ(fresh.messageTexts(), QStringList{fromUtf8(messages::handleCarouselDone)});
    fresh.desktop.messages.clear();
    fresh.jobs.holdAnswers = true;
    fresh.field("编辑框1_图片1")->write(u("http://img.test/slow.jpg"));
    fresh.desktop.nextAnswer = Desktop::Answer::Cancel;
    click(control(&fresh.window(), "按钮_生成代码"));
    EXPECT_EQ(fresh.messageTexts(),
              QStringList{u("图片1还在加载，海报尺寸还没有读到。\n要用尺寸框里的尺寸（宽 1920，高 500）继续生成吗？")});
}

// arrows/keepOwn. Off: the arrow style puts the sample arrows over the owner's own. On: only an
// empty arrow field gets its sample.
TEST(OwnerSettingsTable, KeepOwnArrows)
{
    const QString mine = u("http://img.test/my-left.gif");
    for (const bool on : {false, true}) {
        Window w(on ? only(&OwnerChoices::keepOwnArrows) : classicChoices());
        w.field("编辑框_左箭头")->write(mine);
        w.field("编辑框_右箭头")->write(QString());
        w.press("按钮_左右箭头样式");
        // Off, the sample replaces the owner's arrow while its load is still under way: the
        // sample's load starts at the field's next turn.
        ASSERT_TRUE(waitUntil([&] { return w.window().pictureLoader().pendingCount() == 0; }, 20000)) << on;
        const WindowAddresses addresses = WindowAddresses::standard();
        EXPECT_EQ(w.field("编辑框_左箭头")->text(), on ? mine : addresses.sampleLeftArrow) << on;
        EXPECT_EQ(w.field("编辑框_右箭头")->text(), addresses.sampleRightArrow) << on;
        EXPECT_TRUE(w.jobs.downloads().contains(on ? mine : addresses.sampleLeftArrow)) << "its preview is shown: " << on;
        EXPECT_TRUE(w.desktop.messages.empty());
    }
}

// code/improved. Off: Generate and the preview write the standard code. On: the code of the
// improved options, and the preview's top bar says the arrows come on hover.
TEST(OwnerSettingsTable, ImprovedCode)
{
    for (const bool on : {false, true}) {
        Window w(on ? only(&OwnerChoices::improvedCode) : classicChoices());
        w.press("按钮_左右箭头样式");
        click(control(&w.window(), "选择框1_无轮播"));
        w.press("按钮_生成代码");
        const CarouselRequest request = w.window().generateCommand().readCarouselRequest();
        LayoutValues layout;
        computeLayoutValues(request, layout);
        RandomToken token([] { return tick; });
        EXPECT_EQ(toGbk(w.desktop.clipboard), generateArrowCarousel(request, layout, token(), {.improved = on})) << on;
        EXPECT_EQ(w.desktop.clipboard.contains(u("'triggerType':'mouse'")), on);
        EXPECT_EQ(w.desktop.clipboard.count(u("display:none;")), on ? 3 : 0)
            << "slides 2 and 3 start hidden, and so does the widget's empty navigation";

        w.window().menu().预览轮播效果->trigger();
        QFile page(w.window().pictureLoader().cacheFilePath(u("carousel-preview.html")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const std::string text = page.readAll().toStdString();
        const std::optional<PreviewPageContent> content = readPreviewPage(text);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->code, gbkToUtf8(generateArrowCarousel(request, layout, RandomToken([] { return tick; })(), {.improved = on})))
            << "the preview shows what Generate writes";
        EXPECT_EQ(text.find("鼠标移到海报上，左右箭头即出现") != std::string::npos, on);
        EXPECT_EQ(text.find("在海报上点一下，左右箭头即出现") != std::string::npos, !on);

        // 导出代码 writes the code Generate wrote, improved or not.
        QTemporaryDir exportFolder;
        w.desktop.nextFileNames = {exportFolder.filePath(u("code.html"))};
        w.window().menu().导出代码->trigger();
        QFile exported(exportFolder.filePath(u("code.html")));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(exported.readAll()).contains(u("'triggerType':'mouse'")), on);
    }
}

// The settings window as a user meets it: opened from the menu 程序 over the main window, its
// boxes as the settings stand; 确定 writes what is checked into the settings file at once, 取消
// and Esc leave it as it was. Each box sets its own key alone (startup/restoreLast's row of the
// table: the box sets and saves its key).
TEST(SettingsWindow, EachBoxSetsAndSavesItsKeyOn确定Only)
{
    const struct {
        const char* box;
        const char* key;
        bool OwnerChoices::*choice;
    } boxes[] = {
        {"选择框_接受https", "addresses/acceptHttps", &OwnerChoices::acceptHttps},
        {"选择框_检查输入", "generate/checkInputs", &OwnerChoices::checkInputs},
        {"选择框_保留箭头", "arrows/keepOwn", &OwnerChoices::keepOwnArrows},
        {"选择框_改进代码", "code/improved", &OwnerChoices::improvedCode},
        {"选择框_恢复内容", "startup/restoreLast", &OwnerChoices::restoreLast},
    };
    for (const auto& row : boxes) {
        QTemporaryDir folder;
        const QString file = folder.filePath(u("pelmora.conf"));
        Window w(classicChoices(), file);
        // What the file says, read afresh: a copy that no settings object has seen yet.
        const auto stored = [&](const char* key) {
            const QString copy = folder.filePath(u("copy.conf"));
            QFile::remove(copy);
            QFile::copy(file, copy);
            return QSettings(copy, QSettings::IniFormat).value(QLatin1String(key)).toString();
        };
        for (const auto& [button, kept] : {std::pair{"按钮_取消", false}, std::pair{"Esc", false}, std::pair{"按钮_确定", true}}) {
            onModalWindow([&, button = std::string(button)](QWidget* settings) {
                EXPECT_EQ(settings->windowTitle(), u("设置"));
                EXPECT_EQ(settings->parentWidget(), &w.window());
                for (const auto& other : boxes)
                    EXPECT_FALSE(control<QCheckBox>(settings, other.box)->isChecked()) << other.box << " at the opening";
                mark(control<QCheckBox>(settings, row.box));
                if (button == "Esc")
                    QTest::keyClick(settings, Qt::Key_Escape);
                else
                    click(control(settings, button.c_str()));
            });
            w.window().menu().设置->trigger();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << button << " closes the window";
            for (const auto& other : boxes) {
                const bool on = kept && other.box == row.box;
                EXPECT_EQ(w.settings().choices().*other.choice, on) << row.box << ", " << button << ": " << other.key;
                EXPECT_EQ(stored(other.key), on ? u("true") : u("false")) << row.box << ", " << button << ": " << other.key;
            }
        }
        // Opened again, the box shows the setting; 确定 without a change keeps it.
        onModalWindow([&](QWidget* settings) {
            EXPECT_TRUE(control<QCheckBox>(settings, row.box)->isChecked()) << row.box;
            click(control(settings, "按钮_确定"));
        });
        w.window().menu().设置->trigger();
        EXPECT_EQ(w.settings().choices(), only(row.choice));
    }
}

// The control Tab moves on to.
QWidget* nextToFocus(QWidget* from)
{
    QWidget* next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// One check box with a line of explanation under it for each setting, the note on the 2013
// program and its two buttons, then 确定 (the default button) and 取消, in the tab order they are
// read; the window is as wide as its longest line. A new owner's boxes: the four that mend the
// 2013 behaviour checked, the start-up restore not.
TEST(SettingsWindow, EveryBoxWithItsExplanationAndTheButtons)
{
    QTemporaryDir folder;
    const std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(folder.filePath(u("pelmora.conf")));
    QWidget owner;
    SettingsWindow window(&owner, *settings);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), u("设置"));
    const struct {
        const char* name;
        const char* text;
        bool checked;
    } boxes[] = {
        {"选择框_接受https", "接受 https 地址（淘宝图片空间的地址）", true},
        {"选择框_检查输入", "生成前检查尺寸和图片", true},
        {"选择框_保留箭头", "保留自己填写的箭头地址", true},
        {"选择框_改进代码", "改进生成的代码", true},
        {"选择框_恢复内容", "启动时恢复上次的内容", false},
    };
    QWidget* previous = nullptr;
    int lastBottom = 0;
    const auto below = [&](QWidget* widget, const char* name) {
        EXPECT_GT(widget->y(), lastBottom) << name;
        EXPECT_LE(widget->geometry().right(), window.width()) << name << ": not cut off";
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
        lastBottom = widget->geometry().bottom();
    };
    for (const auto& row : boxes) {
        auto* box = control<QCheckBox>(&window, row.name);
        auto* explanation =
            control<QLabel>(&window, (QByteArray("标签_") + (QByteArray(row.name).mid(QByteArray("选择框_").size()))).constData());
        ASSERT_TRUE(box && explanation);
        EXPECT_EQ(box->text(), u(row.text));
        EXPECT_EQ(box->isChecked(), row.checked) << row.name;
        EXPECT_GT(explanation->text().size(), 10) << row.name;
        EXPECT_FALSE(explanation->text().contains('\n')) << row.name << ": one line";
        below(box, row.name);
        below(explanation, row.name);
        if (previous != nullptr) {
            EXPECT_EQ(nextToFocus(previous), box) << row.name;
        }
        previous = box;
    }
    auto* note = control<QLabel>(&window, "标签_2013年版");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), u("前四项都不勾选，生成的代码和软件的行为就和2013年的原版一样。"));
    below(note, "标签_2013年版");
    auto* classic = control<QPushButton>(&window, "按钮_恢复2013年版");
    auto* recommended = control<QPushButton>(&window, "按钮_恢复推荐");
    auto* ok = control<QPushButton>(&window, "按钮_确定");
    auto* cancel = control<QPushButton>(&window, "按钮_取消");
    ASSERT_TRUE(classic && recommended && ok && cancel);
    EXPECT_EQ(classic->text(), u("恢复为2013年版行为"));
    EXPECT_EQ(recommended->text(), u("恢复推荐设置"));
    EXPECT_GT(classic->y(), lastBottom);
    EXPECT_LT(classic->x(), recommended->x());
    EXPECT_EQ(ok->text(), u("确定"));
    EXPECT_EQ(cancel->text(), u("取消"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_GT(ok->y(), classic->geometry().bottom());
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(nextToFocus(previous), classic);
    EXPECT_EQ(nextToFocus(classic), recommended);
    EXPECT_EQ(nextToFocus(recommended), ok);
    EXPECT_EQ(nextToFocus(ok), cancel);
}

// 恢复为2013年版行为 unchecks the four settings that mend the 2013 behaviour and 恢复推荐设置
// checks them; neither touches the start-up restore, and only 确定 keeps what they show.
TEST(SettingsWindow, The2013AndRecommendedButtons)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u("pelmora.conf"));
    OwnerChoices start = recommendedChoices();
    start.restoreLast = true;
    start.keepOwnArrows = false;
    Window w(start, file);
    const auto shown = [](QWidget* settings) {
        OwnerChoices choices;
        for (const OwnerSetting& setting : ownerSettings)
            choices.*setting.member = control<QCheckBox>(settings, std::string(setting.boxName).c_str())->isChecked();
        return choices;
    };
    OwnerChoices classic = classicChoices();
    classic.restoreLast = true;
    OwnerChoices recommended = recommendedChoices();
    recommended.restoreLast = true;
    onModalWindow([&](QWidget* settings) {
        click(control(settings, "按钮_恢复2013年版"));
        EXPECT_EQ(shown(settings), classic);
        click(control(settings, "按钮_恢复推荐"));
        EXPECT_EQ(shown(settings), recommended);
        click(control(settings, "按钮_恢复2013年版"));
        click(control(settings, "按钮_取消"));
    });
    w.window().menu().设置->trigger();
    EXPECT_EQ(w.settings().choices(), start) << "取消 keeps nothing";
    onModalWindow([&](QWidget* settings) {
        click(control(settings, "按钮_恢复2013年版"));
        click(control(settings, "按钮_确定"));
    });
    w.window().menu().设置->trigger();
    EXPECT_EQ(w.settings().choices(), classic);
    EXPECT_EQ(storedChoices(file), classic);
}

// Settings kept by an owner keep the owner's value; a key that is missing or holds no truth value
// takes its default (the four mending settings on, the start-up restore off).
TEST(OwnerSettingsFile, AMissingOrUnreadableKeyTakesItsDefault)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u("pelmora.conf"));
    EXPECT_EQ(OwnerSettings::inFile(file)->choices(), recommendedChoices()) << "no file";
    {
        QSettings kept(file, QSettings::IniFormat);
        kept.setValue(u("addresses/acceptHttps"), false);
        kept.setValue(u("generate/checkInputs"), u("maybe"));
        kept.setValue(u("startup/restoreLast"), true);
    }
    OwnerChoices expected = recommendedChoices();
    expected.acceptHttps = false;
    expected.restoreLast = true;
    EXPECT_EQ(OwnerSettings::inFile(file)->choices(), expected);
}

// Ctrl+Z in a field, then what it shows.
QString undone(EditBox* field)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    return field->text();
}

// With https addresses refused (the owner's choice), a refused https address is refused as the
// 2013 program refused it, and nothing more is asked.
TEST(HttpsAddresses, RefusedWithoutAQuestionWhenTheOwnerTurnedThemOff)
{
    Window w(classicChoices());
    w.desktop.nextAnswer = Desktop::Answer::Ok;
    w.field("编辑框1_图片3")->write(taobaoPicture);
    w.field("编辑框1_链接1")->write(u(" ") + taobaoPicture);
    w.field("编辑框_左箭头")->write(shortPicture);
    EXPECT_EQ(w.messageTexts(), (QStringList{refusedImage, refusedLink, refusedImage}));
    EXPECT_EQ(w.field("编辑框1_图片3")->text(), QString());
    EXPECT_FALSE(w.settings().choices().acceptHttps);
}

// With https accepted, a paste with blanks around it is tidied in the field; one Ctrl+Z brings
// back the text from before the paste, the next one the step before that.
TEST(HttpsAddresses, UndoTakesBackATidiedPasteWhole)
{
    Window w(only(&OwnerChoices::acceptHttps));
    EditBox* link = w.field("编辑框1_链接1");
    const QString sample = link->text();
    link->write(u("http://shop.test/before"));
    paste(link, u("\r\n ") + shortPicture + u("\u3000 "));
    EXPECT_EQ(link->text(), u("https:") + shortPicture);
    EXPECT_EQ(undone(link), u("http://shop.test/before"));
    EXPECT_EQ(undone(link), sample);
    EXPECT_TRUE(w.desktop.messages.empty());
}

// A restart keeps the settings: a window built on the same file has them, as the file holds them.
TEST(OwnerSettingsFile, ARestartKeepsTheSettings)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u("pelmora.conf"));
    {
        Window first(classicChoices(), file);
        onModalWindow([](QWidget* settings) {
            mark(control(settings, "选择框_接受https"));
            mark(control(settings, "选择框_改进代码"));
            click(control(settings, "按钮_确定"));
        });
        first.window().menu().设置->trigger();
    }
    const QString copy = folder.filePath(u("after-restart.conf"));
    ASSERT_TRUE(QFile::copy(file, copy));
    Window second(std::nullopt, copy);
    OwnerChoices expected = classicChoices();
    expected.acceptHttps = expected.improvedCode = true;
    EXPECT_EQ(second.settings().choices(), expected);
    second.field("编辑框1_图片2")->write(taobaoPicture);
    EXPECT_TRUE(second.desktop.messages.empty());
    EXPECT_EQ(second.field("编辑框1_图片2")->text(), taobaoPicture);
    onModalWindow([](QWidget* settings) {
        EXPECT_TRUE(control<QCheckBox>(settings, "选择框_接受https")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(settings, "选择框_检查输入")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(settings, "选择框_改进代码")->isChecked());
        settings->close();
    });
    second.window().menu().设置->trigger();
}

} // namespace
