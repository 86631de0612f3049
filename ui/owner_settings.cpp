#include "ui/owner_settings.h"

#include <QSettings>

namespace {

QString keyOf(const OwnerSetting& setting) { return QString::fromLatin1(setting.key.data(), static_cast<qsizetype>(setting.key.size())); }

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
    // A key that is missing, or holds anything but a truth value, keeps the setting's default.
    for (const OwnerSetting& setting : ownerSettings) {
        const QString kept = store_->value(keyOf(setting)).toString();
        choices_.*setting.member = kept == QLatin1String("true")    ? true
                                   : kept == QLatin1String("false") ? false
                                                                    : setting.byDefault;
    }
}

OwnerSettings::~OwnerSettings() = default;

void OwnerSettings::setChoices(const OwnerChoices& choices)
{
    choices_ = choices;
    for (const OwnerSetting& setting : ownerSettings)
        store_->setValue(keyOf(setting), choices.*setting.member);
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
