// The menu item 预览轮播效果: the page of what Generate would write, next to the cache files,
// handed to the browser; the refusals of Generate; no clipboard and no usage count.
#include "core/messages.h"
#include "tests/support/preview_page_reading.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/preview_command.h"
#include "ui/reset_and_clear.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include <regex>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PreviewCommandTest : public ::testing::Test {
protected:
    // Each test starts from a window that has run its start-up, with its jobs settled. jobsAtStart
    // records how many jobs that took, so later checks of jobs.log can measure from this baseline
    // instead of from zero.
    PreviewCommandTest()
    {
        window.runStartUp();
        jobs.settle();
        jobsAtStart = jobs.log.size();
    }

    void write(const char* name, const QString& text) { control<EditBox>(&window, name)->write(text); }
    void preview() { window.menu().预览轮播效果->trigger(); }
    // The page sits in the cache folder, which is a temporary directory, so every test writes its
    // page into a folder that is removed when the test ends.
    QString pagePath() const { return QDir(cache.path()).filePath(u(".carousel-preview.html")); }

    // Returns nullopt when the page file cannot be opened for reading, for instance when no
    // preview has written it yet.
    std::optional<PreviewPageContent> page() const
    {
        QFile file(pagePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return readPreviewPage(file.readAll().toStdString());
    }

    // A missing page becomes a readable placeholder, so a failed HasSubstr prints that text
    // instead of an empty string.
    std::string pageCode() const
    {
        const std::optional<PreviewPageContent> content = page();
        return content ? content->code : "(no readable page)";
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    // Members are built in declaration order, so desktop, jobs and cache already exist when the
    // window is given them and the cache path.
    MainWindow window{{desktop, jobs, [] { return 100000u; }, WindowAddresses::standard(), cache.path()}};
    qsizetype jobsAtStart = 0;
};

TEST_F(PreviewCommandTest, WritesThePageOfWhatGenerateWouldWriteAndOpensIt)
{
    control<QAbstractButton>(&window, "按钮_缩略图样式")->click();
    // Fills the picture and link boxes of slides 4 through 6, so the page has content that the
    // check at the end can find.
    for (int n = 4; n <= 6; ++n) {
        write(QString(u("编辑框1_图片%1")).arg(n).toUtf8().constData(), QString(u("http://img.test/海报%1.jpg")).arg(n));
        write(QString(u("编辑框1_链接%1")).arg(n).toUtf8().constData(), QString(u("http://shop.test/%1")).arg(n));
    }
    // Settles the jobs that the edits started, so the count taken next holds only what the preview
    // itself adds.
    jobs.settle();
    const qsizetype jobsBefore = jobs.log.size();

    preview();

    // The page is opened as a fully encoded file URL, so any space or non-ASCII character in the
    // temporary path shows up percent-encoded.
    EXPECT_EQ(desktop.openedAddresses, QStringList{QUrl::fromLocalFile(pagePath()).toString(QUrl::FullyEncoded)});
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.clipboardWrites, 0);
    EXPECT_EQ(jobs.log.size(), jobsBefore) << "no usage count, no download";
    EXPECT_TRUE(QFileInfo(pagePath()).fileName().startsWith(QLatin1Char('.')));

    // Generate's first code, from a token drawn the same way, is the code of the page.
    click(control(&window, "按钮_生成代码"));
    // The page must hold exactly the code that Generate puts on the clipboard.
    EXPECT_EQ(pageCode(), desktop.clipboard.toStdString());
    EXPECT_THAT(pageCode(), HasSubstr("海报6.jpg"));
}

TEST_F(PreviewCommandTest, ABrowserThatCannotBeAskedIsSaidWithThePagesPath)
{
    desktop.browserFails = true;
    // Calls the command directly rather than through the menu, so its false return can be checked.
    EXPECT_FALSE(window.previewCommand().previewCarousel());
    ASSERT_EQ(desktop.messages.size(), 1u);
    // The message ends with the page's path in native separators, so the user can open the file by
    // hand.
    EXPECT_EQ(desktop.messages[0].text, u("无法打开浏览器。预览页面已保存在：") + QDir::toNativeSeparators(pagePath()));
    EXPECT_EQ(desktop.messages[0].title, u("预览轮播效果"));
    EXPECT_TRUE(page().has_value()) << "the page is there to be opened by hand";
}

TEST_F(PreviewCommandTest, ARefusedRequestShowsTheRefusalAndWritesNoPage)
{
    // Each case empties one box that Generate refuses to go without, and pairs it with the refusal
    // message expected for it.
    const std::pair<const char*, std::string_view> cases[] = {
        {"编辑框1_链接2", messages::halfFilledSlide},
        {"编辑框_高度", messages::missingPosterHeight},
    };
    for (const auto& [emptied, refusal] : cases) {
        desktop.messages.clear();
        // Resets to defaults every round, so the box emptied in the previous case does not carry
        // into the next one.
        window.resetAndClear().resetToDefaults();
        write(emptied, QString());
        preview();
        ASSERT_EQ(desktop.messages.size(), 1u) << emptied;
        EXPECT_EQ(desktop.messages[0].text, fromUtf8(refusal));
        // No page exists from an earlier step, because in this test no preview ever succeeds.
        EXPECT_FALSE(QFileInfo::exists(pagePath()));
        EXPECT_TRUE(desktop.openedAddresses.isEmpty());
    }
    EXPECT_EQ(desktop.clipboardWrites, 0);
}

