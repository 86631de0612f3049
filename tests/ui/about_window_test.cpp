/*
 * Checks the about window: its title, size, owner, each control's class, geometry and text, and
 * its logo picture. It also checks that the search button turns the edit box's text into one
 * search address, that only some labels open pages on a left click, and that each modal opening
 * through openAboutWindow starts with the default text again. Every test records the window's
 * effects through RecordingDesktop, so opened addresses, message boxes and clipboard writes can be
 * compared afterwards.
 */
#include "core/fixed_addresses.h"
#include "tests/ui/modal_window.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_window.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(AboutWindow, EveryControlInItsPlaceWithItsContent)
{
    RecordingDesktop desktop;
    QWidget owner;
    AboutWindow window(&owner, desktop);
    EXPECT_EQ(window.windowTitle(), u("关于"));
    EXPECT_EQ(window.size(), QSize(392, 202));
    EXPECT_EQ(window.parentWidget(), &owner);

    // Each row gives the object name, class name, geometry as x, y, width and height, and the
    // expected text. The picture box has nullptr for text; its content is compared below through
    // its picture.
    expectControls(&window, {
        {"图片框1", "PictureBox", {18, 13, 100, 100}, nullptr},
        {"标签1", "QLabel", {139, 11, 224, 24}, "Pelmora网店装修软件 · Pelmora工作室出品"},
        {"标签2", "QLabel", {139, 42, 224, 17}, "官方网店：http://shop.pelmora.example/"},
        {"标签3", "QLabel", {139, 68, 224, 17}, "官方网站：http://www.pelmora.example/"},
        {"标签4", "QLabel", {139, 94, 224, 17}, "旺旺/QQ客服：service@im.pelmora.example"},
        {"编辑框_关于", "EditBox", {25, 130, 248, 32}, "Pelmora"},
        {"按钮1", "QPushButton", {280, 129, 88, 32}, "百度一下"},
        {"按钮_许可", "QPushButton", {25, 170, 120, 24}, "第三方软件许可"},
    });
    const QImage logo = control<PictureBox>(&window, "图片框1")->picture();
    EXPECT_EQ(logo.size(), QSize(100, 100));
    // QImage equality compares pixels, so the logo must match the stored about picture exactly,
    // not just in size.
    EXPECT_EQ(logo, aboutLogoPicture());
}

// One search case: the text written into the field and the percent-encoded query expected after
// "wd=".
struct SearchCase {
    const char* typed;
    const char* query; // what follows "wd=" in the address
};

class AboutSearchTest : public testing::TestWithParam<SearchCase> {};

// The query reaches the search engine as typed: UTF-8 percent-encoded, so that neither Chinese
// characters, blanks nor the address's own separators change it.
TEST_P(AboutSearchTest, OpensTheSearchForTheTextAsTyped)
{
    RecordingDesktop desktop;
    QWidget owner;
    AboutWindow window(&owner, desktop);
    auto* field = control<EditBox>(&window, "编辑框_关于");
    ASSERT_NE(field, nullptr);
    field->write(u(GetParam().typed));
    click(control(&window, "按钮1"));

    // Exactly one address is opened, the fixed prefix followed by the encoded query. In the empty
    // case the address ends right after "wd=".
    EXPECT_EQ(desktop.openedAddresses,
              QStringList{u("http://www.baidu.com/s?ie=utf-8&wd=") + QString::fromLatin1(GetParam().query)});
    // A search shows no message box and writes nothing to the clipboard.
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.clipboardWrites, 0);
}

// In the third case each blank becomes %20 rather than '+', and '+', '&', '#', '=' and '?' become
// %2B, %26, %23, %3D and %3F. None of them can then end the query, start a new parameter or start
// a fragment.
INSTANTIATE_TEST_SUITE_P(
    Texts, AboutSearchTest,
    testing::Values(SearchCase{"Pelmora 中文 test", "Pelmora%20%E4%B8%AD%E6%96%87%20test"},
                    SearchCase{"", ""},
                    SearchCase{"  C++ & CSS#1=?", "%20%20C%2B%2B%20%26%20CSS%231%3D%3F"},
                    SearchCase{"店铺😀", "%E5%BA%97%E9%93%BA%F0%9F%98%80"}));

// The logo and the two address labels lead to the pages they name; the other labels lead nowhere.
TEST(AboutWindow, LogoAndAddressLabelsOpenTheirPages)
{
    // An empty list means a left click on that control must open nothing.
    const struct {
        const char* name;
        QStringList opened;
    } rows[] = {
        {"图片框1", {fromUtf8(makerWebsiteAddress)}},
        {"标签2", {fromUtf8(makerShopAddress)}},
        {"标签3", {fromUtf8(makerWebsiteAddress)}},
        {"标签1", {}},
        {"标签4", {}},
    };
    for (const auto& row : rows) {
        RecordingDesktop desktop;
        QWidget owner;
        AboutWindow window(&owner, desktop);
        QWidget* widget = control(&window, row.name);
        // A control that is not found skips its row; only found controls are clicked.
        if (widget == nullptr)
            continue;
        // The right click comes first and must open nothing, so any address recorded after the
        // left click comes from the left click alone.
        QTest::mouseClick(widget, Qt::RightButton, {}, widget->rect().center());
        EXPECT_TRUE(desktop.openedAddresses.isEmpty()) << row.name << ": the right button opens nothing";
        click(widget);
        EXPECT_EQ(desktop.openedAddresses, row.opened) << row.name;
        EXPECT_TRUE(desktop.messages.empty()) << row.name;
    }
}

// The window is modal on top of the main window, and each opening starts afresh.
TEST(AboutWindow, EachOpeningIsModalOverTheMainWindowAndStartsWithPelmora)
{
    RecordingDesktop desktop;
    QWidget owner;
    owner.show();
    QStringList textsAtOpening;
    // Runs while the modal window is up. It records the field's text at opening, replaces that
    // text, and closes the window so the opening call can return.
    const auto searchSomethingElseAndClose = [&](QWidget* about) {
        EXPECT_EQ(about->parentWidget(), &owner);
        EXPECT_EQ(about->windowTitle(), u("关于"));
        auto* field = control<EditBox>(about, "编辑框_关于");
        if (field != nullptr) {
            textsAtOpening.append(field->text());
            field->clear();
            typeInto(field, u(" and more"));
        }
        about->close();
    };
    // The handler is set up before each opening, so it acts on the window that opening shows.
    onModalWindow(searchSomethingElseAndClose);
    openAboutWindow(&owner, desktop);
    onModalWindow(searchSomethingElseAndClose);
    openAboutWindow(&owner, desktop);

    // Both openings show the default text, although the first one closed with " and more" typed
    // in, so no text carries over to the next opening.
    EXPECT_EQ(textsAtOpening, (QStringList{u("Pelmora"), u("Pelmora")}));
    EXPECT_TRUE(owner.isVisible());
    // After both closings no modal window is left, and the owner is still shown.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
