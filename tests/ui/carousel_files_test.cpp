// Carousel files in the window: 打开方案, 保存方案 and 另存为 with their shortcuts, the submenu 最近的方案,
// the title naming the file, and the last content brought back at the next start.
#include "core/carousel_file.h"
#include "core/messages.h"
#include "tests/ui/window_test_support.h"
#include "ui/carousel_files.h"
#include "ui/kept_content.h"
#include "ui/main_window.h"
#include "ui/owner_settings.h"
#include "ui/picture_loader.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"
#include "ui/window_addresses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor posterColour(200, 120, 40);
const QColor fileArrowColour(20, 200, 200);
const QString formTitle = u("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）");

// A main window of its own desktop and jobs, with the settings and the data folder it is given.
struct TestWindow {
    TestWindow(OwnerSettings& settings, const QString& dataFolder)
        : window({desktop, jobs, [] { return 100000u; }, WindowAddresses::standard(), cache.path(), {}, &settings, dataFolder})
    {
    }

    void start()
    {
        window.runStartUp();
        window.show();
        jobs.settle();
    }

    EditBox* field(const char* name) { return control<EditBox>(&window, name); }
    void write(const char* name, const QString& text) { field(name)->write(text); }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordingDesktop::Message& message : desktop.messages)
            texts.append(message.text);
        return texts;
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    MainWindow window;
};

class CarouselFilesTest : public ::testing::Test {
protected:
    CarouselFilesTest() { first.start(); }

