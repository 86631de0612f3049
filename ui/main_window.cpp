#include "ui/main_window.h"

#include "core/fixed_addresses.h"
#include "ui/about_window.h"
#include "ui/address_fields.h"
#include "ui/background_window.h"
#include "ui/carousel_files.h"
#include "ui/context_menu.h"
#include "ui/export_command.h"
#include "ui/content_form.h"
#include "ui/kept_content.h"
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
#include "ui/window_document.h"
#include "ui/worker_start_notice.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace {

// An empty choice falls back to the platform's per-user cache location; any other text is used as
// given.
QString cacheFolder(const QString& chosen)
{
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : chosen;
}

// An empty choice gives the per-user application data folder, which is where the last-content file
// goes.
QString dataFolder(const QString& chosen)
{
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : chosen;
}

} // namespace

// These initialisers rely on the members' declared order. ownSettings_ is made before settings_ so
// that settings_ can point at it. form_ and pictureLoader_ come before standIns_, which takes the
// loader and the form's picture boxes.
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

    // Each part is built after the parts it takes by reference: styleChoices_ before contentForm_,
    // and contentForm_ before addressFields_, document_ and the commands.
    styleChoices_ = new StyleChoices(f, *pictureLoader_, *standIns_, addresses.sampleLeftArrow, addresses.sampleRightArrow,
                                     *settings_);
    contentForm_ = new ContentForm(this, f, *styleChoices_);
    addressFields_ = new AddressFields(f, *contentForm_, desktop, *pictureLoader_, *standIns_, *settings_);
    // The document takes the window title as the form has just set it.
    document_ = new WindowDocument(this, *contentForm_, windowTitle());
    resetAndClear_ = new ResetAndClear(this, f.按钮_恢复默认, f.按钮_清空数据, *contentForm_, *document_, addresses, *standIns_);
    // The command gets a lambda that asks the address fields for the first picture only when it
    // needs it; the lambda captures the pointer by value.
    generateCommand_ = new GenerateCommand(f.按钮_生成代码, *contentForm_, desktop, services_.ticks, *settings_,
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
    // The context menu covers the background picture, every image-address and link-address label,
    // and the five labels added next.
    withMenu.insert(withMenu.end(), f.图片地址标签.begin(), f.图片地址标签.end());
    withMenu.insert(withMenu.end(), f.链接地址标签.begin(), f.链接地址标签.end());
    withMenu.insert(withMenu.end(), {f.标签_左箭头, f.标签_控制柄样式, f.标签_缩略图样式, f.标签24, f.标签_使用总次数});
    contextMenu_ = new ContextMenu(this, withMenu, menu_->程序);
    previewCommand_ = new PreviewCommand(this, *generateCommand_, desktop,
                                         pictureLoader_->cacheFilePath(QStringLiteral("carousel-preview.html")), services_.ticks);
    pageLinks_ = new PageLinks(this, desktop);
    workerStartNotice_ = new WorkerStartNotice(this, desktop);
    carouselFiles_ = new CarouselFiles(menu_->最近的方案, *contentForm_, *document_, desktop, *settings_);
    // The last content is kept in last.pelmora, inside the chosen or the per-user data folder.
    keptContent_ = new KeptContent(this, *contentForm_, *document_, *settings_, desktop, addresses,
                                   QDir(dataFolder(services_.dataDirectory)).filePath(QStringLiteral("last.pelmora")));
    exportCommand_ = new ExportCommand(this, *generateCommand_, desktop, services_.ticks);

    // How the parts are wired to one another and to the menu.
    if (services_.startUpSkin)
        connect(startUp_, &StartUp::startUpSkinDue, this, services_.startUpSkin);
    else
        connect(startUp_, &StartUp::startUpSkinDue, skinChoice_, &SkinChoice::applyStartUpSkin);
    // At start the update check reads the announcement page, and once that page is read the usage
    // counter runs. The counter also runs again after each Generate whose inputs are accepted.
    connect(startUp_, &StartUp::updateCheckDue, updateCheck_, &UpdateCheckPart::checkUpdateAtStart);
    connect(updateCheck_, &UpdateCheckPart::startUpPageRead, usageCounter_, &UsageCounterPart::runUsageCounter);
    connect(generateCommand_, &GenerateCommand::inputsAccepted, usageCounter_, &UsageCounterPart::runUsageCounter);
    // The callback holds the notice pointer; the destructor replaces it with an empty callback, so
    // the jobs keep no call into this window.
    services_.jobs.whenWorkerCannotStart(
        [notice = workerStartNotice_](const WorkerStartFailure& failure) { notice->workerCannotStart(failure); });
    // A Generate whose inputs are accepted both counts a use and keeps the last content.
    connect(generateCommand_, &GenerateCommand::inputsAccepted, keptContent_, &KeptContent::keep);
    // The arrow style fills the arrow fields with its samples: a step of the window.
    connect(f.按钮_左右箭头样式, &QAbstractButton::clicked, this,
            [this] { document_->step(QString::fromUtf8("左右箭头样式"), [this] { styleChoices_->selectArrowStyle(); }); });

    const ProgramMenuForm& m = *menu_;
    // Adding the actions to this window makes their shortcuts work while the window is active.
    addActions(m.withShortcuts());
    // acceptHttps is read each time the item is chosen, so a changed setting applies to the next
    // background window.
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
    connect(m.保存方案, &QAction::triggered, carouselFiles_, &CarouselFiles::save);
    connect(m.另存为, &QAction::triggered, carouselFiles_, &CarouselFiles::saveAs);
    connect(m.恢复上次关闭时的内容, &QAction::triggered, keptContent_, &KeptContent::restore);
    WindowHistory& history = document_->history();
    connect(m.撤销, &QAction::triggered, &history, &WindowHistory::undo);
    connect(m.重做, &QAction::triggered, &history, &WindowHistory::redo);
    connect(&history, &WindowHistory::changed, this, &MainWindow::showHistory);
    // Run once now so the undo and redo items start with the right text and state; after this, the
    // history's changed signal keeps them current.
    showHistory();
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

// The order matters. Start-up first sets up the controls and samples, and the kept content then
// replaces the samples when the owner asked for it. Only after that does the document take the
// resulting content as its start.
void MainWindow::runStartUp()
{
    startUp_->run();
    keptContent_->restoreAtStartUp(); // instead of the samples, when the owner asked for it
    document_->startedWith(contentForm_->read());
}

void MainWindow::showHistory()
{
    // The items name the step they take back or take again: 撤销「清空数据」.
    const WindowHistory& history = document_->history();
    const auto named = [](const char* item, const QString& step) {
        return step.isEmpty() ? QString::fromUtf8(item) : QString::fromUtf8(item) + QString::fromUtf8("「") + step + QString::fromUtf8("」");
    };
    menu_->撤销->setText(named("撤销", history.undoName()));
    // An item is enabled only when the history has a step in that direction.
    menu_->撤销->setEnabled(history.canUndo());
    menu_->重做->setText(named("重做", history.redoName()));
    menu_->重做->setEnabled(history.canRedo());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes to the file in use: 保存 / 不保存 / 取消 (which keeps the window open).
    if (!carouselFiles_->mayClose()) {
        // Ignoring the event keeps the window and the program open.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Quit-on-last-window-closed is off, so this explicit quit is what ends the program, even
    // while other windows stay open.
    QCoreApplication::quit();
}
