#pragma once

#include <QObject>

class ProgramMenuForm;
class QWidget;

// The skins of the menu "换肤": each item puts its skin on (or, "windows经典", takes the skin off)
// and then fades the window in. Start-up puts on the simple blue skin, without a fade.
class SkinChoice final : public QObject {
public:
    SkinChoice(QWidget* window, const ProgramMenuForm& menu);

    void applyStartUpSkin();

private:
    void fadeIn();

    QWidget* window_;
};
