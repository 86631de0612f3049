// What the owner and the log are told when something fails: a worker program that cannot be
// started is told once in a box, and each area logs why it shows nothing in a category of its own.
#include "look/skin_library.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "ui/qt_whole_file.h"
#include "jobs/worker_jobs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const QString workerTitle = u("辅助程序没能启动");
const QString workerLost = u("图片预览、海报尺寸和使用次数都无法显示：本软件的辅助程序没能启动。\n");

// The messages logged while it lives.
class CapturedLog final {
public:
    CapturedLog() : previous_(qInstallMessageHandler(&record)) { current_ = this; }
    ~CapturedLog()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }

    // True when a message of the category and type holds every piece of text.
    bool has(const char* category, QtMsgType type, const QStringList& pieces) const
    {
        for (const Entry& entry : entries_) {
            if (entry.category != QLatin1String(category) || entry.type != type)
                continue;
            if (std::all_of(pieces.begin(), pieces.end(), [&](const QString& piece) { return entry.text.contains(piece); }))
                return true;
        }
        return false;
    }

private:
    struct Entry {
        QString category;
        QtMsgType type;
        QString text;
    };

    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        current_->entries_.push_back({QString::fromLatin1(context.category), type, text});
    }

    static inline CapturedLog* current_ = nullptr;
    QtMessageHandler previous_;
    std::vector<Entry> entries_;
};

// However many jobs fail for want of their worker, the owner is told once: what stays empty,
// and the file that could not be run or the system's refusal.
TEST(WorkerStartNotice, ToldOnceWithTheFileOrTheRefusal)
{
    const struct {
        const char* name;
        WorkerStartFailure failure;
        QString why;
    } cases[] = {
        {"file", {"/opt/x/pelmora-picture-worker", true, "posix_spawn: No such file or directory"},
         u("找不到或无法运行这个文件：/opt/x/pelmora-picture-worker")},
        {"system", {"/opt/x/pelmora-worker", false, "memfd_create: Function not implemented"}, u("系统拒绝启动它。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDesktop desktop;
        RecordingJobs jobs;
        jobs.workersCannotStart = c.failure;
        QTemporaryDir cache;
        MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), {}});
        window.runStartUp();
        jobs.settle();
        control<EditBox>(&window, "编辑框1_图片1")->write("http://img.test/a.jpg");
        control<EditBox>(&window, "编辑框1_图片2")->write("http://img.test/b.jpg");
        jobs.settle();
        ASSERT_GE(jobs.log.filter("picture ").size(), 3) << "start-up's pictures and the two posters";
        ASSERT_GE(jobs.pageRequests.size(), 1u);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, workerLost + c.why);
        EXPECT_EQ(desktop.messages[0].title, workerTitle);
    }
}

// The real jobs with worker programs that are not there: the box names the file, and the
// pelmora.jobs log says which job went without an answer and why.
TEST(WorkerStartNotice, AMissingWorkerProgramIsToldAndLogged)
{
    CapturedLog log;
    RecordingDesktop desktop;
    WorkerJobs jobs("/nonexistent/pelmora-picture-worker", "/nonexistent/pelmora-worker");
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), {}});
    control<EditBox>(&window, "编辑框1_图片1")->write("http://127.0.0.1:9/poster.png");
    ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 20000));
    control<EditBox>(&window, "编辑框1_图片2")->write("http://127.0.0.1:9/second.png");
    ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 20000));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, workerLost + u("找不到或无法运行这个文件：/nonexistent/pelmora-picture-worker"));
    EXPECT_EQ(desktop.messages[0].title, workerTitle);
    EXPECT_TRUE(log.has("pelmora.jobs", QtWarningMsg,
                        {"http://127.0.0.1:9/second.png", "could not be started", "/nonexistent/pelmora-picture-worker"}));
}

// A picture and a page that cannot be had leave the window without them, and the log says why.
TEST(FailureLog, PicturesAndPagesThatShowNothingAreLogged)
{
    CapturedLog log;
    RecordingDesktop desktop;
    RecordingJobs jobs; // serves nothing: every download and page fails
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), {}});
    window.runStartUp();
    control<EditBox>(&window, "编辑框1_图片2")->write("http://img.test/missing.jpg");
    jobs.settle();
    EXPECT_TRUE(log.has("pelmora.pictures", QtWarningMsg, {"http://img.test/missing.jpg", "could not be downloaded"}));
    EXPECT_TRUE(log.has("pelmora.page", QtWarningMsg, {"no newest version", "not served"}));
    EXPECT_TRUE(log.has("pelmora.page", QtWarningMsg, {"no count of uses", "not served"}));
}

// A file that cannot be written: the box's reason in Chinese, the system's English in the log
// beside the path.
TEST(FailureLog, AFileNotWrittenIsToldInChineseAndLoggedInEnglish)
{
    CapturedLog log;
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(u("page.html"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(u("page.html")));
    EXPECT_EQ(writeWholeFile(target, "page"), std::optional<QString>(u("这是一个文件夹，不是文件。")));
    EXPECT_TRUE(log.has("pelmora.files", QtWarningMsg,
                        {QDir::toNativeSeparators(target), u("it is a folder, not a regular file")}));
}

TEST(FailureLog, ASkinEngineThatDoesNotLoadIsLogged)
{
    CapturedLog log;
    SkinLibrary library([] { return QByteArray("no shared object"); });
    library.applySkin("a skin");
    EXPECT_FALSE(library.isLoaded());
    EXPECT_TRUE(log.has("pelmora.skin", QtWarningMsg, {"could not be loaded"}));
}

} // namespace