    QString filePath(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Saves through the menu item 另存为…, the dialog answered with `answer`.
    void save(TestWindow& w, const QString& answer)
    {
        w.desktop.nextFileNames = {answer};
        w.window.menu().另存为->trigger();
    }
    void open(TestWindow& w, const QString& answer)
    {
        w.desktop.nextFileNames = {answer};
        w.window.menu().打开方案->trigger();
        w.jobs.settle();
    }

    // Every input away from the start-up values, entered as the owner enters them: texts with
    // Chinese, an emoji, quotes and markup.
    void enterEveryInput(TestWindow& w)
    {
        click(control(&w.window, "单选框_控制柄6"));
        click(control(&w.window, "按钮_左右箭头样式"));
        click(control(&w.window, "选择框1_天猫店铺"));
        click(control(&w.window, "选择框1_抖动进出"));
        for (int n = 1; n <= slideCapacity; ++n) {
            w.write(QString(u("编辑框1_链接%1")).arg(n).toUtf8().constData(),
                    QString(u("http://shop.test/店%1?a=\"1\"&b=<b>😀</b>")).arg(n));
            w.write(QString(u("编辑框1_图片%1")).arg(n).toUtf8().constData(), QString(u("http://img.test/海报%1😀.jpg")).arg(n));
        }
        w.write("编辑框_高度", u("600"));
        w.write("编辑框_海报宽度", u("1921"));
        w.write("编辑框_模块间隙", u("5"));
        w.write("编辑框_间隔", u("2.5"));
        w.write("编辑框_左箭头", u("http://img.test/左.png"));
        w.write("编辑框_右箭头", u("http://img.test/右😀.png"));
        // The arrows replace the samples' loads still under way and start at the fields' next
        // turn: every load is over before the test goes on, however long the typing took.
        ASSERT_TRUE(waitUntil([&] { return w.window.pictureLoader().pendingCount() == 0; }, 20000));
        w.jobs.settle();
    }

    std::string fileBytes(const QString& name) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    void writeFile(const QString& name, const std::string& bytes) const
    {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder;
    QTemporaryDir data;
    std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(QDir(folder.path()).filePath(u("pelmora.conf")));
    TestWindow first{*settings, data.path()};
};

TEST_F(CarouselFilesTest, ASavedCarouselOpensIntoAnotherWindowAsItWasEntered)
{
    enterEveryInput(first);
    save(first, filePath(u("双11")));
    ASSERT_TRUE(first.desktop.messages.empty()) << first.messageTexts().join(u("|")).toStdString();
    EXPECT_TRUE(QFileInfo(filePath(u("双11.pelmora"))).isFile()) << "the suffix is added";

    TestWindow second{*settings, data.path()};
    second.start();
    const QString sampleImage = second.field("编辑框1_图片1")->text();
    open(second, filePath(u("双11.pelmora")));

    EXPECT_TRUE(second.desktop.messages.empty()) << second.messageTexts().join(u("|")).toStdString();
    EXPECT_EQ(snapshot(&second.window), snapshot(&first.window));
    for (TestWindow* w : {&first, &second})
        EXPECT_EQ(w->window.windowTitle(), u("Pelmora网店装修软件 - 双11.pelmora"));

    // Opening is one step of the window: undone, the window holds the samples again, whole.
    second.window.menu().撤销->trigger();
    EXPECT_EQ(second.field("编辑框1_图片1")->text(), sampleImage);
    EXPECT_EQ(second.field("编辑框_海报宽度")->text(), u("1920"));
    EXPECT_EQ(second.window.windowTitle(), formTitle);
}

TEST_F(CarouselFilesTest, OpeningIsAsIfTheOwnerHadEnteredEachValue)
{
    CarouselContent content;
    content.width = "1920";
    content.height = "600";
    content.gap = "0";
    content.interval = "3";
    content.images = {"http://img.test/poster.jpg", "http://img.test/2.jpg", "", "", "", ""};
    content.links = {"http://shop.test/1", "http://shop.test/2", "", "", "", ""};
    content.style = CarouselStyle::Arrows;
    content.leftArrow = "http://img.test/left.png";
    content.rightArrow = "";
    writeFile(u("pasted.pelmora"), carouselFileBytes(content));
    first.jobs.served.insert(u("http://img.test/poster.jpg"), solidPicture(posterColour, {800, 300}, "JPEG"));
    first.jobs.served.insert(u("http://img.test/left.png"), solidPicture(fileArrowColour, {40, 40}));
    first.jobs.holdAnswers = true;

    first.desktop.nextFileNames = {filePath(u("pasted.pelmora"))};
    first.window.menu().打开方案->trigger();
    // The file's arrow replaces the sample's load still under way, and takes its turn after it.
    ASSERT_TRUE(waitUntil([&] { return first.jobs.downloads().contains(u("http://img.test/left.png")); }, 10000));
    // The pictures arrive after the file's values were written, in any order.
    for (std::size_t job = first.jobs.requests.size(); job-- > 0;)
        first.jobs.deliver(job);
    first.jobs.settle();

    // The file's size wins over the first picture's, which would have applied to a paste alone.
    EXPECT_EQ(first.field("编辑框_海报宽度")->text(), u("1920"));
    EXPECT_EQ(first.field("编辑框_高度")->text(), u("600"));
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&first.window, "图片框1")), posterColour));
    // The arrow style's sample arrows give way to the file's.
    EXPECT_EQ(first.field("编辑框_左箭头")->text(), u("http://img.test/left.png"));
    EXPECT_EQ(first.field("编辑框_右箭头")->text(), u(""));
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&first.window, "图片框_左箭头")), fileArrowColour));
    EXPECT_TRUE(first.desktop.messages.empty());
    EXPECT_EQ(first.field("编辑框1_图片2")->text(), u("http://img.test/2.jpg"));

    first.jobs.holdAnswers = false;
    first.write("编辑框1_图片1", u("http://img.test/poster.jpg"));
    first.jobs.settle();
    EXPECT_EQ(first.field("编辑框_海报宽度")->text(), u("800")) << "the picture's size, as a paste alone takes it";
}

