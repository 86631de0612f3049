// The window's content as the owner's document: one value read from and written into the form,
// the window's own undo history of its whole-window steps, the title's mark of unsaved changes,
// saving into the file in use, the question when closing, opening all or nothing, and the content
// kept for the owner whatever happens at start-up or close.
#include "core/carousel_file.h"
#include "core/messages.h"
#include "tests/support/peak_memory.h"
#include "tests/ui/window_test_support.h"
#include "ui/carousel_files.h"
#include "ui/content_form.h"
#include "ui/generate_command.h"
#include "ui/kept_content.h"
#include "ui/main_window.h"
#include "ui/owner_settings.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"
#include "ui/window_addresses.h"
#include "ui/window_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString plainTitle = u("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）");

// Every input away from the start-up values.
CarouselContent everyInputChanged()
{
    CarouselContent content;
    content.shop = ShopKind::Tmall;
    content.width = "990";
    content.height = "600";
    content.gap = "5";
    content.interval = "4";
    for (int n = 0; n < slideCapacity; ++n) {
        content.images[n] = "http://img.test/海报" + std::to_string(n + 1) + "😀.jpg";
        content.links[n] = "http://shop.test/店" + std::to_string(n + 1) + "?a=\"1\"&b=<b>";
    }
    content.style = CarouselStyle::Thumbnails;
    content.effect = CarouselEffect::Elastic;
    content.handle = 6;
    content.leftArrow = "http://img.test/左.png";
    content.rightArrow = "http://img.test/右.png";
    return content;
}

// A started main window with settings and a data folder of its own, in a temporary folder that
// also takes the test's files.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() { window = start(); }

    // A window on the test's settings, data folder and desktop, not yet started.
    std::unique_ptr<MainWindow> make(Jobs& withJobs)
    {
        return std::make_unique<MainWindow>(MainWindowServices{.desktop = desktop,
                                                               .jobs = withJobs,
                                                               .ticks = [] { return 100000u; },
                                                               .addresses = WindowAddresses::standard(),
                                                               .cacheDirectory = folder.filePath(u("cache")),
                                                               .startUpSkin = {},
                                                               .settings = settings.get(),
                                                               .dataDirectory = folder.filePath(u("data"))});
    }

    std::unique_ptr<MainWindow> start()
    {
        auto started = make(jobs);
        started->runStartUp();
        started->show();
        jobs.settle();
        return started;
    }

    QString path(const char* name) const { return folder.filePath(u(name)); }
    EditBox* field(const char* name) { return control<EditBox>(window.get(), name); }
    ContentForm& form() { return window->contentForm(); }
    const ProgramMenuForm& menu() { return window->menu(); }
    QString keptFile() const { return folder.filePath(u("data/last.pelmora")); }

    void writeFile(const QString& name, const std::string& bytes)
    {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string fileBytes(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    void open(const QString& file)
    {
        desktop.nextFileNames = {file};
        menu().打开方案->trigger();
        jobs.settle();
    }
    // Ctrl+Z or Ctrl+Y, as the owner presses them in the focused control.
    void press(QKeySequence keys)
    {
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(focused, keys);
        jobs.settle();
    }

    QTemporaryDir folder;
    std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(folder.filePath(u("pelmora.conf")));
    RecordingDesktop desktop;
    RecordingJobs jobs;
    std::unique_ptr<MainWindow> window;
};

// The content goes into the form and comes back the same, choices and texts alike; Generate's
// request is made of it.
TEST_F(DocumentTest, TheContentRoundTripsThroughTheForm)
{
    const CarouselContent content = everyInputChanged();
    form().write(content);
    jobs.settle();
    EXPECT_EQ(form().read(), content);
    EXPECT_EQ(window->generateCommand().readCarouselRequest(), carouselRequestOf(content));
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        CarouselContent styled = content;
        styled.style = style;
        styled.effect.reset();
        form().write(styled);
        EXPECT_EQ(form().read(), styled) << static_cast<int>(style);
    }
}

