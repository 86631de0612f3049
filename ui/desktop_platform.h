#pragma once

#include "ui/platform.h"
#include "web/worker_client.h"

// The real platform: QMessageBox, QClipboard, QDesktopServices, and downloads and picture
// conversions through the worker programs.
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform(const QString& workerPath, const QString& pictureWorkerPath)
        : worker_(workerPath.toStdString()), pictureWorker_(pictureWorkerPath.toStdString())
    {
    }

    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    bool setClipboardText(const QString& text) override;
    void openAddress(const QString& address) override;
    QByteArray download(const QString& address) override;
    std::unique_ptr<Conversion> startDownloadConverted(const QString& address, int format,
                                                       const QString& filePath) override;

    // Starts the download of an address that the program is about to show, so that it runs
    // while the program starts; the next download of that address collects it. Prefetching
    // and collecting belong to the user-interface thread.
    void prefetchDownload(const QString& address);

private:
    WorkerClient worker_;
    WorkerClient pictureWorker_;
    QString prefetchedAddress_;
    WorkerClient::Job prefetched_;
};