TEST_F(CarouselFilesTest, AFileThatCannotBeOpenedSaysWhyAndChangesNothing)
{
    enterEveryInput(first);
    save(first, filePath(u("good.pelmora")));
    const std::string good = fileBytes(u("good.pelmora"));
    const auto replaced = [&good](const std::string& piece, const std::string& replacement) {
        std::string text = good;
        const std::size_t at = text.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        return at == std::string::npos ? text : text.replace(at, piece.size(), replacement);
    };
    QDir(folder.path()).mkdir(u("folder.pelmora"));
    struct Case {
        const char* fileName;
        std::optional<std::string> content; // none: the place as it is
        const char* reason;
    };
    const std::string tooLong(carouselTextCapacity + 1, 'x');
    const Case cases[] = {
        {"page.pelmora", "<html><body>双11</body></html>", "这不是本软件的方案文件。"},
        {"cut.pelmora", good.substr(0, good.size() / 2), "方案文件不完整。"},
        {"lacking.pelmora", replaced("  \"link3\"", "  \"link33\""), "方案文件不完整，缺少一项：链接3地址"},
        {"large.pelmora", good + std::string(carouselFileCapacity, ' '), "文件超过 1 MiB，不能作为方案文件打开。"},
        {"long.pelmora", replaced("http://img.test/海报3😀.jpg", tooLong), "方案文件中有一项文字太长：图片3地址"},
        {"spin.pelmora", replaced("\"elastic\"", "\"spin\""), "方案文件中有一项内容不对：轮播效果"},
        {"newer.pelmora", replaced("\"format\": 1", "\"format\": 2"), "方案文件的版本比本软件新，请更新软件。"},
    };
    const std::map<QString, QString> before = snapshot(&first.window);
    const QString titleBefore = first.window.windowTitle();
    const qsizetype jobsBefore = first.jobs.log.size();
    for (const Case& c : cases) {
        first.desktop.messages.clear();
        if (c.content)
            writeFile(u(c.fileName), *c.content);
        open(first, filePath(u(c.fileName)));
        ASSERT_EQ(first.desktop.messages.size(), 1u) << c.fileName;
        EXPECT_EQ(first.desktop.messages[0].text, u(c.reason) + u("\n") + QDir::toNativeSeparators(filePath(u(c.fileName))));
        EXPECT_EQ(first.desktop.messages[0].title, u("打开方案"));
        EXPECT_TRUE(snapshot(&first.window) == before) << c.fileName;
        EXPECT_EQ(first.window.windowTitle(), titleBefore) << c.fileName;
    }
    EXPECT_EQ(first.jobs.log.size(), jobsBefore);

    // What cannot be read at all: the path and the reason.
    first.desktop.messages.clear();
    open(first, filePath(u("folder.pelmora")));
    ASSERT_EQ(first.desktop.messages.size(), 1u);
    EXPECT_EQ(first.desktop.messages[0].text, u("方案文件无法读取：") + QDir::toNativeSeparators(filePath(u("folder.pelmora"))) +
                                                  u("\n这是一个文件夹，不是文件。"));
    EXPECT_TRUE(snapshot(&first.window) == before);
}

TEST_F(CarouselFilesTest, AFieldTakesTheLongestTextAFileHolds)
{
    // The file's bound is the edit boxes' own, so a text the file holds is never cut.
    for (EditBox* field : first.window.findChildren<EditBox*>())
        EXPECT_EQ(field->maxLength(), static_cast<int>(carouselTextCapacity)) << field->objectName().toStdString();
    CarouselContent content;
    content.height = "500";
    content.images[0] = "http://img.test/" + std::string(carouselTextCapacity - 16 - 2, 'x') + "😀";
    content.links[0] = "#";
    writeFile(u("longest.pelmora"), carouselFileBytes(content));
    open(first, filePath(u("longest.pelmora")));
    EXPECT_EQ(first.field("编辑框1_图片1")->text().toStdString(), content.images[0]);
}

