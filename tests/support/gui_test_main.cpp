// The main of the window tests: a QApplication on the offscreen platform unless told otherwise
// (gtest_discover_tests runs the binary at build time without the test environment).
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A window built without settings of its own reads the user's settings file: each test gets a
// fresh one, so that every test starts with the owner's settings all off and what one turns on
// (the offer to accept https addresses, answered 确定) ends with it.
class FreshUserSettings final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        const QString folder = QDir(root_.path()).filePath(QString::number(++tests_));
        QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder);
    }

private:
    QTemporaryDir root_;
    int tests_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PELMORA_TEST_FONT_FOLDER
    // On Windows the offscreen platform draws only with the fonts of one folder, by default one
    // beside Qt's libraries that a static Qt does not have: without fonts every character is a
    // box, texts no longer fit their fields and the windows' pictures differ from what they are.
    // (Set here: Wine hands no QT_ variable of the environment on to a program.)
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", PELMORA_TEST_FONT_FOLDER);
#endif
#ifdef _WIN32
    // Windows' native settings are the registry, shared by every run and with the user's own
    // program; the tests keep theirs in INI files, one for each test.
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // no test writes into the user's own folders
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserSettings);
    return RUN_ALL_TESTS();
}
