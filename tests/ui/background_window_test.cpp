#include "core/fixed_addresses.h"
#include "core/messages.h"
#include "tests/ui/modal_window.h"
#include "tests/ui/window_test_support.h"
#include "ui/background_window.h"
#include "ui/main_window.h"
#include "ui/program_menu_form.h"
#include "ui/qt_desktop.h"
#include "ui/qt_text.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString ruleBefore = u("body{background-image:url(");
const QString ruleAfter =
    u(");background-repeat:no-repeat;background-position:center;background-attachment:fixed;}");

TEST(BackgroundWindow, EveryControlInItsPlaceWithItsText)
{
    RecordingDesktop desktop;
    BackgroundWindow window(nullptr, desktop);
    EXPECT_EQ(window.windowTitle(), u("Pelmora固定背景代码生成器"));
    EXPECT_EQ(window.size(), QSize(429, 133));
    EXPECT_EQ(window.parentWidget(), nullptr);

    expectControls(&window, {
        {"标签1", "QLabel", {9, 20, 56, 24}, "图片地址："},
        {"编辑框_背景图", "EditBox", {68, 17, 344, 31}, sampleBackgroundAddress.data()},
        {"按钮1", "QPushButton", {117, 62, 200, 32}, "生成代码"},
    });
}

class BackgroundCssTest : public testing::Test {
protected:
    // Puts the address into the box and presses the button.
    void generate(const QString& address)
    {
        auto* field = control<EditBox>(&window, "编辑框_背景图");
        ASSERT_NE(field, nullptr);
        field->write(address);
        click(control(&window, "按钮1"));
    }

    RecordingDesktop desktop;
    BackgroundWindow window{nullptr, desktop};
};

// Refused addresses are told about and leave the clipboard alone.
TEST_F(BackgroundCssTest, RefusesAnEmptyAddressAndOneNotBeginningWithHttp)
{
    const struct {
        const char* address;
        std::string_view message;
    } rows[] = {
        {"", messages::emptyBackgroundAddress},
        {"https://img.pelmora.example/bg.jpg", messages::badBackgroundAddress},
        {"HTTP://img.pelmora.example/bg.jpg", messages::badBackgroundAddress},
        {" http://img.pelmora.example/bg.jpg", messages::badBackgroundAddress},
        {"http:/", messages::badBackgroundAddress},
    };
    for (const auto& row : rows) {
        desktop.messages.clear();
        generate(u(row.address));
        ASSERT_EQ(desktop.messages.size(), 1u) << row.address;
        EXPECT_EQ(desktop.messages[0].text, fromUtf8(row.message)) << row.address;
        EXPECT_EQ(desktop.messages[0].title, u("信息："));
        EXPECT_EQ(desktop.messages[0].buttons, Desktop::Buttons::Ok);
    }
    EXPECT_EQ(desktop.clipboardWrites, 0);
}

// The address goes into the rule unchanged: no trimming, quoting or escaping.
TEST_F(BackgroundCssTest, WritesTheRuleWithTheAddressAsTyped)
{
    const char* addresses[] = {
        "http://",
        "http://img.pelmora.example/a(1).jpg  ",
        "http://img.pelmora.example/背景 图.jpg",
        "http://download.pelmora.example/background/sample.jpg",
    };
    for (const char* address : addresses) {
        desktop.messages.clear();
        generate(u(address));
        EXPECT_EQ(desktop.clipboard, ruleBefore + u(address) + ruleAfter);
        ASSERT_EQ(desktop.messages.size(), 1u) << address;
        EXPECT_EQ(desktop.messages[0].text, u("代码生成成功，并已复制到剪切板，粘贴到导航自定义CSS中即可！")) << address;
        EXPECT_EQ(desktop.messages[0].title, u("信息："));
    }
    EXPECT_EQ(desktop.clipboardWrites, 4);
}

