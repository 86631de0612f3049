#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The owner's choices beyond the program's standard behaviour, each off until the owner turns it
// on in the settings window; a program whose owner never did behaves as it always has. Kept in
// the user's settings (on Linux `$XDG_CONFIG_HOME/Pelmora/pelmora.conf`, an INI file), read once
// when the window is built and written when they change.
struct OwnerChoices {
    bool acceptHttps = false;   // addresses/acceptHttps: https and "//" addresses are accepted
    bool checkInputs = false;   // generate/checkInputs: Generate refuses sizes and numbers that cannot be
    bool keepOwnArrows = false; // arrows/keepOwn: the arrow style fills only empty arrow fields
    bool improvedCode = false;  // code/improved: pop-ups on hover, 无轮播 starts with one slide shown
    bool restoreLast = false;   // startup/restoreLast: start-up brings back the last content

    bool operator==(const OwnerChoices&) const = default;
};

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
