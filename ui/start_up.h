#pragma once

#include <QObject>

#include <array>
#include <vector>

class PreviewStandIns;
class PictureBox;
class QCheckBox;
class QWidget;

// The start-up sequence, run once when the main window has been created: the skin, the tool
// banner, the handle style's controls alone, the Taobao shop, and the update check. Nothing of it
// waits for the network: the banner shows when its download ends. The skin and the update check
// belong to other parts: the sequence asks for them by its two signals, at their place in it.
class StartUp final : public QObject {
    Q_OBJECT

public:
    struct Controls {
        // Hidden in this order, then the handle preview shown again.
        std::vector<QWidget*> hiddenAtStart;
        QWidget* handlePreview;
        QCheckBox* taobaoBox;
        std::array<PictureBox*, 3> thumbnails;
    };

    StartUp(QObject* owner, const Controls& controls, PreviewStandIns& standIns);

    void run();

    // The steps, in the order run() takes them. The version text and the handle addresses are
    // fixed values of the program, set before any step.
    void applyStartUpSkin() { emit startUpSkinDue(); }
    void showToolBanner();
    void showHandleStyleAlone();
    void checkTaobaoShop();
    void hideThumbnails();
    void checkUpdateAtStart() { emit updateCheckDue(); }

signals:
    void startUpSkinDue();
    void updateCheckDue();

private:
    Controls controls_;
    PreviewStandIns& standIns_;
};