TEST_F(BackgroundCssTest, GeneratingTwicePutsTheSameRuleTwiceAndSaysSoEachTime)
{
    const QString rule = ruleBefore + fromUtf8(sampleBackgroundAddress) + ruleAfter;
    QStringList written;
    for (int time = 0; time < 2; ++time) {
        desktop.clipboard.clear();
        click(control(&window, "按钮1"));
        written.append(desktop.clipboard);
    }
    EXPECT_EQ(written, (QStringList{rule, rule}));
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[0].text, desktop.messages[1].text);
    EXPECT_EQ(desktop.messages[1].text, fromUtf8(messages::backgroundDone));
}

TEST_F(BackgroundCssTest, AFailedClipboardWriteIsReported)
{
    desktop.clipboardFails = true;
    generate(u("http://img.pelmora.example/bg.jpg"));
    EXPECT_EQ(desktop.clipboardWrites, 1);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("代码生成失败"));
    EXPECT_EQ(desktop.messages[0].title, u("信息："));
    EXPECT_EQ(control<EditBox>(&window, "编辑框_背景图")->text(), u("http://img.pelmora.example/bg.jpg"));
}

// The fixed-background window opened from a real main window, as the menu opens it.
class BackgroundWindowOverMainWindowTest : public testing::Test {
protected:
    BackgroundWindowOverMainWindowTest()
    {
        window.runStartUp();
        window.show();
        jobs.settle();
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;
    RecordingSkin skin{jobs};
    QTemporaryDir cache;
    MainWindow window{{desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), skin.applier()}};
};

// The main window is out of sight while the background window is open and comes back with its
// inputs as they were, whether the window is closed by its close box or with Escape; the next
// opening starts with the sample address again.
TEST_F(BackgroundWindowOverMainWindowTest, HidesTheMainWindowWhileOpenAndShowsItUnchangedAfter)
{
    control<EditBox>(&window, "编辑框_海报宽度")->write(u("1234"));
    click(control(&window, "选择框1_天猫店铺"));
    jobs.settle();
    const auto before = snapshot(&window);

    struct Opening {
        bool mainWindowHidden = false;
        QWidget* owner = nullptr;
        QString address;
    };
    std::vector<Opening> openings;
    const auto look = [&](QWidget* background) {
        auto* field = control<EditBox>(background, "编辑框_背景图");
        openings.push_back({window.isHidden(), background->parentWidget(), field ? field->text() : QString()});
        if (field != nullptr)
            typeInto(field, u("/other.jpg"));
    };

    onModalWindow([&](QWidget* background) {
        look(background);
        background->close();
    });
    openBackgroundWindow(&window, desktop);
    EXPECT_TRUE(window.isVisible());

    onModalWindow([&](QWidget* background) {
        look(background);
        QTest::keyClick(background, Qt::Key_Escape);
    });
    openBackgroundWindow(&window, desktop);
    EXPECT_TRUE(window.isVisible());

    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& opening : openings) {
        EXPECT_TRUE(opening.mainWindowHidden);
        EXPECT_EQ(opening.owner, nullptr);
        EXPECT_EQ(opening.address, fromUtf8(sampleBackgroundAddress));
    }
    EXPECT_EQ(snapshot(&window), before);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.clipboardWrites, 0);
}

// With the main window hidden, the background window is the only one on screen: closing it must
// not be taken for closing the program's last window, which would end the program.
TEST_F(BackgroundWindowOverMainWindowTest, ClosingItDoesNotEndTheProgram)
{
    constexpr int ownExitCode = 42;
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, [&] {
        onModalWindow([](QWidget* background) { background->close(); });
        openBackgroundWindow(&window, desktop);
        // A quit caused by the closing is already queued by now and would come first.
        QTimer::singleShot(100, [] { QCoreApplication::exit(ownExitCode); });
    });
    EXPECT_EQ(QApplication::exec(), ownExitCode);
    EXPECT_EQ(lastWindowClosed.count(), 0);
    EXPECT_TRUE(window.isVisible());
}

