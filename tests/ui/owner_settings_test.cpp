// The owner's settings: what each one does off and on, the offer to accept https addresses, the
// settings window, and settings that outlive the window.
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
const QString offer = u("淘宝图片空间现在给出的是 https 地址。要开启“接受 https 地址”吗？（可在右键菜单“设置”里随时更改）");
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

OwnerChoices only(bool OwnerChoices::*choice)
{
    OwnerChoices choices;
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

// addresses/acceptHttps. Off: an https address is refused in every kind of address field as
// before (the offer that follows is answered 取消 here). On: it is kept and its picture loads, a
// "//" address gets "https:" in front in the field, and the blanks around a paste go; the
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
                Window w(on ? only(&OwnerChoices::acceptHttps) : OwnerChoices{});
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
        Window w(on ? only(&OwnerChoices::acceptHttps) : OwnerChoices{});
        w.desktop.nextAnswer = Desktop::Answer::Cancel;
        w.field("编辑框1_图片1")->write(taobaoPicture);
        w.jobs.settle();
        EXPECT_EQ(w.field("编辑框_海报宽度")->text(), on ? u("750") : u("0"));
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

// generate/checkInputs. Off: letters in the height and a first picture that did not load give
// code with "5OOpx" and "0px" and the success box. On: Generate refuses with a message naming the
// field, puts the focus into it with its text selected, and writes nothing; the standard checks
// still come first.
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
         u("亲，海报高度不是数字：5OO"), "编辑框_高度", "height:5OOpx"},
        {"a first picture that did not load",
         [](Window& w) {
             w.field("编辑框1_图片1")->write(u("http://img.test/missing.jpg"));
             w.jobs.settle();
         },
         u("亲，第一张图片没有加载成功，海报尺寸读不到，请检查图片1地址！"), "编辑框1_图片1", "width:0px; height:0px"},
        {"no number in the gap", [](Window& w) { w.field("编辑框_模块间隙")->write(u("1O")); },
         u("亲，模块间隙不是数字：1O"), "编辑框_模块间隙", "<div style=\"height:"},
        {"a width of 0", [](Window& w) { w.field("编辑框_海报宽度")->write(u("0")); },
         u("亲，海报宽度不能为 0 哦！"), "编辑框_海报宽度", "width:0px;"},
    };
    for (const auto& row : rows) {
        for (const bool on : {false, true}) {
            Window w(on ? only(&OwnerChoices::checkInputs) : OwnerChoices{});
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
    w.desktop.messages.clear();
    w.field("编辑框_高度")->write(u("５００"));
    w.field("编辑框_海报宽度")->write(u("１９２０"));
    w.press("按钮_生成代码");
    EXPECT_EQ(w.messageTexts(), QStringList{fromUtf8(messages::handleCarouselDone)});
    EXPECT_EQ(w.field("编辑框_高度")->text(), u("500"));
    EXPECT_EQ(w.field("编辑框_海报宽度")->text(), u("1920"));
    EXPECT_THAT(w.desktop.clipboard.toStdString(), HasSubstr("width:1920px; height:500px;"));
}

// arrows/keepOwn. Off: the arrow style puts the sample arrows over the owner's own. On: only an
// empty arrow field gets its sample.
TEST(OwnerSettingsTable, KeepOwnArrows)
{
    const QString mine = u("http://img.test/my-left.gif");
    for (const bool on : {false, true}) {
        Window w(on ? only(&OwnerChoices::keepOwnArrows) : OwnerChoices{});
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
        Window w(on ? only(&OwnerChoices::improvedCode) : OwnerChoices{});
        w.press("按钮_左右箭头样式");
        click(control(&w.window(), "选择框1_无轮播"));
        w.press("按钮_生成代码");
        const CarouselRequest request = w.window().generateCommand().readCarouselRequest();
        LayoutValues layout;
        computeLayoutValues(request, layout);
        RandomToken token([] { return tick; });
        EXPECT_EQ(toGbk(w.desktop.clipboard), generateArrowCarousel(request, layout, token(), {.improved = on})) << on;
        EXPECT_EQ(w.desktop.clipboard.contains(u("'triggerType':'mouse'")), on);
        EXPECT_EQ(w.desktop.clipboard.count(u("display:none;")), on ? 2 : 0) << "slides 2 and 3 start hidden";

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
        Window w(OwnerChoices{}, file);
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

// One check box with a line of explanation under it for each setting, then 确定 (the default
// button) and 取消, in the tab order they are read; the window is as wide as its longest line.
TEST(SettingsWindow, EveryBoxWithItsExplanationAndTheButtons)
{
    QTemporaryDir folder;
    const std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(folder.filePath(u("pelmora.conf")));
    QWidget owner;
    SettingsWindow window(&owner, *settings);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), u("设置"));
    const std::pair<const char*, const char*> boxes[] = {
        {"选择框_接受https", "接受 https 地址（淘宝图片空间的地址）"},
        {"选择框_检查输入", "生成前检查尺寸和图片"},
        {"选择框_保留箭头", "保留自己填写的箭头地址"},
        {"选择框_改进代码", "改进生成的代码"},
        {"选择框_恢复内容", "启动时恢复上次的内容"},
    };
    QWidget* previous = nullptr;
    int lastBottom = 0;
    for (const auto& [name, text] : boxes) {
        auto* box = control<QCheckBox>(&window, name);
        auto* explanation = control<QLabel>(&window, (QByteArray("标签_") + (QByteArray(name).mid(QByteArray("选择框_").size()))).constData());
        ASSERT_TRUE(box && explanation);
        EXPECT_EQ(box->text(), u(text));
        EXPECT_FALSE(box->isChecked());
        EXPECT_GT(explanation->text().size(), 10) << name;
        EXPECT_FALSE(explanation->text().contains('\n')) << name << ": one line";
        EXPECT_GT(box->y(), lastBottom) << name;
        EXPECT_GE(explanation->y(), box->geometry().bottom()) << name << ": the explanation is under its box";
        EXPECT_LE(explanation->geometry().right(), window.width()) << name << ": the line is not cut off";
        EXPECT_GE(explanation->width(), explanation->sizeHint().width()) << name;
        lastBottom = explanation->geometry().bottom();
        if (previous != nullptr) {
            EXPECT_EQ(nextToFocus(previous), box) << name;
        }
        previous = box;
    }
    auto* ok = control<QPushButton>(&window, "按钮_确定");
    auto* cancel = control<QPushButton>(&window, "按钮_取消");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), u("确定"));
    EXPECT_EQ(cancel->text(), u("取消"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_GT(ok->y(), lastBottom);
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(nextToFocus(previous), ok);
    EXPECT_EQ(nextToFocus(ok), cancel);
}

// Ctrl+Z in a field, then what it shows.
QString undone(EditBox* field)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    return field->text();
}