// Each whole-window step is one step of the window's history: one Ctrl+Z takes it back whole, in
// a field with no step of its own left or from the menu, whose items name it; Ctrl+Y and
// Ctrl+Shift+Z take it again. Typing in a field keeps the field's own undo first.
TEST_F(DocumentTest, EachWholeWindowStepIsOneStepToUndoAndRedo)
{
    CarouselContent own = everyInputChanged();
    own.style = CarouselStyle::Handle;
    writeFile(path("saved.pelmora"), carouselFileBytes(own));
    writeFile(keptFile(), carouselFileBytes(own));
    const struct {
        const char* step;
        std::function<void()> take;
    } steps[] = {
        {"清空数据", [&] { click(control(window.get(), "按钮_清空数据")); }},
        {"恢复默认", [&] { click(control(window.get(), "按钮_恢复默认")); }},
        {"打开方案", [&] { open(path("saved.pelmora")); }},
        {"恢复上次的内容", [&] { menu().恢复上次关闭时的内容->trigger(); }},
        {"左右箭头样式", [&] { click(control(window.get(), "按钮_左右箭头样式")); }},
    };
    for (const auto& s : steps) {
        // The owner's own arrows, which the 2013 arrow style writes its samples over.
        OwnerChoices classic = classicChoices();
        settings->setChoices(classic);
        CarouselContent before = everyInputChanged();
        before.leftArrow = "http://img.test/mine.png";
        form().write(before);
        jobs.settle();
        s.take();
        const CarouselContent after = form().read();
        ASSERT_NE(after, before) << s.step;
        EXPECT_EQ(menu().撤销->text(), u("撤销「") + u(s.step) + u("」"));
        EXPECT_TRUE(menu().撤销->isEnabled());

        field("编辑框_间隔")->setFocus();
        press(QKeySequence::Undo);
        EXPECT_EQ(form().read(), before) << s.step << ": one Ctrl+Z takes the whole step back";
        EXPECT_EQ(menu().重做->text(), u("重做「") + u(s.step) + u("」"));
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        EXPECT_EQ(form().read(), after) << s.step << ": Ctrl+Y takes it again";
        menu().撤销->trigger();
        jobs.settle();
        EXPECT_EQ(form().read(), before) << s.step << ": the menu item does the same";
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        EXPECT_EQ(form().read(), after) << s.step;
    }

    // Typed text is the field's own to take back first; then the window's step.
    click(control(window.get(), "按钮_清空数据"));
    const CarouselContent cleared = form().read();
    EditBox* gap = field("编辑框_模块间隙");
    gap->setFocus();
    typeInto(gap, u("7"));
    press(QKeySequence::Undo);
    EXPECT_EQ(form().read(), cleared) << "the typing alone";
    press(QKeySequence::Undo);
    EXPECT_NE(form().read(), cleared) << "then the clearing";
}

// The title marks a content that differs from the file in use (with no file, from the start-up
// content) with "*"; 清空数据 and 恢复默认 end the file in use.
TEST_F(DocumentTest, TheTitleMarksUnsavedChanges)
{
    EXPECT_EQ(window->windowTitle(), plainTitle);
    field("编辑框_间隔")->write(u("9"));
    EXPECT_EQ(window->windowTitle(), plainTitle + u("*"));
    field("编辑框_间隔")->write(u("3"));
    EXPECT_EQ(window->windowTitle(), plainTitle) << "back as it started";

    writeFile(path("双11.pelmora"), carouselFileBytes(everyInputChanged()));
    open(path("双11.pelmora"));
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - 双11.pelmora"));
    click(control(window.get(), "选择框1_淘宝店铺"));
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - 双11.pelmora*"));
    click(control(window.get(), "按钮_清空数据"));
    EXPECT_EQ(window->windowTitle(), plainTitle + u("*")) << "the file is no longer in use";
    EXPECT_EQ(window->carouselFiles().currentFile(), QString());
    click(control(window.get(), "按钮_恢复默认"));
    EXPECT_EQ(window->windowTitle(), plainTitle + u("*")) << "Reset keeps the file's gap and interval";
    field("编辑框_模块间隙")->write(u("0"));
    field("编辑框_间隔")->write(u("3"));
    EXPECT_EQ(window->windowTitle(), plainTitle) << "the start-up content again";
}

// Ctrl+S saves into the file in use without a dialog; with none it asks; 另存为… always asks.
TEST_F(DocumentTest, SaveWritesTheFileInUseAndSaveAsAsks)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    desktop.nextFileNames = {path("a.pelmora")};
    press(QKeySequence::Save);
    ASSERT_EQ(desktop.fileQuestions.size(), 1u) << "no file in use yet";
    EXPECT_EQ(desktop.fileQuestions[0].title, u("保存方案"));
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - a.pelmora"));

    field("编辑框_间隔")->write(u("7"));
    press(QKeySequence::Save);
    EXPECT_EQ(desktop.fileQuestions.size(), 1u) << "no dialog for the file in use";
    EXPECT_EQ(std::get<CarouselContent>(readCarouselFile(fileBytes(path("a.pelmora")))).interval, "7");
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - a.pelmora"));

    desktop.nextFileNames = {path("b.pelmora")};
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_EQ(desktop.fileQuestions.size(), 2u);
    EXPECT_EQ(desktop.fileQuestions[1].title, u("另存为"));
    EXPECT_EQ(desktop.fileQuestions[1].place, path("a.pelmora"));
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - b.pelmora"));
}

