#include "ui/start_up.h"

#include "ui/picture_box.h"
#include "ui/preview_stand_ins.h"
#include "ui/window_plug_ins.h"

#include <QCheckBox>

StartUp::StartUp(const Controls& controls, PreviewStandIns& standIns, StartUpSkin* skin, StartUpUpdateCheck* updateCheck)
    : controls_(controls), standIns_(standIns), skin_(skin), updateCheck_(updateCheck)
{
}

void StartUp::run()
{
    applyStartUpSkin();
    showToolBanner();
    showHandleStyleAlone();
    checkTaobaoShop();
    hideThumbnails();
    checkUpdateAtStart();
}

void StartUp::applyStartUpSkin()
{
    if (skin_ != nullptr)
        skin_->applyStartUpSkin();
}

void StartUp::showToolBanner() { standIns_.showToolBanner(); }

void StartUp::showHandleStyleAlone()
{
    for (QWidget* control : controls_.hiddenAtStart)
        control->hide();
    controls_.handlePreview->show();
}

void StartUp::checkTaobaoShop() { controls_.taobaoBox->setChecked(true); }

void StartUp::hideThumbnails()
{
    for (PictureBox* box : controls_.thumbnails)
        box->hide();
}

void StartUp::checkUpdateAtStart()
{
    if (updateCheck_ != nullptr)
        updateCheck_->checkUpdateAtStart();
}
