#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"
#include "jobs/worker_jobs.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


// What QImageReader makes of a file's content. The checks therefore see the real format and size,
// whatever the file name ends with.
struct Decoded {
    QByteArray format;
    QSize size;
};

// What a cache file really holds.
Decoded decodeFile(const QString& path)
{
    QImageReader reader(path);
    const QByteArray format = reader.format();
    // format() is taken from the file's content before read(). A file it cannot identify gives an
    // empty format, so a check on "gif" or "jpeg" fails rather than trusting the name.
    return {format, reader.read().size()};
}

// Expected texts and titles of the two warnings. The link warning carries a "\r\n" line break and
// mentions '#' for no link.
const QString imageMessage = u("准确链接地址应该以：http:// 开头，请重新填写！");
const QString imageTitle = u("链接地址错误！");
const QString linkMessage = u("准确链接地址应该以：http:// 开头的哦！\r\n如果不想加链接请输入#号");
const QString linkTitle = u("链接地址是不是错了呢？");

// Three clearly different colours, so nearly(shownColour(...)) can tell the banner, the poster and
// the upper-case poster apart.
const QColor bannerColour(200, 40, 40);
const QColor posterColour(40, 90, 200);
const QColor upperCaseColour(230, 180, 20);

// The window with the real picture worker, its fixed pictures and the test's pictures served on
// loopback.
class AddressFieldsTest : public ::testing::Test {
protected:
    AddressFieldsTest()
    {
        // The banner is 700 by 182, the same size the preview area's picture is checked to have.
        server.serve("/banner.gif", LoopbackServer::okAnswer(solidPicture(bannerColour, {700, 182}).toStdString(), "image/gif"));
        server.serve("/left.png", LoopbackServer::okAnswer(makePng(40, 40), "image/png"));
        server.serve("/right.png", LoopbackServer::okAnswer(makePng(48, 40), "image/png"));
        // Three 1200 by 400 JPEGs back the three sample addresses the window loads at start-up.
        for (int n = 1; n <= 3; ++n)
            server.serve("/sample-" + std::to_string(n) + ".jpg", LoopbackServer::okAnswer(makeJpeg(1200, 400), "image/jpeg"));
        server.serve("/poster.png", LoopbackServer::okAnswer(solidPicture(posterColour, {800, 300}).toStdString(), "image/png"));
        server.serve("/poster.jpg", LoopbackServer::okAnswer(makeJpeg(640, 200), "image/jpeg"));
        server.serve("/poster.gif", LoopbackServer::okAnswer(makeGif(300, 100), "image/gif"));
        // The upper-case path gets its own colour, so a test can see this file was shown although
        // it was not converted.
        server.serve("/POSTER.PNG", LoopbackServer::okAnswer(solidPicture(upperCaseColour, {120, 60}).toStdString(), "image/png"));
        server.serve("/page", LoopbackServer::okAnswer("<html>no picture</html>"));
        const std::string png = makePng(500, 200);
        // Only the first half of a 500 by 200 PNG is served, which makes a download that cannot be
        // decoded.
        server.serve("/cut.png", LoopbackServer::okAnswer(png.substr(0, png.size() / 2), "image/png"));

        // Every path is served before start-up runs, because start-up fetches the banner, samples
        // and arrows. Settling here lets each test begin with those loaded.
        window.runStartUp();
        window.show();
        settle();
    }

    // Maps the window's addresses, in order, to loopback URLs: banner, shop page, three samples,
    // left and right arrows, announcement page. The shop and announcement paths are not served.
    static WindowAddresses loopbackAddresses(const LoopbackServer& server)
    {
        const auto at = [&](const char* path) { return QString::fromStdString(server.url(path)); };
        return {at("/banner.gif"), at("/shop/"), {at("/sample-1.jpg"), at("/sample-2.jpg"), at("/sample-3.jpg")},
                at("/left.png"), at("/right.png"), at("/announcement.html")};
    }

