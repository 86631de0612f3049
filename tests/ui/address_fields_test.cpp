#include "ui/desktop_platform.h"
#include "core/fixed_addresses.h"
#include "tests/support/loopback_server.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "tests/ui/recording_platform.h"
#include "ui/stored_pictures.h"
#include "tests/support/test_pictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QByteArray bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

struct Decoded {
    QByteArray format;
    QSize size;
};

// What a picture box really holds, read from its bytes.
Decoded decode(const QByteArray& picture)
{
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    return {format, image.size()};
}

const QString imageMessage = u("准确链接地址应该以：http:// 开头，请重新填写！");
const QString imageTitle = u("链接地址错误！");
const QString linkMessage = u("准确链接地址应该以：http:// 开头的哦！\r\n如果不想加链接请输入#号");
const QString linkTitle = u("链接地址是不是错了呢？");

class AddressFieldsTest : public ::testing::Test {
protected:
    AddressFieldsTest() : desktop(PELMORA_WORKER_PATH, PELMORA_PICTURE_WORKER_PATH), window(platform, [] { return 7u; })
    {
        server.serve("/poster.png", LoopbackServer::okAnswer(makePng(800, 300), "image/png"));
        server.serve("/poster.jpg", LoopbackServer::okAnswer(makeJpeg(640, 200), "image/jpeg"));
        server.serve("/poster.gif", LoopbackServer::okAnswer(makeGif(300, 100), "image/gif"));
        server.serve("/POSTER.PNG", LoopbackServer::okAnswer(makePng(120, 60), "image/png"));
        server.serve("/page", LoopbackServer::okAnswer("<html>no picture</html>"));
        const std::string png = makePng(500, 200);
        server.serve("/cut.png", LoopbackServer::okAnswer(png.substr(0, png.size() / 2), "image/png"));

        // The program's fixed hosts are served from the table, never looked up.
        platform.served.insert(fromUtf8(toolBannerAddress), bytes(makeGif(700, 182)));
        platform.served.insert(fromUtf8(sampleLeftArrowAddress), bytes(makePng(40, 40)));
        platform.served.insert(fromUtf8(sampleRightArrowAddress), bytes(makePng(48, 40)));
        platform.network = &desktop;

        window.setCacheDirectory(cache.path());
        window.runStartUp();
        window.show();
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    QString url(const char* path) const { return QString::fromStdString(server.url(path)); }
    QByteArray banner() const { return platform.served.value(fromUtf8(toolBannerAddress)); }

    // The user typing into a field at the end of its text.
    static void type(EditBox* field, const QString& text)
    {
        field->setFocus();
        field->end(false);
        QTest::keyClicks(field, text);
    }

    LoopbackServer server;
    QTemporaryDir cache;
    RecordingPlatform platform;
    DesktopPlatform desktop;
    MainWindow window;
};

TEST_F(AddressFieldsTest, ImageFieldsRefuseAnythingButHttpAndEmptyThemselves)
{
    type(window.编辑框1_图片[3], "h");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, imageMessage);
    EXPECT_EQ(platform.messages[0].title, imageTitle);
    EXPECT_EQ(window.编辑框1_图片[3]->text(), "");

    const char* refused[] = {"https://img.test/a.jpg", "HTTP://img.test/a.jpg", " http://img.test/a.jpg", "#", "http:/"};
    for (const char* address : refused) {
        for (EditBox* field : {window.编辑框1_图片[4], window.编辑框_左箭头}) {
            platform.messages.clear();
            field->write(u(address));
            EXPECT_EQ(platform.messages.size(), 1u) << address;
            EXPECT_EQ(field->text(), "") << address;
        }
    }
    platform.messages.clear();
    window.编辑框1_图片[5]->write("http://img.test/ok.jpg");
    window.编辑框1_图片[5]->write("");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window.编辑框1_图片[5]->text(), "");
}

TEST_F(AddressFieldsTest, LinkFieldsWarnAndKeepTheText)
{
    type(window.编辑框1_链接[4], "h");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, linkMessage);
    EXPECT_EQ(platform.messages[0].title, linkTitle);
    EXPECT_EQ(window.编辑框1_链接[4]->text(), "h");

    platform.messages.clear();
    for (const char* accepted : {"#", "", "http://shop.test/"})
        window.编辑框1_链接[0]->write(u(accepted));
    EXPECT_TRUE(platform.messages.empty());
    window.编辑框1_链接[0]->write("https://shop.test/");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(window.编辑框1_链接[0]->text(), "https://shop.test/");
}

