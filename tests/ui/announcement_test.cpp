// The usage counter and the update check in the window: what they show for each page, and that
// the window never waits for the page.
#include "core/gbk_text.h"
#include "tests/support/loopback_server.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/program_menu_form.h"
#include "ui/update_check_part.h"
#include "ui/usage_counter_part.h"
#include "jobs/worker_jobs.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An announcement page naming a count and a version, in GBK as the page fetcher hands it over.
std::string announcement(const char* count, const char* version)
{
    // The page is built in UTF-8 and converted to GBK. The count sits inside the div after a line
    // break and indentation, and the version sits just before the full-width parenthesis.
    return utf8ToGbk(std::string("<html><div class=\"count\">\r\n            有 ") + count +
                     " 人浏览</div><p>Pelmora网店装修软件最新版版本号为" + version +
                     "（建议使用旧版的朋友及时更新哦！）</p></html>");
}

// The question expected whenever the page names version 4.9.
const QString question49 = u("亲，发现最新版：Pelmora网店装修软件4.9已经发布！\r\n您是否立即更新？");

class AnnouncementTest : public ::testing::Test {
protected:
    void startWithPage(const std::string& page)
    {
        // The page is registered before start-up, so the start-up fetches find it. settle then
        // lets the recorded jobs answer.
        jobs.servedPages.insert(addresses.announcementPage, page);
        window.runStartUp();
        window.show();
        jobs.settle();
    }

    QLabel* countLabel() { return control<QLabel>(&window, "标签_使用总次数"); }
    QTimer* refreshTimer() { return window.findChild<QTimer*>(u("时钟1")); }

    // Declared before window, because window's initializer reads addresses.
    const WindowAddresses addresses = WindowAddresses::standard();
    RecordingDesktop desktop;
    // RecordingJobs answers from servedPages and logs each request, so tests can count POST and
    // GET fetches.
    RecordingJobs jobs;
    QTemporaryDir cache;
    MainWindow window{{desktop, jobs, [] { return 1u; }, addresses, cache.path()}};
};

TEST_F(AnnouncementTest, TheCurrentVersionKeepsStartUpSilentAndShowsTheCount)
{
    startWithPage(announcement("123456", "5.0"));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(countLabel()->text(), u("123456次"));
    // Two log entries mention the announcement page, one POST for the version and one GET for the
    // count.
    EXPECT_EQ(jobs.log.filter("announcement").size(), 2) << "a POST for the version, a GET for the count";
    EXPECT_TRUE(refreshTimer()->isActive());
    EXPECT_EQ(refreshTimer()->interval(), 131400);
}

TEST_F(AnnouncementTest, AnotherVersionIsOfferedAndOkOpensThePage)
{
    desktop.nextAnswer = Desktop::Answer::Ok;
    startWithPage(announcement("7", "4.9"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    // 4.9 is lower than 5.0 and is still offered, so any version that differs counts as new.
    EXPECT_EQ(desktop.messages[0].text, question49) << "an older number is another version all the same";
    EXPECT_EQ(desktop.messages[0].title, u("信息："));
    EXPECT_EQ(desktop.messages[0].buttons, Desktop::Buttons::OkCancel);
    // OK opens the announcement page with "#xinban" appended.
    EXPECT_EQ(desktop.openedAddresses, QStringList{addresses.announcementPage + "#xinban"});
    EXPECT_EQ(countLabel()->text(), u("7次"));
}

TEST_F(AnnouncementTest, CancelDoesNothing)
{
    desktop.nextAnswer = Desktop::Answer::Cancel;
    startWithPage(announcement("7", "4.9"));
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.openedAddresses.isEmpty());
}

TEST_F(AnnouncementTest, AnUnreadablePageClaimsNothingAndShowsAnEmptyCount)
{
    // With no page served, no box appears at start-up and the label shows only its suffix.
    window.runStartUp(); // the page is not served: the fetches fail
    jobs.settle();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(countLabel()->text(), u("次"));

    // A check on request reports the failure, with an Ok button only.
    window.updateCheck().checkUpdateOnRequest();
    jobs.settle();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("暂时无法获取最新版本信息，请检查网络连接后重试！"));
    EXPECT_EQ(desktop.messages[0].title, u("检测更新"));
    EXPECT_EQ(desktop.messages[0].buttons, Desktop::Buttons::Ok);
}