    // Lets every picture asked for arrive and its cache copies be written.
    void settle()
    {
        // The wait is limited to 30 seconds. A fatal assertion in a helper returns only from the
        // helper, so the calling test still runs on after a timeout. processEvents then delivers
        // signals queued by the last finished job.
        ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0 && jobs.writingCount() == 0; }, 30000));
        QCoreApplication::processEvents();
    }

    EditBox* field(const char* name) { return control<EditBox>(&window, name); }
    PictureBox* box(const char* name) { return control<PictureBox>(&window, name); }
    QString url(const char* path) const { return QString::fromStdString(server.url(path)); }
    // The tests expect the cache file names to be hidden, starting with '.', as in ".tu1.gif".
    QString cacheFile(const char* name) { return window.pictureLoader().cacheFilePath(u(name)); }

    // Members are built in declaration order, so server, cache, desktop and jobs exist before
    // window's initializer uses them. They are destroyed in reverse order, window first.
    LoopbackServer server;
    QTemporaryDir cache;
    RecordingDesktop desktop;
    // The two worker programs come from build-defined paths.
    WorkerJobs jobs{PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH};
    MainWindow window{{desktop, jobs, [] { return 7u; }, loopbackAddresses(server), cache.path()}};
};

TEST_F(AddressFieldsTest, ImageFieldsRefuseAnythingButHttpAndEmptyThemselves)
{
    // One typed 'h' already triggers the refusal, so the check runs on every change of the text,
    // not once the address is complete.
    typeInto(field("编辑框1_图片4"), "h");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, imageMessage);
    EXPECT_EQ(desktop.messages[0].title, imageTitle);
    EXPECT_EQ(field("编辑框1_图片4")->text(), "");

    // Each of these is refused: https, an upper-case scheme, a leading blank, '#', and "http:/"
    // with one slash. Each is tried on an image field and on the left arrow field, and each must
    // give one message and an emptied field.
    const char* refused[] = {"https://img.test/a.jpg", "HTTP://img.test/a.jpg", " http://img.test/a.jpg", "#", "http:/"};
    for (const char* address : refused) {
        for (EditBox* edit : {field("编辑框1_图片5"), field("编辑框_左箭头")}) {
            desktop.messages.clear();
            edit->write(u(address));
            ASSERT_EQ(desktop.messages.size(), 1u) << address;
            EXPECT_EQ(desktop.messages[0].text, imageMessage) << address;
            EXPECT_EQ(edit->text(), "") << address;
        }
    }
    desktop.messages.clear();
    // A valid address followed by an empty text gives no message; emptying an image field is
    // allowed.
    field("编辑框1_图片6")->write("http://img.test/ok.jpg");
    field("编辑框1_图片6")->write("");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(field("编辑框1_图片6")->text(), "");
}

TEST_F(AddressFieldsTest, LinkFieldsWarnAndKeepTheText)
{
    // Unlike an image field, a link field shows its own warning and keeps the 'h'.
    typeInto(field("编辑框1_链接5"), "h");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, linkMessage);
    EXPECT_EQ(desktop.messages[0].title, linkTitle);
    EXPECT_EQ(field("编辑框1_链接5")->text(), "h");

    desktop.messages.clear();
    // '#', an empty text and an http address pass silently in a link field, while '#' is refused
    // in an image field.
    for (const char* accepted : {"#", "", "http://shop.test/"})
        field("编辑框1_链接1")->write(u(accepted));
    EXPECT_TRUE(desktop.messages.empty());
    field("编辑框1_链接1")->write("https://shop.test/");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, linkMessage);
    EXPECT_EQ(field("编辑框1_链接1")->text(), "https://shop.test/");
}

