// The menu item 导出代码…: the code Generate would write, kept in an .html file the owner chooses;
// the refusals of Generate; no clipboard and no usage count.
#include "core/messages.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"
#include "ui/reset_and_clear.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Fixture: a started and settled main window over a recording desktop and recording jobs. It has
// one temporary folder for the cache and another for the exported files.
class ExportCommandTest : public ::testing::Test {
protected:
    ExportCommandTest()
    {
        window.runStartUp();
        jobs.settle();
    }

    void write(const char* name, const QString& text) { control<EditBox>(&window, name)->write(text); }
    // Queues one answer for the next file dialog, then triggers the menu item. An empty answer is
    // what the dialog gives when it is cancelled.
    void exportTo(const QString& answer)
    {
        desktop.nextFileNames = {answer};
        window.menu().导出代码->trigger();
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(u(name)); }
    // Gives empty bytes when the file cannot be opened, so a missing file and an empty one compare
    // alike.
    QByteArray bytesOf(const char* name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingDesktop desktop;
    RecordingJobs jobs;
    QTemporaryDir cache;
    QTemporaryDir folder;
    MainWindow window{{desktop, jobs, [] { return 100000u; }, WindowAddresses::standard(), cache.path()}};
};

TEST_F(ExportCommandTest, WritesTheCodeGenerateWouldWriteAsUtf8)
{
    control<QAbstractButton>(&window, "按钮_缩略图样式")->click();
    write("编辑框1_图片4", u("http://img.test/海报4😀.jpg"));
    write("编辑框1_链接4", u("http://shop.test/店铺"));
    jobs.settle();
    // Taken after settling, so only jobs the export started could change the log size.
    const qsizetype jobsBefore = jobs.log.size();

    exportTo(path("code"));

    ASSERT_EQ(desktop.fileQuestions.size(), 1u);
    EXPECT_TRUE(desktop.fileQuestions[0].toSave);
    EXPECT_EQ(desktop.fileQuestions[0].title, u("导出代码"));
    EXPECT_EQ(desktop.fileQuestions[0].filter, u("网页代码 (*.html)"));
    // On the first export the dialog starts in the home folder with the default name.
    EXPECT_EQ(desktop.fileQuestions[0].place, QDir::home().filePath(u("轮播代码.html")));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.clipboardWrites, 0);
    EXPECT_EQ(jobs.log.size(), jobsBefore) << "no usage count";
    // The answer "code" had no extension, so the file written and read back is code.html.
    const QByteArray code = bytesOf("code.html");
    EXPECT_THAT(code.toStdString(), HasSubstr("http://shop.test/店铺"));

    // Generate's first code, from a token drawn the same way, is the code of the file.
    click(control(&window, "按钮_生成代码"));
    EXPECT_EQ(QString::fromUtf8(code), desktop.clipboard);

    // The next export starts where the last one went; an .htm name stays as it is.
    exportTo(path("again.htm"));
    // The second dialog starts in the folder of the first export, with the default name rather
    // than the previous file's name.
    EXPECT_EQ(desktop.fileQuestions.back().place, path("轮播代码.html"));
    EXPECT_FALSE(bytesOf("again.htm").isEmpty());
}

TEST_F(ExportCommandTest, ARefusedRequestShowsTheRefusalAndAsksForNoFile)
{
    const std::pair<const char*, std::string_view> cases[] = {
        {"编辑框1_链接2", messages::halfFilledSlide},
        {"编辑框_高度", messages::missingPosterHeight},
    };
    for (const auto& [emptied, refusal] : cases) {
        desktop.messages.clear();
        // Each case starts from the defaults, so the one emptied field is the only reason Generate
        // refuses.
        window.resetAndClear().resetToDefaults();
        write(emptied, QString());
        exportTo(path("code.html"));
        ASSERT_EQ(desktop.messages.size(), 1u) << emptied;
        EXPECT_EQ(desktop.messages[0].text, fromUtf8(refusal));
    }
    // Checked after all cases: no refusal ever opened a file dialog, and nothing reached the
    // folder.
    EXPECT_TRUE(desktop.fileQuestions.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(ExportCommandTest, ACancelledDialogWritesNothingAndAFailedWriteSaysWhere)
{
    exportTo(QString());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(desktop.messages.empty());

    // A folder named code.html makes the write fail at the chosen path. The message gives the path
    // with native separators, then the folder reason on its own line.
    QDir(folder.path()).mkdir(u("code.html"));
    exportTo(path("code.html"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, u("代码没能写入：") + QDir::toNativeSeparators(path("code.html")) +
                                            u("\n这是一个文件夹，不是文件。"));
    EXPECT_EQ(desktop.messages[0].title, u("导出代码"));
}

} // namespace