TEST_F(AnnouncementTest, TheCheckOnRequestAlwaysAnswers)
{
    startWithPage(announcement("1", "5.0"));
    // GET entries are counted before the check, so the check's single fetch can be shown to be a
    // POST.
    const auto countsBefore = jobs.log.filter("GET ").size();
    window.updateCheck().checkUpdateOnRequest();
    EXPECT_TRUE(desktop.messages.empty()) << "the answer comes when the page arrives";
    jobs.settle();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("亲，您现在用的就是最新版！Pelmora网店装修软件5.0"));
    EXPECT_EQ(desktop.messages[0].title, u("没有发现新版本"));
    EXPECT_EQ(jobs.log.filter("GET ").size(), countsBefore) << "the counter does not run";
    EXPECT_TRUE(jobs.log.last().startsWith("POST "));

    jobs.servedPages.insert(addresses.announcementPage, announcement("1", "4.9"));
    desktop.nextAnswer = Desktop::Answer::Cancel;
    window.updateCheck().checkUpdateOnRequest();
    jobs.settle();
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text, question49);
}

// A count or a version from the page is text, never markup; one past 32 characters is none.
TEST_F(AnnouncementTest, ACountIsShownAsTextAndOverlongValuesAreNone)
{
    const char* markup = "<a href=\"x\"><img src=\"y\"></a>";
    startWithPage(announcement(markup, "5.0"));
    EXPECT_EQ(countLabel()->textFormat(), Qt::PlainText);
    // The markup arrives as literal characters followed by the suffix; nothing is rendered.
    EXPECT_EQ(countLabel()->text(), u(markup) + u("次"));
    window.menu().默认皮肤->trigger(); // the skin gives rich labels their text again
    EXPECT_EQ(countLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(countLabel()->text(), u(markup) + u("次"));
    window.menu().windows经典->trigger();

    jobs.servedPages.insert(addresses.announcementPage,
                            announcement(std::string(33, '9').c_str(), std::string(1 << 20, '9').c_str()));
    window.usageCounter().runUsageCounter();
    window.updateCheck().checkUpdateAtStart();
    jobs.settle();
    EXPECT_EQ(countLabel()->text(), u("次"));
    EXPECT_TRUE(desktop.messages.empty()) << "a version past the bound claims nothing";
    window.updateCheck().checkUpdateOnRequest();
    jobs.settle();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("暂时无法获取最新版本信息，请检查网络连接后重试！"));
    EXPECT_EQ(desktop.messages[0].title, u("检测更新"));
}

