// 第三方软件许可 in the About window: the licences text the programs carry, whole and as plain
// text, in a window over the About window that opens without holding up its caller.
#include "assets/licences/licences.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_window.h"
#include "ui/licences_window.h"
#include "ui/qt_text.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(LicencesWindow, TheAboutWindowsButtonShowsTheWholeTextAsPlainTextAndClosesAgain)
{
    RecordingDesktop desktop;
    QWidget owner;
    AboutWindow about(&owner, desktop);
    about.show();
    click(control(&about, "按钮_许可")); // returns at once: the window does not wait to be closed

    auto* text = about.findChild<QPlainTextEdit*>("编辑框_许可");
    ASSERT_NE(text, nullptr) << "the licences window is a child of the About window";
    QPointer<QWidget> window = text->window();
    EXPECT_EQ(window->parentWidget(), &about);
    EXPECT_EQ(window->windowTitle(), u("第三方软件许可"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal()) << "the About window waits behind it";
    EXPECT_TRUE(text->isReadOnly());

    const std::string_view licences = licencesText();
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8(licences.data(), static_cast<qsizetype>(licences.size())))
        << "whole, and nothing in it read as markup (it holds addresses in angle brackets)";
    EXPECT_TRUE(text->toPlainText().contains(u("<packages@pelmora.example>")));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.openedAddresses.isEmpty());

    click(control(window, "按钮_关闭"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "closed and deleted";
    EXPECT_TRUE(about.isVisible()) << "the About window stays";
}

} // namespace