// Closing with changes not saved into the file in use asks 保存 / 不保存 / 取消: 保存 writes them and
// closes, 不保存 closes and leaves the file, 取消 keeps the window open. Without a file in use, or
// without changes, nothing is asked.
TEST_F(DocumentTest, ClosingWithUnsavedChangesAsks)
{
    EXPECT_TRUE(window->close()) << "nothing in use: nothing to ask";
    EXPECT_TRUE(desktop.choices.empty());

    for (const int answer : {2, 1, 0, -1}) {
        writeFile(path("a.pelmora"), carouselFileBytes(everyInputChanged()));
        window = start();
        open(path("a.pelmora"));
        field("编辑框_间隔")->write(u("8"));
        desktop.choices.clear();
        desktop.nextChoices = {answer};
        const bool closed = window->close();
        ASSERT_EQ(desktop.choices.size(), 1u) << answer;
        EXPECT_EQ(desktop.choices[0].text, u("“a.pelmora”有修改还没有保存。要保存吗？"));
        EXPECT_EQ(desktop.choices[0].buttons, (QStringList{u("保存"), u("不保存"), u("取消")}));
        EXPECT_EQ(closed, answer == 0 || answer == 1) << answer;
        EXPECT_EQ(window->isVisible(), !closed);
        const std::string interval = std::get<CarouselContent>(readCarouselFile(fileBytes(path("a.pelmora")))).interval;
        EXPECT_EQ(interval, answer == 0 ? "8" : "4") << answer;
    }
}

// A file whose addresses the fields would refuse under the current settings opens only as a whole:
// one box lists every one of them (and the links the checks warn about), nothing is emptied field
// by field, and 取消 leaves the window as it was. Accepted, the window holds the file's own values,
// so a save writes back what the file held.
TEST_F(DocumentTest, OpeningIsAllOrNothingInOneBox)
{
    settings->setChoices(classicChoices()); // https addresses refused
    CarouselContent content = everyInputChanged();
    for (int n = 0; n < slideCapacity; ++n) {
        content.images[n] = "https://img.alicdn.com/" + std::to_string(n) + ".jpg";
        content.links[n] = "https://shop.test/" + std::to_string(n);
    }
    content.leftArrow = "https://img.alicdn.com/l.png";
    content.rightArrow = "https://img.alicdn.com/r.png";
    const std::string bytes = carouselFileBytes(content);
    writeFile(path("https.pelmora"), bytes);

    const CarouselContent before = form().read();
    desktop.nextChoices = {1};
    open(path("https.pelmora"));
    EXPECT_TRUE(desktop.messages.empty()) << "no box per field";
    ASSERT_EQ(desktop.choices.size(), 1u);
    EXPECT_EQ(desktop.choices[0].buttons, (QStringList{u("打开并接受这些地址"), u("取消")}));
    EXPECT_EQ(desktop.choices[0].text.count(u("https 地址：“接受 https 地址”没有开启")), 8) << "six pictures, two arrows";
    EXPECT_TRUE(desktop.choices[0].text.contains(u("链接6地址：https://shop.test/5")));
    EXPECT_EQ(form().read(), before);
    EXPECT_EQ(window->windowTitle(), plainTitle);

    desktop.nextChoices = {0};
    open(path("https.pelmora"));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(form().read(), content) << "the file's own values, none emptied";
    EXPECT_EQ(window->windowTitle(), u("Pelmora网店装修软件 - https.pelmora"));
    window->menu().保存方案->trigger();
    EXPECT_EQ(fileBytes(path("https.pelmora")), bytes) << "a save writes back what the file held";

    // Links the checks only warn about: the file opens, and one box lists them afterwards.
    CarouselContent linked = everyInputChanged();
    linked.links[2] = "www.shop.test";
    linked.links[4] = "shop";
    writeFile(path("links.pelmora"), carouselFileBytes(linked));
    desktop.choices.clear();
    open(path("links.pelmora"));
    EXPECT_TRUE(desktop.choices.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains(u("链接3地址：www.shop.test")));
    EXPECT_TRUE(desktop.messages[0].text.contains(u("链接5地址：shop")));
    EXPECT_EQ(form().read(), linked);
}

