#pragma once

#include <QObject>
#include <QString>

class OwnerSettings;
class QWidget;
class WindowContent;

// The window's content kept for the next start, while the owner's startup/restoreLast is on: a
// carousel file written when the window closes and after every Generate whose inputs passed, and
// read back at start-up instead of the samples. With the setting off nothing is written or read.
class LastContent final : public QObject {
public:
    // `path`: the file, in the user's data folder, made when missing.
    LastContent(QWidget* window, WindowContent& content, const OwnerSettings& settings, QString path);

    void keep();
    // Fills the window from the file; false when the setting is off or the file cannot be opened,
    // which leaves the window as it is and says nothing: start-up goes on with the samples.
    bool restore();

    const QString& path() const { return path_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContent& content_;
    const OwnerSettings& settings_;
    QString path_;
};
