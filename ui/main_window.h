#pragma once

#include "core/random_token.h"
#include "ui/main_window_form.h"
#include "ui/window_addresses.h"

#include <QWidget>

#include <functional>
#include <memory>

class AddressFields;
class CarouselFiles;
class ExportCommand;
class ContentForm;
class KeptContent;
class WindowDocument;
class ContextMenu;
class PageLinks;
class ProgramMenuForm;
class SkinChoice;
class Desktop;
class GenerateCommand;
class OwnerSettings;
class Jobs;
class PictureLoader;
class PreviewCommand;
class PreviewStandIns;
class ResetAndClear;
class StartUp;
class StyleChoices;
class UpdateCheckPart;
class UsageCounterPart;
class WorkerStartNotice;

// What the main window is built with: the desktop and the jobs it uses, the tick source of its
// class-name tokens, its fixed addresses and cache folder, and, for a test, another start-up skin
// than the window's own simple blue one.
struct MainWindowServices {
    Desktop& desktop;
    Jobs& jobs;
    TickSource ticks;
    WindowAddresses addresses = WindowAddresses::standard();
    QString cacheDirectory; // empty: the per-user cache folder
    std::function<void()> startUpSkin; // empty: the window's own
    OwnerSettings* settings = nullptr; // null: the user's own
    QString dataDirectory;             // empty: the per-user data folder (the last content)
};

// The main window: its form of controls and the parts that give them behaviour. Every input of
// the program lives in the controls; each part reads and writes the controls it was given.
// Closing it ends the program, whatever other window is open; closing any other window does not.
class MainWindow final : public QWidget {
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // Start-up, run once after construction.
    void runStartUp();

    const MainWindowForm& form() const { return form_; }
    const ProgramMenuForm& menu() const { return *menu_; }
    PictureLoader& pictureLoader() { return *pictureLoader_; }
    GenerateCommand& generateCommand() { return *generateCommand_; }
    StyleChoices& styleChoices() { return *styleChoices_; }
    ResetAndClear& resetAndClear() { return *resetAndClear_; }
    UsageCounterPart& usageCounter() { return *usageCounter_; }
    UpdateCheckPart& updateCheck() { return *updateCheck_; }
    OwnerSettings& settings() { return *settings_; }
    PreviewCommand& previewCommand() { return *previewCommand_; }
    CarouselFiles& carouselFiles() { return *carouselFiles_; }
    KeptContent& keptContent() { return *keptContent_; }
    ContentForm& contentForm() { return *contentForm_; }
    WindowDocument& document() { return *document_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showHistory();

    MainWindowServices services_;
    std::unique_ptr<OwnerSettings> ownSettings_; // when none was given
    OwnerSettings* settings_;
    MainWindowForm form_;
    std::unique_ptr<ProgramMenuForm> menu_;
    std::unique_ptr<PictureLoader> pictureLoader_;
    std::unique_ptr<PreviewStandIns> standIns_;
    StartUp* startUp_;
    SkinChoice* skinChoice_;
    ContextMenu* contextMenu_;
    PageLinks* pageLinks_;
    UsageCounterPart* usageCounter_;
    UpdateCheckPart* updateCheck_;
    AddressFields* addressFields_;
    StyleChoices* styleChoices_;
    ResetAndClear* resetAndClear_;
    GenerateCommand* generateCommand_;
    PreviewCommand* previewCommand_;
    WorkerStartNotice* workerStartNotice_;
    ContentForm* contentForm_;
    WindowDocument* document_;
    CarouselFiles* carouselFiles_;
    KeptContent* keptContent_;
    ExportCommand* exportCommand_;
};