// The content is kept in the data folder a moment after a change and at close, whatever the
// settings; what 恢复默认 leaves is none of the owner's work and never replaces it, and the content
// of the run before is kept beside it. The menu item brings the kept content back as one step.
TEST_F(DocumentTest, TheKeptContentSurvivesResetAndClose)
{
    CarouselContent earlier = everyInputChanged();
    earlier.interval = "1";
    writeFile(keptFile(), carouselFileBytes(earlier));

    CarouselContent own = everyInputChanged();
    form().write(own);
    ASSERT_TRUE(waitUntil([&] { return fileBytes(keptFile()) == carouselFileBytes(own); }, 5000)) << "kept a moment after";
    EXPECT_EQ(fileBytes(window->keptContent().previousPath()), carouselFileBytes(earlier)) << "the run before's, beside it";

    click(control(window.get(), "按钮_恢复默认"));
    window->close();
    EXPECT_EQ(fileBytes(keptFile()), carouselFileBytes(own)) << "the reset content is not kept over the owner's";

    window = start();
    EXPECT_NE(form().read(), own) << "the setting is off: start-up shows the samples";
    menu().恢复上次关闭时的内容->trigger();
    jobs.settle();
    EXPECT_EQ(form().read(), own);
    EXPECT_EQ(menu().撤销->text(), u("撤销「恢复上次的内容」"));
}

// Start-up shows no box before the window: with the restore on, a kept content that cannot be read
// (of a newer format) is moved aside, never written over, and said once the window is shown; the
// links the checks warn about are said in one box, also once the window is shown.
TEST_F(DocumentTest, StartUpTellsOnceTheWindowIsShown)
{
    OwnerChoices restore = recommendedChoices();
    restore.restoreLast = true;
    settings->setChoices(restore);
    window.reset();

    std::string newer = carouselFileBytes(everyInputChanged());
    newer.replace(newer.find("\"format\": 1"), 11, "\"format\": 2");
    writeFile(keptFile(), newer);
    desktop.messages.clear();
    auto started = make(jobs);
    started->runStartUp();
    EXPECT_TRUE(desktop.messages.empty()) << "no box before the window";
    started->show();
    ASSERT_TRUE(waitUntil([&] { return !desktop.messages.empty(); }, 2000));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith(u("上次关闭时的内容无法读取，已改名保存在：")));
    const QStringList aside = QDir(folder.filePath(u("data"))).entryList({u("last.pelmora.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(fileBytes(QDir(folder.filePath(u("data"))).filePath(aside[0])), newer);
    started->close();
    EXPECT_EQ(fileBytes(QDir(folder.filePath(u("data"))).filePath(aside[0])), newer) << "never written over";

    // Six links the checks would warn about: no box before the window, then one.
    CarouselContent warned = everyInputChanged();
    for (std::string& link : warned.links)
        link = "www.shop.test";
    writeFile(keptFile(), carouselFileBytes(warned));
    desktop.messages.clear();
    window = make(jobs);
    window->runStartUp();
    EXPECT_TRUE(desktop.messages.empty());
    window->show();
    ASSERT_TRUE(waitUntil([&] { return !desktop.messages.empty(); }, 2000));
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text.count(u("www.shop.test")), 6);
    EXPECT_EQ(form().read(), warned) << "brought back as it was";
}

// Opening two files of 32767-character fields again and again keeps the window's memory bounded:
// neither the fields' histories nor the window's keep every open.
TEST_F(DocumentTest, OpeningLargeFilesAgainAndAgainKeepsMemoryBounded)
{
    CarouselContent large[2];
    for (int k = 0; k < 2; ++k) {
        CarouselContent& content = large[k];
        content = everyInputChanged();
        for (int n = 0; n < slideCapacity; ++n) {
            content.images[n] = "http://img.test/" + std::string(carouselTextCapacity - 16, static_cast<char>('a' + k));
            content.links[n] = "http://shop.test/" + std::string(carouselTextCapacity - 17, static_cast<char>('c' + k));
        }
        writeFile(path(k == 0 ? "a.pelmora" : "b.pelmora"), carouselFileBytes(content));
    }
    // Jobs that never answer and keep nothing: what the window holds is the window's.
    struct SilentJobs final : Jobs {
        std::unique_ptr<Job> startPicture(const PictureRequest&, PictureDone) override { return std::make_unique<Job>(); }
        std::unique_ptr<Job> startPage(const PageRequest&, PageDone) override { return std::make_unique<Job>(); }
        void deleteCacheCopies(std::vector<std::string>) override {}
        void whenWorkerCannotStart(WorkerCannotStart) override {}
    } silent;
    window = make(silent);
    window->runStartUp();
    window->show();
    const auto openBoth = [&](int times) {
        for (int i = 0; i < times; ++i) {
            for (const char* name : {"a.pelmora", "b.pelmora"}) {
                window->carouselFiles().open(path(name));
                QApplication::processEvents();
            }
        }
    };
    openBoth(10);
    const long after20 = peakResidentKiB();
    openBoth(40);
    const long after100 = peakResidentKiB();
    if (after20 < 0)
        GTEST_SKIP() << "the system does not tell the resident memory";
    std::printf("peak resident: %ld KiB after 20 opens, %ld KiB after 100\n", after20, after100);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(after100 - after20, 8 * 1024) << "growing with every open";
    EXPECT_LT(after100, 150 * 1024);
#endif
}

} // namespace