TEST_F(AddressFieldsTest, FirstImageFillsTheSizeAndBothPreviewsThroughTheCache)
{
    window.编辑框1_图片[0]->write(url("/poster.png"));
    EXPECT_EQ(window.编辑框_高度->text(), "300");
    EXPECT_EQ(window.编辑框_海报宽度->text(), "800");
    for (PictureBox* box : {window.图片框1, window.图片框_缩略图[0]}) {
        const Decoded shown = decode(box->picture());
        EXPECT_EQ(shown.format, "gif") << box->objectName().toStdString();
        EXPECT_EQ(shown.size, QSize(800, 300));
    }
    EXPECT_TRUE(QFile::exists(window.cacheFilePath("tu1.gif")));
    EXPECT_TRUE(QFileInfo(window.cacheFilePath("1tu.jpg")).fileName().startsWith('.')) << "cache files are hidden";
    QFile sizeFile(window.cacheFilePath("1tu.jpg"));
    ASSERT_TRUE(sizeFile.open(QIODevice::ReadOnly));
    const Decoded sized = decode(sizeFile.readAll());
    EXPECT_EQ(sized.format, "jpeg");
    EXPECT_EQ(sized.size, QSize(800, 300));

    // A JPEG is shown as it came, and its size is read the same way.
    window.编辑框1_图片[0]->write(url("/poster.jpg"));
    EXPECT_EQ(window.编辑框_高度->text(), "200");
    EXPECT_EQ(window.编辑框_海报宽度->text(), "640");
    EXPECT_EQ(decode(window.图片框1->picture()).format, "jpeg");
    EXPECT_EQ(decode(window.图片框_缩略图[0]->picture()).size, QSize(640, 200));
}

TEST_F(AddressFieldsTest, OnlyAnExactPngEndingIsConverted)
{
    for (const char* path : {"/POSTER.PNG", "/poster.png?x=1"}) {
        const QString address = url(path);
        window.编辑框1_图片[1]->write(address);
        const Decoded shown = decode(window.图片框_缩略图[1]->picture());
        EXPECT_EQ(shown.format, "png") << path;
    }
    EXPECT_EQ(decode(window.图片框_缩略图[1]->picture()).size, QSize(800, 300)) << "the query still reaches the picture";
}

