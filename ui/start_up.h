#pragma once

#include <array>
#include <vector>

class PreviewStandIns;
class PictureBox;
class QCheckBox;
class QWidget;
class StartUpSkin;
class StartUpUpdateCheck;

// The start-up sequence, run once when the main window has been created: the skin, the tool
// banner, the handle style's controls alone, the Taobao shop, and the update check. Nothing of it
// waits for the network: the banner shows when its download ends.
class StartUp final {
public:
    struct Controls {
        // Hidden in this order, then the handle preview shown again.
        std::vector<QWidget*> hiddenAtStart;
        QWidget* handlePreview;
        QCheckBox* taobaoBox;
        std::array<PictureBox*, 3> thumbnails;
    };

    StartUp(const Controls& controls, PreviewStandIns& standIns, StartUpSkin* skin, StartUpUpdateCheck* updateCheck);

    void run();

    // The steps, in the order run() takes them. The version text and the handle addresses are
    // fixed values of the program, set before any step.
    void applyStartUpSkin();
    void showToolBanner();
    void showHandleStyleAlone();
    void checkTaobaoShop();
    void hideThumbnails();
    void checkUpdateAtStart();

private:
    Controls controls_;
    PreviewStandIns& standIns_;
    StartUpSkin* skin_;
    StartUpUpdateCheck* updateCheck_;
};
