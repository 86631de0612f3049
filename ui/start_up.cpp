#include "ui/start_up.h"

#include "ui/picture_box.h"
#include "ui/preview_stand_ins.h"

#include <QCheckBox>

StartUp::StartUp(QObject* owner, const Controls& controls, PreviewStandIns& standIns)
    : QObject(owner), controls_(controls), standIns_(standIns)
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

void StartUp::showToolBanner() { standIns_.showToolBanner(); }

void StartUp::showHandleStyleAlone()
{
    // Every listed control is hidden first and the preview is shown after, so the handle preview
    // ends up visible even when it is in the list.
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
