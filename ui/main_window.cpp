#include "ui/main_window.h"

#include "core/fixed_addresses.h"
#include "ui/about_window.h"
#include "ui/address_fields.h"
#include "ui/background_window.h"
#include "ui/carousel_files.h"
#include "ui/context_menu.h"
#include "ui/export_command.h"
#include "ui/last_content.h"
#include "ui/owner_settings.h"
#include "ui/page_links.h"
#include "ui/program_menu_form.h"
#include "ui/qt_text.h"
#include "ui/settings_window.h"
#include "ui/skin_choice.h"
#include "ui/generate_command.h"
#include "ui/picture_loader.h"
#include "ui/preview_command.h"
#include "ui/preview_stand_ins.h"
#include "ui/reset_and_clear.h"
#include "ui/start_up.h"
#include "ui/style_choices.h"
#include "ui/update_check_part.h"
#include "ui/usage_counter_part.h"
#include "ui/window_content.h"
#include "ui/worker_start_notice.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace {

QString cacheFolder(const QString& chosen)
{
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : chosen;
}

QString dataFolder(const QString& chosen)
{
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : chosen;
}

} // namespace

MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services)), ownSettings_(services_.settings ? nullptr : OwnerSettings::user()),
      settings_(services_.settings ? services_.settings : ownSettings_.get()), form_(this, services_.addresses), menu_(std::make_unique<ProgramMenuForm>(this)),
      pictureLoader_(std::make_unique<PictureLoader>(services_.jobs, cacheFolder(services_.cacheDirectory))),
      standIns_(std::make_unique<PreviewStandIns>(*pictureLoader_, services_.addresses.toolBanner, form_.图片框1,
                                                  form_.图片框_缩略图))
{
    const MainWindowForm& f = form_;
    const WindowAddresses& addresses = services_.addresses;
    Desktop& desktop = services_.desktop;

    skinChoice_ = new SkinChoice(this, *menu_);
    usageCounter_ = new UsageCounterPart(f.标签_使用总次数, f.时钟1, services_.jobs, addresses.announcementPage);
    updateCheck_ = new UpdateCheckPart(this, desktop, services_.jobs, addresses.announcementPage);

    addressFields_ = new AddressFields({.images = f.编辑框1_图片,
                                        .links = f.编辑框1_链接,
                                        .leftArrow = f.编辑框_左箭头,
                                        .rightArrow = f.编辑框_右箭头,
                                        .posterHeight = f.编辑框_高度,
                                        .posterWidth = f.编辑框_海报宽度,
                                        .previewArea = f.图片框1,
                                        .thumbnails = f.图片框_缩略图,
                                        .leftArrowPreview = f.图片框_左箭头,
                                        .rightArrowPreview = f.图片框_右箭头},
                                       desktop, *pictureLoader_, *standIns_, *settings_);

    std::vector<QWidget*> handleSet{f.标签_控制柄样式, f.图片框_控制柄预览};
    for (int k = 0; k < handleLookCount; ++k)
        handleSet.insert(handleSet.end(), {f.单选框_控制柄[k], f.控制柄图片[k]});
    styleChoices_ = new StyleChoices(
        {.handleStyleButton = f.按钮_控制柄样式,
         .arrowStyleButton = f.按钮_左右箭头样式,
         .thumbnailStyleButton = f.按钮_缩略图样式,
         .handleSet = handleSet,
         .arrowSet = {f.标签_左箭头, f.标签_右箭头, f.编辑框_左箭头, f.编辑框_右箭头, f.图片框_左箭头, f.图片框_右箭头},
         .thumbnailSet = {f.标签_缩略图样式, f.图片框_缩略图[0], f.图片框_缩略图[1], f.图片框_缩略图[2]},
         .leftArrow = f.编辑框_左箭头,
         .rightArrow = f.编辑框_右箭头,
         .leftArrowPreview = f.图片框_左箭头,
         .rightArrowPreview = f.图片框_右箭头,
         .effectBoxes = f.effectBoxes(),
         .fadeBox = f.选择框1_渐变,
         .shopBoxes = {f.选择框1_淘宝店铺, f.选择框1_天猫店铺},
         .handleButtons = f.单选框_控制柄,
         .handlePictures = f.控制柄图片,
         .handlePreview = f.图片框_控制柄预览},
        *pictureLoader_, *standIns_, addresses.sampleLeftArrow, addresses.sampleRightArrow, *settings_);

    resetAndClear_ = new ResetAndClear(
        {.window = this,
         .resetButton = f.按钮_恢复默认,
         .clearButton = f.按钮_清空数据,
         .images = f.编辑框1_图片,
         .links = f.编辑框1_链接,
         .posterHeight = f.编辑框_高度,
         .posterWidth = f.编辑框_海报宽度,
         .leftArrow = f.编辑框_左箭头,
         .rightArrow = f.编辑框_右箭头,
         .firstEffectBox = f.选择框1_左右轮播,
         .otherEffectBoxes = {f.选择框1_上下轮播, f.选择框1_抖动进出, f.选择框1_无轮播, f.选择框1_渐变},
         .handleButtons = f.单选框_控制柄},
        addresses, *styleChoices_, *standIns_);

    generateCommand_ = new GenerateCommand({.generateButton = f.按钮_生成代码,
                                            .posterWidth = f.编辑框_海报宽度,
                                            .posterHeight = f.编辑框_高度,
                                            .moduleGap = f.编辑框_模块间隙,
                                            .interval = f.编辑框_间隔,
                                            .taobaoBox = f.选择框1_淘宝店铺,
                                            .images = f.编辑框1_图片,
                                            .links = f.编辑框1_链接,
                                            .handleMarker = f.标签_控制柄样式,
                                            .arrowMarker = f.编辑框_左箭头,
                                            .thumbnailMarker = f.标签_缩略图样式,
                                            .effectBoxes = f.effectBoxes(),
                                            .handleButtons = f.单选框_控制柄,
                                            .leftArrow = f.编辑框_左箭头,
                                            .rightArrow = f.编辑框_右箭头},
                                           desktop, services_.ticks, *settings_,
                                           [fields = addressFields_] { return fields->firstPicture(); });

    startUp_ = new StartUp(this,
                           {.hiddenAtStart = {f.标签_左箭头, f.标签_右箭头, f.编辑框_右箭头, f.编辑框_左箭头, f.图片框_控制柄预览,
                                              f.标签_缩略图样式, f.图片框_左箭头, f.图片框_右箭头},
                            .handlePreview = f.图片框_控制柄预览,
                            .taobaoBox = f.选择框1_淘宝店铺,
                            .thumbnails = f.图片框_缩略图},
                           *standIns_);

    // The menu 程序: on the window's background and the labels around the inputs.
    std::vector<QWidget*> withMenu{f.图片框1};
    withMenu.insert(withMenu.end(), f.图片地址标签.begin(), f.图片地址标签.end());
    withMenu.insert(withMenu.end(), f.链接地址标签.begin(), f.链接地址标签.end());
    withMenu.insert(withMenu.end(), {f.标签_左箭头, f.标签_控制柄样式, f.标签_缩略图样式, f.标签24, f.标签_使用总次数});
    contextMenu_ = new ContextMenu(this, withMenu, menu_->程序);
    previewCommand_ = new PreviewCommand(this, *generateCommand_, desktop,
                                         pictureLoader_->cacheFilePath(QStringLiteral("carousel-preview.html")), services_.ticks);
    pageLinks_ = new PageLinks(this, desktop);
    workerStartNotice_ = new WorkerStartNotice(this, desktop);
    windowContent_ = new WindowContent(this,
                                       {.posterWidth = f.编辑框_海报宽度,
                                        .posterHeight = f.编辑框_高度,
                                        .moduleGap = f.编辑框_模块间隙,
                                        .interval = f.编辑框_间隔,
                                        .taobaoBox = f.选择框1_淘宝店铺,
                                        .tmallBox = f.选择框1_天猫店铺,
                                        .images = f.编辑框1_图片,
                                        .links = f.编辑框1_链接,
                                        .handleMarker = f.标签_控制柄样式,
                                        .arrowMarker = f.编辑框_左箭头,
                                        .effectBoxes = f.effectBoxes(),
                                        .handleButtons = f.单选框_控制柄,
                                        .leftArrow = f.编辑框_左箭头,
                                        .rightArrow = f.编辑框_右箭头},
                                       *styleChoices_);
    carouselFiles_ = new CarouselFiles({.window = this, .recentFiles = menu_->最近的方案}, *windowContent_, desktop, *settings_);
    lastContent_ = new LastContent(this, *windowContent_, *settings_,
                                   QDir(dataFolder(services_.dataDirectory)).filePath(QStringLiteral("last.pelmora")));
    exportCommand_ = new ExportCommand(this, *generateCommand_, desktop, services_.ticks);

    // How the parts are wired to one another and to the menu.
    if (services_.startUpSkin)
        connect(startUp_, &StartUp::startUpSkinDue, this, services_.startUpSkin);
    else
        connect(startUp_, &StartUp::startUpSkinDue, skinChoice_, &SkinChoice::applyStartUpSkin);
    connect(startUp_, &StartUp::updateCheckDue, updateCheck_, &UpdateCheckPart::checkUpdateAtStart);
    connect(updateCheck_, &UpdateCheckPart::startUpPageRead, usageCounter_, &UsageCounterPart::runUsageCounter);
    connect(generateCommand_, &GenerateCommand::inputsAccepted, usageCounter_, &UsageCounterPart::runUsageCounter);
    services_.jobs.whenWorkerCannotStart(
        [notice = workerStartNotice_](const WorkerStartFailure& failure) { notice->workerCannotStart(failure); });
    connect(generateCommand_, &GenerateCommand::inputsAccepted, lastContent_, &LastContent::keep);

    const ProgramMenuForm& m = *menu_;
    addActions(m.withShortcuts());
    connect(m.打开固定背景代码生成器, &QAction::triggered, this, [this] {
        openBackgroundWindow(this, services_.desktop,
                             settings_->choices().acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused);
    });
    connect(m.恢复默认, &QAction::triggered, resetAndClear_, &ResetAndClear::resetToDefaults);
    connect(m.检测更新, &QAction::triggered, updateCheck_, &UpdateCheckPart::checkUpdateOnRequest);
    connect(m.设置, &QAction::triggered, this, [this] { openSettingsWindow(this, *settings_); });
    connect(m.关于, &QAction::triggered, this, [this] { openAboutWindow(this, services_.desktop); });
    connect(m.预览轮播效果, &QAction::triggered, previewCommand_, &PreviewCommand::previewCarousel);
    connect(m.导出代码, &QAction::triggered, exportCommand_, &ExportCommand::exportCode);
    connect(m.打开方案, &QAction::triggered, carouselFiles_, &CarouselFiles::chooseAndOpen);
    connect(m.保存方案, &QAction::triggered, carouselFiles_, &CarouselFiles::chooseAndSave);
    pageLinks_->openOnClick(f.超级链接框1, fromUtf8(tutorialPageAddress));
    pageLinks_->openOnClick(f.超级链接框2, fromUtf8(makerShopAddress));
    pageLinks_->openOnClick(f.图片框11, fromUtf8(toolsCategoryPageAddress));
    pageLinks_->openOnChoice(m.更多装修工具, fromUtf8(toolsCategoryPageAddress));
    pageLinks_->openOnChoice(m.使用帮助, fromUtf8(productPageAddress));

    // The program ends when the owner closes this window (closeEvent), not whenever the last
    // window on screen closes: while the fixed-background window hides this one, a late answer's
    // box can be that last window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// The parts that are QObjects go with their controls; the loader's pending jobs end with it.
MainWindow::~MainWindow() { services_.jobs.whenWorkerCannotStart({}); }

void MainWindow::runStartUp()
{
    startUp_->run();
    lastContent_->restore(); // instead of the samples, when the owner asked for it
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
