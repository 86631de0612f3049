// The owner's settings in the user's own settings file. A program of its own, without the window
// tests' main: that one turns on QStandardPaths' test mode, which moves the file elsewhere, and
// QSettings fixes the folder of its user files at the first use in a process.
#include "tests/support/temporary_folder.h"
#include "ui/owner_settings.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Missing keys take their defaults (a new owner's choices); what the owner keeps lands in
// $XDG_CONFIG_HOME/Pelmora/pelmora.conf, an INI file under the key names the documentation gives,
// and a key that holds no truth value takes its default.
TEST(OwnerSettingsFile, TheUsersSettingsAreAnIniFileInTheConfigurationFolder)
{
    const TemporaryFolder configuration;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", configuration.path().c_str(), 1), 0);
    EXPECT_EQ(OwnerSettings::user()->choices(), recommendedChoices()) << "no file yet";

    OwnerSettings::user()->setChoices({.acceptHttps = true, .checkInputs = false, .keepOwnArrows = false,
                                       .improvedCode = false, .restoreLast = true});
    const QString file = QString::fromStdString((configuration.path() / "Pelmora" / "pelmora.conf").string());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString text = QString::fromUtf8(written.readAll());
    for (const char* line : {"[addresses]\nacceptHttps=true", "[generate]\ncheckInputs=false", "[arrows]\nkeepOwn=false",
                             "[code]\nimproved=false", "[startup]\nrestoreLast=true"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << " in\n" << text.toStdString();

    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("arrows/keepOwn"), QStringLiteral("yes"));
    ini.sync();
    EXPECT_EQ(OwnerSettings::user()->choices(), (OwnerChoices{.acceptHttps = true, .checkInputs = false, .keepOwnArrows = true,
                                                              .improvedCode = false, .restoreLast = true}));
}

} // namespace
