#pragma once

#include "core/owner_choices.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The owner's choices (see ownerSettings), kept in the user's settings (on Linux
// `$XDG_CONFIG_HOME/Pelmora/pelmora.conf`, an INI file): read once when the window is built, a
// key that is missing or unreadable taking the table's default, and written when they change.

class OwnerSettings final {
public:
    // The user's own settings; a test gives a file of its own (INI format).
    static std::unique_ptr<OwnerSettings> user();
    static std::unique_ptr<OwnerSettings> inFile(const QString& path);
    ~OwnerSettings();

    const OwnerChoices& choices() const { return choices_; }
    // Keeps the choices and writes them at once.
    void setChoices(const OwnerChoices& choices);

    // The carousel files opened or saved last, newest first, at most five.
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

private:
    explicit OwnerSettings(std::unique_ptr<QSettings> store);

    std::unique_ptr<QSettings> store_;
    OwnerChoices choices_;
};
