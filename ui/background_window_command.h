#pragma once

#include <QObject>

class Desktop;
class QAbstractButton;
class QLineEdit;

// The button of the fixed-background window: refuses an empty address and one that does not
// begin with exactly "http://", otherwise puts the CSS rule that fixes the picture behind the
// shop page on the clipboard. Every outcome is told in a box; the window stays open.
class BackgroundCssCommand final : public QObject {
public:
    struct Controls {
        QAbstractButton* generateButton;
        QLineEdit* address;
    };

    BackgroundCssCommand(const Controls& controls, Desktop& desktop);

    void generateBackgroundCss();

private:
    Controls controls_;
    Desktop& desktop_;
};