TEST_F(AddressFieldsTest, FirstImageFillsTheSizeAndBothPreviewsThroughTheCache)
{
    // The 800 by 300 poster writes 300 into the height field and 800 into the width field. It is
    // cached both as the GIF tu1.gif and as the JPEG 1tu.jpg, each at 800 by 300, while the
    // preview area's picture is scaled to the box's 700 by 182.
    field("编辑框1_图片1")->write(url("/poster.png"));
    settle();
    EXPECT_EQ(field("编辑框_高度")->text(), "300");
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "800");
    for (const char* name : {"图片框1", "图片框_缩略图1"})
        EXPECT_TRUE(nearly(shownColour(box(name)), posterColour)) << name;
    EXPECT_EQ(box("图片框1")->picture().size(), QSize(700, 182)) << "the window gets pixels of the box's size";
    const Decoded gif = decodeFile(cacheFile("tu1.gif"));
    EXPECT_EQ(gif.format, "gif");
    EXPECT_EQ(gif.size, QSize(800, 300));
    const Decoded jpeg = decodeFile(cacheFile("1tu.jpg"));
    EXPECT_EQ(jpeg.format, "jpeg");
    EXPECT_EQ(jpeg.size, QSize(800, 300));
    EXPECT_TRUE(QFileInfo(cacheFile("1tu.jpg")).fileName().startsWith('.')) << "cache files are hidden";

    // A JPEG is shown from its download, without a GIF copy, and its size is read the same way.
    QFile::remove(cacheFile("tu1.gif"));
    field("编辑框1_图片1")->write(url("/poster.jpg"));
    settle();
    EXPECT_EQ(field("编辑框_高度")->text(), "200");
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "640");
    EXPECT_FALSE(box("图片框_缩略图1")->picture().isNull());
    EXPECT_FALSE(QFile::exists(cacheFile("tu1.gif")));
}

TEST_F(AddressFieldsTest, OnlyAnExactPngEndingIsConverted)
{
    // "/POSTER.PNG" and "/poster.png?x=1" both show their picture but get no tu2.gif. Only an
    // address ending exactly in lowercase ".png" gets the GIF copy.
    field("编辑框1_图片2")->write(url("/POSTER.PNG"));
    settle();
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图2")), upperCaseColour));
    EXPECT_FALSE(QFile::exists(cacheFile("tu2.gif")));
    field("编辑框1_图片2")->write(url("/poster.png?x=1"));
    settle();
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图2")), posterColour)) << "the query still reaches the picture";
    EXPECT_FALSE(QFile::exists(cacheFile("tu2.gif")));
    field("编辑框1_图片2")->write(url("/poster.png"));
    settle();
    EXPECT_EQ(decodeFile(cacheFile("tu2.gif")).format, "gif");
}