TEST_F(PreviewCommandTest, LeavesTheEffectGenerateKeepsAlone)
{
    // With no effect box checked the code keeps the last Generate's effect; a preview is no Generate.
    control<QCheckBox>(&window, "选择框1_左右轮播")->setChecked(false);
    control<QCheckBox>(&window, "选择框1_上下轮播")->setChecked(true);
    preview();
    // The vertical effect box was checked, so the page carries 'scrolly'.
    EXPECT_THAT(pageCode(), HasSubstr("'effect':'scrolly'"));

    control<QCheckBox>(&window, "选择框1_上下轮播")->setChecked(false);
    click(control(&window, "按钮_生成代码"));
    EXPECT_THAT(desktop.clipboard.toStdString(), Not(HasSubstr("'effect'")));
    preview();
    // After a Generate with no effect box checked, the preview leaves the effect out just as
    // Generate's code does.
    EXPECT_THAT(pageCode(), Not(HasSubstr("'effect'")));
}

TEST_F(PreviewCommandTest, EachPageHasItsOwnScriptNonce)
{
    preview();
    const std::optional<PreviewPageContent> first = page();
    preview();
    const std::optional<PreviewPageContent> second = page();
    ASSERT_TRUE(first.has_value() && second.has_value());
    // std::regex rather than MatchesRegex: googletest's own expressions on Windows know no classes.
    EXPECT_TRUE(std::regex_match(first->scriptNonce, std::regex("[A-Za-z0-9+/]{22}=="))) << first->scriptNonce;
    // Two previews in a row must not reuse a nonce.
    EXPECT_NE(first->scriptNonce, second->scriptNonce);
}

TEST_F(PreviewCommandTest, APageThatCannotBeWrittenIsReported)
{
    // A folder or a FIFO (where the system has them) in the page's place is left as it is.
    ASSERT_TRUE(QDir(cache.path()).mkdir(u(".carousel-preview.html")));
    // Each case pairs a file name with the line that the message must end with for that kind of
    // entry.
    std::vector<std::pair<QString, QString>> cases = {{u(".carousel-preview.html"), u("\n这是一个文件夹，不是文件。")}};
#ifndef _WIN32
    ASSERT_EQ(mkfifo(QFile::encodeName(QDir(cache.path()).filePath(u(".fifo.html"))).constData(), 0644), 0);
    cases.emplace_back(u(".fifo.html"), u("\n这是一个管道（FIFO），不是普通文件。"));
#endif
    for (const auto& [name, kind] : cases) {
        desktop.messages.clear();
        const QString path = QDir(cache.path()).filePath(name);
        // Listing hidden and system entries too proves that the failed write leaves nothing new
        // behind in the folder.
        const QStringList before = QDir(cache.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const bool wasFolder = QFileInfo(path).isDir();
        // A separate command is built for each case's path, so the FIFO can be tested under a name
        // other than the window's page.
        PreviewCommand command(nullptr, window.generateCommand(), desktop, path, [] { return 100000u; });
        EXPECT_FALSE(command.previewCarousel()) << name.toStdString();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].title, fromUtf8(messages::previewTitle));
        EXPECT_TRUE(desktop.messages[0].text.startsWith(fromUtf8(messages::previewNotWritten)));
        EXPECT_TRUE(desktop.messages[0].text.endsWith(kind)) << desktop.messages[0].text.toStdString();
        EXPECT_TRUE(desktop.openedAddresses.isEmpty());
        EXPECT_EQ(QFileInfo(path).isDir(), wasFolder);
        // Whatever stood in the page's place must not have been turned into a regular file.
        EXPECT_FALSE(QFileInfo(path).isFile()) << name.toStdString();
        EXPECT_EQ(QDir(cache.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }
}

// The cache folder is the user's: a link planted in the page's place is replaced by the page,
// never written through.
TEST_F(PreviewCommandTest, ALinkInThePagesPlaceIsReplacedNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(u("victim.html"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Plants a link in the page's place that points at a file outside the cache folder.
    ASSERT_TRUE(QFile::link(victim, pagePath()));
    preview();
    EXPECT_EQ(desktop.openedAddresses.size(), 1);
    // The link itself has been replaced by the page rather than followed.
    EXPECT_FALSE(QFileInfo(pagePath()).isSymLink());
    EXPECT_THAT(pageCode(), HasSubstr("nav_"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The target still holds only what was written to it before the preview.
    EXPECT_TRUE(file.readAll() == "kept") << "the link's target was written through";
}

} // namespace
