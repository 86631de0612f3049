#pragma once

#include "core/address_rules.h"

#include <QObject>

class Desktop;
class EditBox;
class QAbstractButton;

// The button of the fixed-background window: refuses an empty address and one that does not
// begin with exactly "http://", otherwise puts the CSS rule that fixes the picture behind the
// shop page on the clipboard. Every outcome is told in a box; the window stays open. With https
// addresses accepted, the address is tidied in its field first (see tidiedAddress) and may begin
// with "https://" as well.
class BackgroundCssCommand final : public QObject {
public:
    struct Controls {
        QAbstractButton* generateButton;
        EditBox* address;
    };

    BackgroundCssCommand(const Controls& controls, Desktop& desktop, HttpsAddresses https);

    void generateBackgroundCss();

private:
    Controls controls_;
    Desktop& desktop_;
    HttpsAddresses https_;
};