TEST_F(CarouselFilesTest, SaveAsAsksEachTimeProposingTheFileInUse)
{
    first.desktop.nextFileNames = {};
    first.window.menu().另存为->trigger();
    ASSERT_EQ(first.desktop.fileQuestions.size(), 1u);
    const RecordingDesktop::FileQuestion& asked = first.desktop.fileQuestions[0];
    EXPECT_TRUE(asked.toSave);
    EXPECT_EQ(asked.title, u("另存为"));
    EXPECT_EQ(asked.filter, u("轮播方案 (*.pelmora)"));
    EXPECT_EQ(asked.place, QDir::home().filePath(u("轮播方案.pelmora")));
    EXPECT_EQ(first.window.windowTitle(), formTitle) << "cancelled: the title as before any file";
    EXPECT_EQ(settings->recentFiles(), QStringList());

    save(first, filePath(u("a.pelmora")));
    first.write("编辑框_间隔", u("7"));
    save(first, filePath(u("a.pelmora")));
    EXPECT_EQ(first.desktop.fileQuestions.back().place, filePath(u("a.pelmora")));
    const auto read = readCarouselFile(fileBytes(u("a.pelmora")));
    ASSERT_TRUE(std::holds_alternative<CarouselContent>(read));
    EXPECT_EQ(std::get<CarouselContent>(read).interval, "7");

    // "b" is "b.pelmora", which is there: replaced only when the owner agrees.
    writeFile(u("b.pelmora"), "kept");
    first.desktop.nextAnswer = Desktop::Answer::Cancel;
    save(first, filePath(u("b")));
    ASSERT_EQ(first.desktop.messages.size(), 1u);
    EXPECT_EQ(first.desktop.messages[0].text, u("“b.pelmora”已经存在，要替换它吗？"));
    EXPECT_EQ(first.desktop.messages[0].buttons, Desktop::Buttons::OkCancel);
    EXPECT_EQ(fileBytes(u("b.pelmora")), "kept");
    EXPECT_EQ(first.window.windowTitle(), u("Pelmora网店装修软件 - a.pelmora"));
    first.desktop.nextAnswer = Desktop::Answer::Ok;
    save(first, filePath(u("b")));
    EXPECT_EQ(first.window.windowTitle(), u("Pelmora网店装修软件 - b.pelmora"));
}