// The owner asks for an update check, opens the fixed-background window before the answer is in
// and switches to another program; the answer's box belongs to the background window, and
// closing it ends nothing. The program ends when the owner closes the main window.
TEST(BackgroundWindowAndAnAnswer, ClosingTheAnswerLeavesTheProgramRunningUntilTheMainWindowCloses)
{
    QtDesktop desktop;
    RecordingJobs jobs;
    RecordingSkin skin{jobs};
    QTemporaryDir cache;
    const WindowAddresses addresses = WindowAddresses::standard();
    jobs.servedPages.insert(addresses.announcementPage,
                            utf8ToGbk("Pelmora网店装修软件最新版版本号为5.0（建议使用旧版的朋友及时更新哦！）"));
    MainWindow window({desktop, jobs, [] { return 1u; }, addresses, cache.path(), skin.applier()});
    window.runStartUp();
    window.show();
    jobs.settle();
    jobs.holdAnswers = true;

    struct {
        bool noWindowActive = false;
        QWidget* background = nullptr;
        QWidget* boxOwner = nullptr;
        QString boxText;
        bool backgroundOpenAfterTheBox = false;
        bool mainWindowBack = false;
    } seen;
    QTimer::singleShot(0, [&] {
        window.menu().检测更新->trigger();
        ASSERT_EQ(jobs.pendingCount(), 1);
        onModalWindow([&](QWidget* background) {
            seen.background = background;
            QApplication::setActiveWindow(nullptr); // the owner is in another program
            seen.noWindowActive = QApplication::activeWindow() == nullptr;
            onModalWindow(
                [&, background = QPointer<QWidget>(background)](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(box, nullptr);
                    seen.boxOwner = box->parentWidget();
                    seen.boxText = box->text();
                    box->buttons().first()->click();
                    // A quit caused by the closing is queued by now and would come first.
                    QTimer::singleShot(100, [&seen, background] {
                        seen.backgroundOpenAfterTheBox = background && background->isVisible();
                        if (background)
                            background->close();
                    });
                },
                5000, background);
            jobs.deliver(jobs.requests.size() + jobs.pageRequests.size() - 1);
        });
        openBackgroundWindow(&window, desktop);
        seen.mainWindowBack = window.isVisible();
        window.close();
    });
    QTimer guard; // a program that does not end with its main window fails here
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    EXPECT_EQ(QApplication::exec(), 0) << "closing the main window ends the program";

    EXPECT_TRUE(seen.noWindowActive);
    EXPECT_EQ(seen.boxText, u("亲，您现在用的就是最新版！Pelmora网店装修软件5.0"));
    EXPECT_NE(seen.background, nullptr);
    EXPECT_EQ(seen.boxOwner, seen.background) << "the box belongs to the window on screen";
    EXPECT_TRUE(seen.backgroundOpenAfterTheBox) << "closing the box ended nothing";
    EXPECT_TRUE(seen.mainWindowBack);
}

// Whichever window closes last, only the owner's closing of the main window ends the program:
// here a window without an owner closes while the main window is hidden.
TEST(BackgroundWindowAndAnAnswer, OnlyClosingTheMainWindowEndsTheProgram)
{
    RecordingDesktop desktop;
    RecordingJobs jobs;
    RecordingSkin skin{jobs};
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), skin.applier()});
    window.show();
    bool runningAfterTheOtherWindowClosed = false;
    QTimer::singleShot(0, [&] {
        window.hide();
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->close();
        // A quit caused by the closing is queued by now and would come first.
        QTimer::singleShot(100, [&] {
            runningAfterTheOtherWindowClosed = true;
            window.show();
            window.close();
        });
    });
    QTimer guard; // a program that does not end with its main window fails here
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    EXPECT_EQ(QApplication::exec(), 0) << "closing the main window ends the program";
    EXPECT_TRUE(runningAfterTheOtherWindowClosed);
}

} // namespace
