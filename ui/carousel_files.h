#pragma once

#include <QObject>
#include <QString>

class Desktop;
class OwnerSettings;
class QMenu;
class QWidget;
class WindowContent;

// Carousel files: the window's content saved into a `.pelmora` file and opened from one, the
// carousel files used last in a submenu, and the window's title naming the file in use.
// Opening fills the window as if the owner had entered each value; a file that cannot be opened
// changes nothing and a message says why. Saving asks for the file every time, proposing the
// one in use, and writes it whole or not at all (a link there is replaced, never written through).
class CarouselFiles final : public QObject {
public:
    struct Controls {
        QWidget* window; // its title names the file in use
        QMenu* recentFiles;
    };

    CarouselFiles(const Controls& controls, WindowContent& content, Desktop& desktop, OwnerSettings& settings);

    // The file dialog, then the file chosen.
    void chooseAndOpen();
    void chooseAndSave();

    // False when nothing was opened or saved (the reason was shown).
    bool open(const QString& path);
    bool save(const QString& path);

    // The file opened or saved last; empty before any.
    const QString& currentFile() const { return currentFile_; }

    // Fills the submenu from the settings: newest first, each entry the file's name, its full path
    // as tooltip; a file that is no longer there is shown disabled.
    void showRecentFiles();

private:
    void useFile(const QString& path);
    QString dialogFolder() const;

    Controls controls_;
    WindowContent& content_;
    Desktop& desktop_;
    OwnerSettings& settings_;
    QString currentFile_;
};
