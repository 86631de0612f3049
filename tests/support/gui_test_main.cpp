// The main of the window tests: a QApplication on the offscreen platform unless told otherwise
// (gtest_discover_tests runs the binary at build time without the test environment).
#include "core/owner_choices.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A window built without settings of its own reads the user's settings file: each test gets a
// fresh one, so that what one test changes ends with it. It holds the settings of an owner who
// chose the 2013 program's behaviour, which is what the tests of that behaviour check; a test of
// what a new owner gets gives its window a settings file of its own.
class FreshUserSettings final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        const QString folder = QDir(root_.path()).filePath(QString::number(++tests_));
        QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder);
        QSettings user(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Pelmora"), QStringLiteral("pelmora"));
        const OwnerChoices classic = classicChoices();
        for (const OwnerSetting& setting : ownerSettings)
            user.setValue(QString::fromUtf8(setting.key.data(), static_cast<qsizetype>(setting.key.size())), classic.*setting.member);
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
