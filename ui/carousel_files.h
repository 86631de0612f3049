#pragma once

#include <QObject>
#include <QString>

#include <vector>

class ContentForm;
class Desktop;
class OwnerSettings;
class QMenu;
class WindowDocument;

// Carousel files: the window's content saved into a `.pelmora` file and opened from one, and the
// carousel files used last in a submenu. Opening is all or nothing: a file that cannot be read
// changes nothing and a message says why; addresses that the fields would refuse under the
// current settings are listed in one box, and the file opens only when the owner accepts them as
// they are, so the file in use always holds what the window shows. Saving writes into the file in
// use (asking where only when there is none), whole or not at all (a link there is replaced, never
// written through).
class CarouselFiles final : public QObject {
public:
    CarouselFiles(QMenu* recentFiles, ContentForm& form, WindowDocument& document, Desktop& desktop,
                  OwnerSettings& settings);

    // The file dialog, then the file chosen.
    void chooseAndOpen();
    // Into the file in use; with none, as saveAs.
    void save();
    // The file dialog, then the file chosen.
    void saveAs();

    // False when nothing was opened or saved (the reason was shown, or the owner declined).
    bool open(const QString& path);
    bool saveTo(const QString& path);

    // The file in use (opened or saved last); empty when there is none.
    QString currentFile() const;

    // Whether the window may close: with changes not saved into the file in use, the owner is
    // asked 保存 / 不保存 / 取消; false on 取消, or when the save failed.
    bool mayClose();

    // Fills the submenu from the settings: newest first, each entry the file's name, its full path
    // as tooltip; a file that is no longer there is shown disabled.
    void showRecentFiles();

private:
    void chooseAndSave(const QString& title);
    void remember(const QString& path);
    QString dialogFolder() const;

    QMenu* recentFiles_;
    ContentForm& form_;
    WindowDocument& document_;
    Desktop& desktop_;
    OwnerSettings& settings_;
};

struct ContentProblem;

// The lines of a box that lists what the address checks say about a content, one a field:
// "图片3地址：ftp://…（应该以 http:// 开头）", a text cut after 80 characters.
QString problemLines(const std::vector<ContentProblem>& problems);