TEST_F(CarouselFilesTest, SavingGoesThroughTheSafeWriter)
{
    // A link at the file is replaced, never written through; a folder there is refused, said.
    writeFile(u("victim"), "kept");
    QFile::link(filePath(u("victim")), filePath(u("linked.pelmora")));
    save(first, filePath(u("linked.pelmora")));
    EXPECT_TRUE(first.desktop.messages.empty());
    EXPECT_FALSE(QFileInfo(filePath(u("linked.pelmora"))).isSymLink());
    EXPECT_EQ(fileBytes(u("victim")), "kept");

    // A folder, or a file made read-only, is refused and named in the box; the file stays as it was.
    QDir(folder.path()).mkdir(u("folder.pelmora"));
    writeFile(u("read-only.pelmora"), "kept");
    QFile(filePath(u("read-only.pelmora"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    for (const auto& [name, reason] : {std::pair{u("folder.pelmora"), u("这是一个文件夹，不是文件。")},
                                       std::pair{u("read-only.pelmora"), u("文件是只读的，没有替换它。")}}) {
        first.desktop.messages.clear();
        save(first, filePath(name));
        ASSERT_EQ(first.desktop.messages.size(), 1u);
        EXPECT_EQ(first.desktop.messages[0].text,
                  u("方案没能保存：") + QDir::toNativeSeparators(filePath(name)) + u("\n") + reason);
        EXPECT_EQ(first.desktop.messages[0].title, u("保存方案"));
        EXPECT_EQ(first.window.windowTitle(), u("Pelmora网店装修软件 - linked.pelmora")) << "the file in use stays";
    }
    EXPECT_EQ(fileBytes(u("read-only.pelmora")), "kept");
}

TEST_F(CarouselFilesTest, TheLastFiveFilesNewestFirstEachAnEntryOfItsName)
{
    QMenu* recent = first.window.menu().最近的方案;
    const auto entries = [recent] {
        emit recent->aboutToShow();
        QStringList texts;
        for (const QAction* entry : recent->actions())
            texts.append(entry->iconText() + (entry->isEnabled() ? u("") : u(" (disabled)")));
        return texts;
    };
    EXPECT_EQ(entries(), QStringList{u("（无） (disabled)")});

    for (const char* name : {"1.pelmora", "2.pelmora", "3.pelmora", "4.pelmora", "5.pelmora", "6.pelmora"})
        save(first, filePath(u(name)));
    open(first, filePath(u("3.pelmora")));
    EXPECT_EQ(entries(), (QStringList{u("3.pelmora"), u("6.pelmora"), u("5.pelmora"), u("4.pelmora"), u("2.pelmora")}));

    // A file that is gone waits disabled; an entry opens its file.
    QFile::remove(filePath(u("5.pelmora")));
    EXPECT_EQ(entries(), (QStringList{u("3.pelmora"), u("6.pelmora"), u("5.pelmora (disabled)"), u("4.pelmora"), u("2.pelmora")}));
    recent->actions()[3]->trigger();
    first.jobs.settle();
    EXPECT_EQ(first.window.windowTitle(), u("Pelmora网店装修软件 - 4.pelmora"));
    EXPECT_EQ(entries().first(), u("4.pelmora"));

    // Kept with the settings for the next start.
    TestWindow next{*settings, data.path()};
    emit next.window.menu().最近的方案->aboutToShow();
    EXPECT_EQ(next.window.menu().最近的方案->actions().size(), 5);
    EXPECT_EQ(next.window.menu().最近的方案->actions()[0]->toolTip(),
              Qt::convertFromPlainText(QDir::toNativeSeparators(filePath(u("4.pelmora")))));
}

TEST_F(CarouselFilesTest, AFileNameIsShownAsItIs)
{
    // An "&" is no shortcut mark, "[*]" no placeholder of the title, markup in a path no markup.
    // Windows allows none of "<>*" in a file name: there an entity stands in for the markup, and
    // the title has no placeholder to mistake.
#ifdef _WIN32
    const QString folderName = u("&lt;b&gt;店"), fileName = u("A&B [1] &lt;i&gt;x.pelmora");
#else
    const QString folderName = u("<b>店"), fileName = u("A&B [*] <i>x.pelmora");
#endif
    QDir(folder.path()).mkdir(folderName);
    const QString path = QDir(folder.path()).filePath(folderName + u("/") + fileName);
    save(first, path);
    ASSERT_TRUE(first.desktop.messages.empty()) << first.desktop.messages.front().text.toStdString();
    const QAction* entry = first.window.menu().最近的方案->actions().value(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->iconText(), fileName);
    QTextDocument tooltip;
    tooltip.setHtml(entry->toolTip());
    EXPECT_EQ(tooltip.toPlainText(), QDir::toNativeSeparators(path));
    ASSERT_NE(first.window.windowHandle(), nullptr);
    EXPECT_EQ(first.window.windowHandle()->title(), u("Pelmora网店装修软件 - ") + fileName);
}

TEST_F(CarouselFilesTest, TheShortcutsWorkAnywhereInTheWindow)
{
    first.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first.window));
    EditBox* field = first.field("编辑框_间隔");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(first.desktop.fileQuestions.size(), 2u);
    EXPECT_FALSE(first.desktop.fileQuestions[0].toSave);
    EXPECT_EQ(first.desktop.fileQuestions[0].title, u("打开方案"));
    EXPECT_TRUE(first.desktop.fileQuestions[1].toSave);
    QTest::keyClick(control(&first.window, "按钮_生成代码"), Qt::Key_F5);
    EXPECT_EQ(first.desktop.openedAddresses.size(), 1) << "the preview page";
}

class LastContentTest : public CarouselFilesTest {
protected:
    void restoreLast(bool on)
    {
        OwnerChoices choices = settings->choices();
        choices.restoreLast = on;
        settings->setChoices(choices);
    }
    QString lastFile() const { return QDir(data.path()).filePath(u("last.pelmora")); }
};

TEST_F(LastContentTest, StartUpBringsBackTheContentOfTheLastCloseOrGenerate)
{
    restoreLast(true);
    enterEveryInput(first);
    click(control(&first.window, "按钮_生成代码"));
    ASSERT_TRUE(QFileInfo(lastFile()).isFile()) << "kept after Generate";
    const std::map<QString, QString> generated = snapshot(&first.window);
    first.write("编辑框_间隔", u("9"));
    first.jobs.settle();
    const std::map<QString, QString> closed = snapshot(&first.window);

    {
        TestWindow afterGenerate{*settings, data.path()};
        afterGenerate.start();
        EXPECT_TRUE(snapshot(&afterGenerate.window) == generated);
    }
    first.window.close();
    TestWindow afterClose{*settings, data.path()};
    afterClose.start();
    EXPECT_TRUE(snapshot(&afterClose.window) == closed);
    EXPECT_EQ(afterClose.field("编辑框_间隔")->text(), u("9"));
    EXPECT_TRUE(afterClose.desktop.messages.empty());
    EXPECT_EQ(afterClose.window.windowTitle(), formTitle) << "the last content is no file of the owner's";
}

// With the setting off start-up brings nothing back; and the samples alone are none of the owner's
// work, so they are never kept over the owner's content.
TEST_F(LastContentTest, TheSettingOffBringsNothingBackAndTheSamplesAreNeverKept)
{
    // A file from a time the setting was on stays unread, and the samples are not written.
    CarouselContent content;
    content.interval = "9";
    QDir().mkpath(data.path());
    QFile file(lastFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(carouselFileBytes(content)));
    file.close();
    const QDateTime written = QFileInfo(lastFile()).lastModified();

    TestWindow w{*settings, data.path()};
    const std::map<QString, QString> samples = snapshot(&first.window);
    w.start();
    EXPECT_TRUE(snapshot(&w.window) == samples);
    click(control(&w.window, "按钮_生成代码"));
    w.window.close();
    EXPECT_EQ(QFileInfo(lastFile()).lastModified(), written);
    EXPECT_EQ(QFileInfo(lastFile()).size(), static_cast<qint64>(carouselFileBytes(content).size()));

    QTemporaryDir otherData;
    TestWindow fresh{*settings, otherData.path()};
    fresh.start();
    click(control(&fresh.window, "按钮_生成代码"));
    fresh.window.close();
    EXPECT_TRUE(QDir(otherData.path()).isEmpty());
}

// A kept content cut short starts the window with the samples; the file is moved aside, not
// written over, and the window says so once it is shown.
TEST_F(LastContentTest, AnUnreadableLastFileStartsWithTheSamplesAndIsMovedAside)
{
    restoreLast(true);
    QFile file(lastFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"kind\": \"pelmora-carousel\", \"format\": 1, \"sh");
    file.close();
    TestWindow w{*settings, data.path()};
    w.start();
    EXPECT_TRUE(snapshot(&w.window) == snapshot(&first.window));
    ASSERT_TRUE(waitUntil([&] { return !w.desktop.messages.empty(); }, 2000));
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith(u("上次关闭时的内容无法读取")));
    EXPECT_FALSE(QFileInfo::exists(lastFile()));
    EXPECT_EQ(QDir(data.path()).entryList({u("last.pelmora.unreadable-*")}).size(), 1);
}

} // namespace