// One update check at a time: 检测更新 while the start-up check is on its way joins it, and the
// joined check is answered once, as a check on request always is.
TEST_F(AnnouncementTest, AMenuCheckDuringTheStartUpCheckJoinsItAndIsAnsweredOnce)
{
    const struct {
        const char* version;
        QString answer;
    } cases[] = {
        {"4.9", question49},
        {"5.0", u("亲，您现在用的就是最新版！Pelmora网店装修软件5.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        RecordingDesktop desktop;
        RecordingJobs jobs;
        QTemporaryDir cache;
        MainWindow window{{desktop, jobs, [] { return 1u; }, addresses, cache.path()}};
        jobs.servedPages.insert(addresses.announcementPage, announcement("7", c.version));
        // Held answers keep the start-up check in flight, so both menu triggers find it running
        // and add no second POST.
        jobs.holdAnswers = true;
        window.runStartUp();
        window.menu().检测更新->trigger();
        window.menu().检测更新->trigger();
        EXPECT_EQ(jobs.log.filter("POST ").size(), 1) << "no second fetch of the version";
        jobs.settle();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, c.answer);
        // The single GET comes from the start-up run of the counter.
        EXPECT_EQ(jobs.log.filter("GET ").size(), 1) << "the start-up check still runs the counter";

        window.menu().检测更新->trigger(); // the check is over: this one fetches anew
        jobs.settle();
        EXPECT_EQ(jobs.log.filter("POST ").size(), 2);
        EXPECT_EQ(desktop.messages.size(), 2u);
    }
}

TEST_F(AnnouncementTest, GenerateDoesNotWaitForItsCount)
{
    startWithPage(announcement("10", "5.0"));
    jobs.servedPages.insert(addresses.announcementPage, announcement("11", "5.0"));
    // Holding answers keeps the new count pending. The clipboard and the message must already be
    // done while the label still shows the old count.
    jobs.holdAnswers = true;
    click(control(&window, "按钮_生成代码"));
    EXPECT_FALSE(desktop.clipboard.isEmpty()) << "the code is on the clipboard";
    EXPECT_EQ(desktop.messages.size(), 1u) << "and the box was shown";
    EXPECT_EQ(countLabel()->text(), u("10次")) << "while the count is still on its way";
    jobs.settle();
    EXPECT_EQ(countLabel()->text(), u("11次"));
}

// The countdown goes on from where it was: what is left of it only shrinks. A timer this long
// counts in whole seconds unless it is told to be precise, which would hide a restart; the
// test makes it precise.
TEST_F(AnnouncementTest, ARunAfterTheFirstLeavesTheRefreshCountdownAlone)
{
    // A precise timer reports remainingTime in milliseconds. After a one-second wait, with left
    // about 1000 below 131400, a restart would put the remaining time back to about 131400 and
    // fail the check.
    refreshTimer()->setTimerType(Qt::PreciseTimer);
    startWithPage(announcement("10", "5.0"));
    ASSERT_TRUE(refreshTimer()->isActive());
    QTest::qWait(1000); // what a restart would put back
    const int left = refreshTimer()->remainingTime();
    click(control(&window, "按钮_生成代码"));
    jobs.settle();
    EXPECT_EQ(refreshTimer()->interval(), 131400);
    EXPECT_LE(refreshTimer()->remainingTime(), left) << "the countdown was not started again";
}

TEST_F(AnnouncementTest, EachTickRunsTheCounter)
{
    startWithPage(announcement("10", "5.0"));
    jobs.servedPages.insert(addresses.announcementPage, announcement("12", "5.0"));
    // Changing the interval of a running QTimer restarts it, so the next tick comes after 20 ms.
    // That tick runs the counter, which sets the period back.
    refreshTimer()->setInterval(20); // a tick soon, instead of in two minutes
    ASSERT_TRUE(waitUntil([&] { return countLabel()->text() == u("12次"); }, 5000));
    EXPECT_EQ(refreshTimer()->interval(), 131400) << "the counter puts its own period back";
}

WindowAddresses loopbackAnnouncement(const LoopbackServer& server, const char* path)
{
    WindowAddresses addresses = WindowAddresses::standard();
    // Without the banner the window starts no picture job.
    addresses.toolBanner.clear(); // not what these tests are about: no picture job for it
    addresses.announcementPage = QString::fromStdString(server.url(path));
    return addresses;
}

TEST(AnnouncementOverTheNetwork, AnUnreachableHostShowsNoBoxAndAnEmptyCount)
{
    LoopbackServer server;
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    WindowAddresses addresses = WindowAddresses::standard();
    // A refused connection must end with the bare suffix and no message box.
    addresses.announcementPage = QString::fromStdString(server.refusedUrl("/announcement.html"));
    MainWindow window({desktop, jobs, [] { return 1u; }, addresses, cache.path()});
    window.runStartUp();
    window.show();
    auto* label = control<QLabel>(&window, "标签_使用总次数");
    ASSERT_TRUE(waitUntil([&] { return label->text() == u("次"); }, 20000));
    EXPECT_TRUE(desktop.messages.empty());
}

// The page is held back until the window has started up and handled a click: a start-up that
// waited for the page would wait for as long as it is held.
TEST(AnnouncementOverTheNetwork, TheWindowRespondsWhileTheSlowPageIsOnItsWay)
{
    LoopbackServer server;
    // The Gate is shared with the server, which holds the answer until open() is called.
    const auto page = std::make_shared<LoopbackServer::Gate>();
    server.serve("/announcement.html",
                 LoopbackServer::heldAnswer({LoopbackServer::okAnswer(announcement("42", "5.0"), "text/html; charset=gbk")}, page));
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, loopbackAnnouncement(server, "/announcement.html"), cache.path()});
    window.runStartUp();
    window.show();
    click(control(&window, "按钮_缩略图样式"));
    EXPECT_FALSE(control(&window, "标签_缩略图样式")->isHidden()) << "the style button was handled";
    auto* label = control<QLabel>(&window, "标签_使用总次数");
    // The label keeps its initial text until the page arrives.
    EXPECT_EQ(label->text(), u("标签")) << "before the page arrived";
    page->open();
    ASSERT_TRUE(waitUntil([&] { return label->text() == u("42次"); }, 20000));
    EXPECT_TRUE(desktop.messages.empty());
}