TEST_F(AddressFieldsTest, EmptyOrUnusableImagesShowTheStandIns)
{
    window.编辑框1_图片[0]->write("");
    EXPECT_EQ(window.编辑框_高度->text(), "0");
    EXPECT_EQ(window.编辑框_海报宽度->text(), "0");
    EXPECT_EQ(window.图片框1->picture(), banner());
    EXPECT_EQ(window.图片框_缩略图[0]->picture(), banner());

    window.编辑框1_图片[1]->write("");
    window.编辑框1_图片[2]->write("");
    EXPECT_EQ(window.图片框_缩略图[1]->picture(), defaultPicture2());
    EXPECT_EQ(window.图片框_缩略图[2]->picture(), defaultPicture3());

    // Answers that are no picture, cut short or unreachable leave empty boxes and a size of 0.
    for (QString address : {url("/page"), url("/cut.png"), QString::fromStdString(server.refusedUrl("/x.png"))}) {
        window.编辑框1_图片[0]->write(address);
        EXPECT_EQ(window.编辑框_高度->text(), "0") << address.toStdString();
        EXPECT_EQ(window.编辑框_海报宽度->text(), "0");
        EXPECT_TRUE(decode(window.图片框1->picture()).format.isEmpty()) << address.toStdString();
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AddressFieldsTest, ARejectedFirstImageRunsTheStepsTwiceToTheSameEnd)
{
    window.编辑框1_图片[0]->write(url("/poster.png"));
    platform.downloads.clear();
    window.编辑框1_图片[0]->write("www.img.test/a.jpg");
    EXPECT_EQ(platform.messages.size(), 1u);
    // The emptying write runs the whole handling on the empty field, then the first run ends
    // it again: each shows the banner in both boxes.
    EXPECT_EQ(platform.downloads.count(fromUtf8(toolBannerAddress)), 4);
    EXPECT_EQ(window.编辑框1_图片[0]->text(), "");
    EXPECT_EQ(window.编辑框_高度->text(), "0");
    EXPECT_EQ(window.编辑框_海报宽度->text(), "0");
    EXPECT_EQ(window.图片框1->picture(), banner());
}

TEST_F(AddressFieldsTest, ATypedSpaceIsTakenOutAgain)
{
    EditBox* link = window.编辑框1_链接[0];
    QSignalSpy changes(link, &EditBox::changed);
    type(link, " ");
    QCoreApplication::processEvents();
    EXPECT_EQ(link->text(), fromUtf8(sampleShopAddress));
    EXPECT_EQ(changes.count(), 2) << "with the space, then without";

    // A space in front of an image address fails the check before the Backspace arrives.
    EditBox* image = window.编辑框1_图片[2];
    image->setFocus();
    image->home(false);
    QTest::keyClick(image, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(image->text(), "");
    EXPECT_EQ(platform.messages.size(), 1u);

    // The arrow fields have no such handling.
    window.编辑框_左箭头->show();
    type(window.编辑框_左箭头, " ");
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.编辑框_左箭头->text().endsWith(' '));
}

TEST_F(AddressFieldsTest, AClickSelectsTheWholeAddress)
{
    EditBox* field = window.编辑框1_图片[0];
    QSignalSpy released(field, &EditBox::leftButtonReleased);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(field->selectedText(), field->text());
    QGuiApplication::clipboard()->setText("http://img.test/new.jpg");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "http://img.test/new.jpg") << "a paste replaces the whole address";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AddressFieldsTest, HoveringAThumbnailShowsItLarge)
{
    window.编辑框1_图片[1]->write(url("/poster.gif"));
    click(window.按钮_缩略图样式);
    QTest::mouseMove(window.图片框_缩略图[1], QPoint(10, 10));
    EXPECT_EQ(window.图片框1->picture(), window.图片框_缩略图[1]->picture());
    QTest::mouseMove(&window, QPoint(300, 400));
    EXPECT_EQ(window.图片框1->picture(), window.图片框_缩略图[1]->picture()) << "the picture stays after the mouse leaves";
}

TEST_F(AddressFieldsTest, AClickOnThePreviewAreaOpensOnlyAWebLink)
{
    const std::pair<const char*, bool> links[] = {
        {"http://shop.test/a", true}, {"https://shop.test/b", true}, {"#", false},
        {"", false}, {"/etc/passwd", false}, {"xdg-open", false},
    };
    for (const auto& [link, opened] : links) {
        platform.openedAddresses.clear();
        window.编辑框1_链接[0]->write(u(link));
        QTest::mouseClick(window.图片框1, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(platform.openedAddresses, opened ? QStringList{u(link)} : QStringList{}) << link;
    }
    // A click on a preview inside the area is not a click on the area.
    window.编辑框1_链接[0]->write("http://shop.test/a");
    platform.openedAddresses.clear();
    window.图片框_缩略图[0]->show();
    QTest::mouseClick(window.图片框_缩略图[0], Qt::LeftButton);
    EXPECT_TRUE(platform.openedAddresses.isEmpty());
}

TEST_F(AddressFieldsTest, ArrowStyleShowsTheSampleArrowsConverted)
{
    click(window.按钮_左右箭头样式);
    EXPECT_EQ(decode(window.图片框_左箭头->picture()).format, "gif");
    EXPECT_EQ(decode(window.图片框_左箭头->picture()).size, QSize(40, 40));
    EXPECT_EQ(decode(window.图片框_右箭头->picture()).size, QSize(48, 40));
    EXPECT_TRUE(QFile::exists(window.cacheFilePath("zuo.gif")));
    EXPECT_TRUE(QFile::exists(window.cacheFilePath("you.gif")));
}

TEST_F(AddressFieldsTest, ResetShowsTheSamplesThenEndsWithTheDefaultSize)
{
    platform.served.insert(fromUtf8(samplePosterAddresses[0]), bytes(makePng(1200, 400)));
    window.clearInputs();
    window.resetToDefaults();
    EXPECT_EQ(window.编辑框_高度->text(), "500");
    EXPECT_EQ(window.编辑框_海报宽度->text(), "1920");
    EXPECT_EQ(window.图片框1->picture(), banner()) << "the banner goes back over the first poster";
    EXPECT_EQ(decode(window.图片框_缩略图[0]->picture()).size, QSize(1200, 400));
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