// The offer after a refused https address: 确定 turns the setting on, saves it, and puts the
// address back, so its picture loads; Ctrl+Z then takes back the paste, its refusal and the
// address put back at once, and nothing before them. It is asked once while the program runs.
TEST(HttpsOffer, OkAcceptsHttpsAndPutsTheAddressBack)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u("pelmora.conf"));
    Window w(OwnerChoices{}, file);
    EditBox* image = w.field("编辑框1_图片1");
    const QString sample = image->text();
    const QString before = u("http://img.test/before.jpg");
    image->write(before); // a step of the field's history before the paste
    w.jobs.settle();
    w.desktop.nextAnswer = Desktop::Answer::Ok;
    paste(image, u(" ") + taobaoPicture);
    w.jobs.settle();
    EXPECT_EQ(w.messageTexts(), (QStringList{refusedImage, offer}));
    ASSERT_EQ(w.desktop.messages.size(), 2u);
    EXPECT_EQ(w.desktop.messages[1].buttons, Desktop::Buttons::OkCancel);
    EXPECT_EQ(w.desktop.messages[1].title, u("信息："));
    EXPECT_EQ(image->text(), taobaoPicture);
    EXPECT_TRUE(w.settings().choices().acceptHttps);
    EXPECT_EQ(storedChoices(file), only(&OwnerChoices::acceptHttps)) << "saved at once";
    EXPECT_EQ(w.field("编辑框_海报宽度")->text(), u("750")) << "the picture has loaded";
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&w.window(), "图片框1")), posterColour));
    EXPECT_EQ(w.jobs.downloads().count(taobaoPicture), 1) << "fetched once";

    EXPECT_EQ(undone(image), before) << "one Ctrl+Z takes back the paste";
    EXPECT_EQ(undone(image), sample) << "the next one the step before";
    EXPECT_EQ(w.desktop.messages.size(), 2u);

    // Turned off again in this run, a refusal brings no second offer.
    w.settings().setChoices({});
    w.desktop.messages.clear();
    w.field("编辑框1_链接2")->write(taobaoPicture);
    EXPECT_EQ(w.messageTexts(), QStringList{refusedLink});
}

// 取消 leaves the setting off and the field empty, and the offer is not asked again; it is made
// only for an https address (with blanks around it, or as "//"), not for other refused ones.
TEST(HttpsOffer, CancelLeavesItOffAndIsNotAskedAgain)
{
    for (const QString& refused : {u("www.img.test/a.jpg"), u("ftp://img.test/a.jpg"), u("HTTPS://img.test/a.jpg")}) {
        Window w(OwnerChoices{});
        w.field("编辑框1_图片2")->write(refused);
        EXPECT_EQ(w.messageTexts(), QStringList{refusedImage}) << refused.toStdString();
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(u("pelmora.conf"));
    Window w(OwnerChoices{}, file);
    w.desktop.nextAnswer = Desktop::Answer::Cancel;
    w.field("编辑框_左箭头")->write(u("\u3000") + shortPicture);
    EXPECT_EQ(w.messageTexts(), (QStringList{refusedImage, offer}));
    EXPECT_EQ(w.field("编辑框_左箭头")->text(), QString());
    EXPECT_FALSE(w.settings().choices().acceptHttps);
    EXPECT_EQ(storedChoices(file), OwnerChoices{});
    w.desktop.messages.clear();
    w.field("编辑框1_图片3")->write(taobaoPicture);
    w.field("编辑框1_链接1")->write(taobaoPicture);
    EXPECT_EQ(w.messageTexts(), (QStringList{refusedImage, refusedLink}));
}

// A link refused for its https address is kept, and 确定 on the offer leaves it as it is: one
// Ctrl+Z takes back the paste alone.
TEST(HttpsOffer, OkOnARefusedLinkLeavesOneStepToUndo)
{
    Window w(OwnerChoices{});
    EditBox* link = w.field("编辑框1_链接2");
    const QString sample = link->text();
    link->write(u("http://shop.test/before"));
    paste(link, taobaoPicture);
    EXPECT_EQ(w.messageTexts(), (QStringList{refusedLink, offer}));
    EXPECT_EQ(link->text(), taobaoPicture);
    EXPECT_TRUE(w.settings().choices().acceptHttps);
    EXPECT_EQ(undone(link), u("http://shop.test/before"));
    EXPECT_EQ(undone(link), sample);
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
        Window first(OwnerChoices{}, file);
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
    EXPECT_EQ(second.settings().choices(), (OwnerChoices{.acceptHttps = true, .improvedCode = true}));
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