// A page cut off by a reset after its count still shows the count.
TEST(AnnouncementOverTheNetwork, APageCutShortStillShowsItsCount)
{
    LoopbackServer server;
    const std::string page = announcement("42", "5.0");
    // The header announces the whole page's length, but only the bytes up to the end of the count
    // are sent before the connection is reset.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nContent-Length: " +
                             std::to_string(page.size()) + "\r\n\r\n";
    const std::string countEnd = utf8ToGbk(" 人浏览");
    // The end marker is searched in the GBK bytes. The substring keeps everything up to and
    // including it.
    const std::string throughTheCount = page.substr(0, page.find(countEnd) + countEnd.size());
    server.serve("/announcement.html",
                 LoopbackServer::Answer{head + throughTheCount, {}, LoopbackServer::Answer::Ending::SendThenReset});
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, loopbackAnnouncement(server, "/announcement.html"), cache.path()});
    auto* label = control<QLabel>(&window, "标签_使用总次数");
    window.usageCounter().runUsageCounter();
    // Waits for any change from the initial text, then checks that the change is the count.
    ASSERT_TRUE(waitUntil([&] { return label->text() != u("标签"); }, 20000));
    EXPECT_EQ(label->text(), u("42次"));
}

TEST(AnnouncementOverTheNetwork, OfTwoOverlappingCountsTheLastToFinishSetsTheLabel)
{
    LoopbackServer server;
    const auto slow = std::make_shared<LoopbackServer::Gate>();
    server.serve("/announcement.html", LoopbackServer::heldAnswer({LoopbackServer::okAnswer(announcement("111", "5.0"))}, slow));
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, loopbackAnnouncement(server, "/announcement.html"), cache.path()});
    auto* label = control<QLabel>(&window, "标签_使用总次数");

    window.usageCounter().runUsageCounter(); // slow: held until the quick one has finished
    // The test waits until the first request reaches the server before serving the quick answer.
    // That way the first request is the one held at the gate.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }, 10000));
    server.serve("/announcement.html", LoopbackServer::okAnswer(announcement("222", "5.0")));
    window.usageCounter().runUsageCounter(); // quick
    ASSERT_TRUE(waitUntil([&] { return label->text() == u("222次"); }, 10000)) << "the quick one ends first";
    slow->open();
    // The slow fetch started first but finished last, and it sets the label: the last answer to
    // finish wins.
    ASSERT_TRUE(waitUntil([&] { return label->text() == u("111次"); }, 10000)) << "the slow one ends last and wins";
    EXPECT_EQ(server.requests().size(), 2u);
}

} // namespace