// Only a picture that loaded writes the size: an empty or unusable first image leaves the sizes
// the owner typed.
TEST_F(AddressFieldsTest, EmptyOrUnusableImagesShowTheStandIns)
{
    // These are sizes typed by hand. An empty first image must leave them as they are and put the
    // banner into both the preview area and the first thumbnail.
    field("编辑框_高度")->write("321");
    field("编辑框_海报宽度")->write("1234");
    field("编辑框1_图片1")->write("");
    settle();
    EXPECT_EQ(field("编辑框_高度")->text(), "321");
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "1234");
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour));
    EXPECT_TRUE(nearly(shownColour(box("图片框_缩略图1")), bannerColour));

    field("编辑框1_图片2")->write("");
    field("编辑框1_图片3")->write("");
    // Empty second and third images show the stored default pictures, compared pixel for pixel.
    EXPECT_EQ(box("图片框_缩略图2")->picture(), defaultPicture2());
    EXPECT_EQ(box("图片框_缩略图3")->picture(), defaultPicture3());

    // Answers that are no picture, cut short or unreachable leave empty boxes and the size.
    for (QString address : {url("/page"), url("/cut.png"), QString::fromStdString(server.refusedUrl("/x.png"))}) {
        field("编辑框1_图片1")->write(address);
        settle();
        EXPECT_EQ(field("编辑框_高度")->text(), "321") << address.toStdString();
        EXPECT_EQ(field("编辑框_海报宽度")->text(), "1234");
        EXPECT_TRUE(box("图片框1")->picture().isNull()) << address.toStdString();
        EXPECT_FALSE(box("图片框1")->isLoading());
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(AddressFieldsTest, ASpaceNeverChangesTheFieldsThatRefuseSpaces)
{
    EditBox* link = field("编辑框1_链接1");
    const QString address = link->text();
    // The spy counts changed signals. A count of zero shows the space was dropped before the text
    // changed, not taken back after a change.
    QSignalSpy changes(link, &EditBox::changed);
    typeInto(link, " ");
    QCoreApplication::processEvents();
    EXPECT_EQ(link->text(), address);
    EXPECT_EQ(changes.count(), 0);

    // Neither at the start of an image address nor over a selection.
    EditBox* image = field("编辑框1_图片3");
    const QString poster = image->text();
    image->setFocus();
    // home(false) moves the cursor to the start without selecting. A space is tried there, then
    // over a whole selection, and neither changes the address.
    image->home(false);
    QTest::keyClick(image, Qt::Key_Space);
    image->selectAll();
    QTest::keyClick(image, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(image->text(), poster);
    EXPECT_TRUE(desktop.messages.empty());
    field("编辑框_高度")->selectAll();
    QTest::keyClick(field("编辑框_高度"), Qt::Key_Space);
    // The height field also ignores a space over its selection and keeps 500, the value it has
    // after start-up.
    EXPECT_EQ(field("编辑框_高度")->text(), "500");

    // The arrow fields have no such handling.
    field("编辑框_左箭头")->show();
    typeInto(field("编辑框_左箭头"), " ");
    // In the arrow field the typed blank stays at the end of the text.
    EXPECT_TRUE(field("编辑框_左箭头")->text().endsWith(' '));
}

TEST_F(AddressFieldsTest, UndoBringsBackWhatTheProgramReplaced)
{
    EditBox* image = field("编辑框1_图片1");
    EditBox* link = field("编辑框1_链接1");
    const QString poster = image->text();
    const QString shop = link->text();
    // Clear empties the fields, and Ctrl+Z in each field brings its text back. The program's
    // replacements therefore go onto each field's undo history.
    click(control(&window, "按钮_清空数据"));
    settle();
    ASSERT_EQ(image->text(), "");
    image->setFocus();
    QTest::keyClick(image, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(image->text(), poster) << "after Clear";
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(link->text(), shop);

    typeInto(link, "x");
    click(control(&window, "按钮_恢复默认"));
    settle();
    ASSERT_EQ(link->text(), shop);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Z, Qt::ControlModifier);
    // After typing "x" and pressing Reset, one undo returns the typed "x", not the address from
    // before it.
    EXPECT_EQ(link->text(), shop + "x") << "after Reset";

    // A pasted address that is refused empties the field; Ctrl+Z takes back the paste and its
    // refusal at once, and the address from before the paste comes back, without a message.
    EditBox* third = field("编辑框1_图片3");
    const QString thirdPoster = third->text();
    desktop.messages.clear();
    third->setFocus();
    third->selectAll();
    QGuiApplication::clipboard()->setText("www.img.test/a.jpg");
    QTest::keyClick(third, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(third->text(), "");
    ASSERT_EQ(desktop.messages.size(), 1u);
    QTest::keyClick(third, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(third->text(), thirdPoster) << "after a refusal";
    EXPECT_EQ(desktop.messages.size(), 1u);
}

TEST_F(AddressFieldsTest, AClickSelectsTheWholeAddress)
{
    EditBox* image = field("编辑框1_图片1");
    QSignalSpy released(image, &EditBox::leftButtonReleased);
    // A left click emits leftButtonReleased once and selects the whole address, so the paste that
    // follows replaces it entirely.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(image->selectedText(), image->text());
    QGuiApplication::clipboard()->setText("http://img.test/new.jpg");
    QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(image->text(), "http://img.test/new.jpg") << "a paste replaces the whole address";
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(AddressFieldsTest, HoveringAThumbnailShowsItLarge)
{
    click(control(&window, "按钮_缩略图样式"));
    field("编辑框1_图片2")->write(url("/poster.png"));
    settle();
    // Hovering copies the thumbnail's picture into the preview area. Since that picture was
    // fetched at the area's 700 by 182, the two compare equal.
    QTest::mouseMove(box("图片框_缩略图2"), QPoint(10, 10));
    EXPECT_EQ(box("图片框1")->picture(), box("图片框_缩略图2")->picture());
    EXPECT_EQ(box("图片框1")->picture().size(), QSize(700, 182)) << "a thumbnail's picture is fetched at the preview area's size";
    QTest::mouseMove(&window, QPoint(300, 400));
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), posterColour)) << "the picture stays after the mouse leaves";
}

TEST_F(AddressFieldsTest, AClickOnThePreviewAreaOpensOnlyAWebLink)
{
    // Only http and https links open. '#', an empty text, a file path and a bare command name open
    // nothing.
    const std::pair<const char*, bool> links[] = {
        {"http://shop.test/a", true}, {"https://shop.test/b", true}, {"#", false},
        {"", false}, {"/etc/passwd", false}, {"xdg-open", false},
    };
    for (const auto& [link, opened] : links) {
        desktop.openedAddresses.clear();
        field("编辑框1_链接1")->write(u(link));
        QTest::mouseClick(box("图片框1"), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(desktop.openedAddresses, opened ? QStringList{u(link)} : QStringList{}) << link;
    }
    // A click on a preview inside the area is not a click on the area.
    field("编辑框1_链接1")->write("http://shop.test/a");
    desktop.openedAddresses.clear();
    // The thumbnail is shown inside the preview area. A click on it must not count as a click on
    // the area's link.
    box("图片框_缩略图1")->show();
    QTest::mouseClick(box("图片框_缩略图1"), Qt::LeftButton);
    EXPECT_TRUE(desktop.openedAddresses.isEmpty());
}

TEST_F(AddressFieldsTest, ArrowStyleShowsTheSampleArrowsConverted)
{
    // The arrow style converts left.png at 40 by 40 and right.png at 48 by 40 into the GIFs
    // zuo.gif and you.gif. The left box shows the 40 by 40 picture.
    click(control(&window, "按钮_左右箭头样式"));
    settle();
    EXPECT_EQ(decodeFile(cacheFile("zuo.gif")).format, "gif");
    EXPECT_EQ(decodeFile(cacheFile("zuo.gif")).size, QSize(40, 40));
    EXPECT_EQ(decodeFile(cacheFile("you.gif")).size, QSize(48, 40));
    EXPECT_EQ(box("图片框_左箭头")->picture().size(), QSize(40, 40));
    EXPECT_FALSE(box("图片框_右箭头")->picture().isNull());
}

TEST_F(AddressFieldsTest, ResetShowsTheSamplesThenEndsWithTheDefaultSize)
{
    // The samples loaded by Reset are 1200 by 400, yet the fields end at 500 and 1920. The default
    // sizes are written after the samples have loaded.
    click(control(&window, "按钮_清空数据"));
    click(control(&window, "按钮_恢复默认"));
    settle();
    EXPECT_EQ(field("编辑框_高度")->text(), "500");
    EXPECT_EQ(field("编辑框_海报宽度")->text(), "1920");
    EXPECT_TRUE(nearly(shownColour(box("图片框1")), bannerColour)) << "the banner goes back over the first poster";
    EXPECT_FALSE(box("图片框_缩略图1")->picture().isNull());
    EXPECT_FALSE(nearly(shownColour(box("图片框_缩略图1")), bannerColour)) << "the first poster stays in its thumbnail";
    EXPECT_TRUE(desktop.messages.empty());
}

TEST(AddressFieldsCache, AFolderNamedWithCharactersGbkLacksStillGetsThePreviewFiles)
{
    LoopbackServer server;
    server.serve("/poster.png", LoopbackServer::okAnswer(makePng(320, 120), "image/png"));
    QTemporaryDir parent;
    // The folder name mixes characters outside GBK with an emoji. The preview files must still be
    // written into it under their hidden names.
    const QString folder = QDir(parent.path()).filePath(u("łñ缓存😀"));
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), folder});
    auto* image = control<EditBox>(&window, "编辑框1_图片1");
    image->write(QString::fromStdString(server.url("/poster.png")));
    // There is no fixture here, so the test waits itself for fetches and cache writes to finish.
    // The 320 by 120 poster then sets width 320 and height 120.
    ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0 && jobs.writingCount() == 0; }, 30000));
    EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "320");
    EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "120");
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(".tu1.gif")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(".1tu.jpg")));
    EXPECT_FALSE(control<PictureBox>(&window, "图片框1")->picture().isNull());
}

} // namespace
