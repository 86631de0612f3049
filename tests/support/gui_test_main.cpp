// The main of the window tests: a QApplication on the offscreen platform unless told otherwise
// (gtest_discover_tests runs the binary at build time without the test environment).
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // no test writes into the user's own folders
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
