#include "ui/owner_settings.h"

#include <QSettings>

namespace {

constexpr char acceptHttpsKey[] = "addresses/acceptHttps";
constexpr char checkInputsKey[] = "generate/checkInputs";
constexpr char keepOwnArrowsKey[] = "arrows/keepOwn";
constexpr char improvedCodeKey[] = "code/improved";
constexpr char restoreLastKey[] = "startup/restoreLast";
constexpr char recentFilesKey[] = "files/recent";
constexpr int recentFileCount = 5;

} // namespace

std::unique_ptr<OwnerSettings> OwnerSettings::user()
{
    // The system's own place for a user's settings: on Linux the INI file
    // $XDG_CONFIG_HOME/Pelmora/pelmora.conf (Qt's IniFormat would name it pelmora.ini), on Windows
    // the registry, as Windows programs keep their settings. Qt's default format is that native
    // one unless a program chooses another, as the window tests do on Windows to stay out of the
    // registry.
    return std::unique_ptr<OwnerSettings>(new OwnerSettings(std::make_unique<QSettings>(
        QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Pelmora"), QStringLiteral("pelmora"))));
}

std::unique_ptr<OwnerSettings> OwnerSettings::inFile(const QString& path)
{
    return std::unique_ptr<OwnerSettings>(new OwnerSettings(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

OwnerSettings::OwnerSettings(std::unique_ptr<QSettings> store) : store_(std::move(store))
{
    // A key that is missing, or holds anything but a truth value, is off.
    const auto flag = [this](const char* key) { return store_->value(QLatin1String(key)).toString() == QLatin1String("true"); };
    choices_.acceptHttps = flag(acceptHttpsKey);
    choices_.checkInputs = flag(checkInputsKey);
    choices_.keepOwnArrows = flag(keepOwnArrowsKey);
    choices_.improvedCode = flag(improvedCodeKey);
    choices_.restoreLast = flag(restoreLastKey);
}

OwnerSettings::~OwnerSettings() = default;

void OwnerSettings::setChoices(const OwnerChoices& choices)
{
    choices_ = choices;
    store_->setValue(QLatin1String(acceptHttpsKey), choices.acceptHttps);
    store_->setValue(QLatin1String(checkInputsKey), choices.checkInputs);
    store_->setValue(QLatin1String(keepOwnArrowsKey), choices.keepOwnArrows);
    store_->setValue(QLatin1String(improvedCodeKey), choices.improvedCode);
    store_->setValue(QLatin1String(restoreLastKey), choices.restoreLast);
    store_->sync();
}

QStringList OwnerSettings::recentFiles() const
{
    return store_->value(QLatin1String(recentFilesKey)).toStringList().mid(0, recentFileCount);
}

void OwnerSettings::setRecentFiles(const QStringList& files)
{
    store_->setValue(QLatin1String(recentFilesKey), files.mid(0, recentFileCount));
    store_->sync();
}
