// The address fields: checks as the user types, previews of the entered pictures, the poster
// size taken from the first picture, and the two conveniences of the fields.
#include "ui/main_window.h"

#include "core/fixed_addresses.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>

namespace {

constexpr std::string_view httpPrefix = "http://";

bool beginsWithHttp(const GbkText& text) { return text.compare(0, httpPrefix.size(), httpPrefix) == 0; }

// The whole file, read anew; empty bytes when it is missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString MainWindow::cacheFilePath(const QString& fileName) const
{
    // A leading dot hides the file, as the cache files are meant to be.
    return QDir(cacheDirectory_).filePath(QLatin1Char('.') + fileName);
}

void MainWindow::setCacheDirectory(const QString& directory)
{
    cacheDirectory_ = directory;
    QDir().mkpath(directory);
}

void MainWindow::checkImageAddress(EditBox* field)
{
    const GbkText text = toGbk(field->text());
    if (text.empty() || beginsWithHttp(text))
        return;
    platform_.showMessage(QString::fromUtf8("准确链接地址应该以：http:// 开头，请重新填写！"),
                          QString::fromUtf8("链接地址错误！"));
    field->write(QString()); // runs this field's change handling again, on the empty field
}

void MainWindow::checkLinkAddress(EditBox* field)
{
    const GbkText text = toGbk(field->text());
    if (text.empty() || text == "#" || beginsWithHttp(text))
        return;
    platform_.showMessage(QString::fromUtf8("准确链接地址应该以：http:// 开头的哦！\r\n如果不想加链接请输入#号"),
                          QString::fromUtf8("链接地址是不是错了呢？"));
}

void MainWindow::loadPreview(const GbkText& address, const QString& cacheFileName,
                             std::initializer_list<PictureBox*> boxes)
{
    PendingPreview preview = startPreview(address, cacheFileName);
    finishPreview(preview, boxes);
}

MainWindow::PendingPreview MainWindow::startPreview(const GbkText& address, const QString& cacheFileName)
{
    PendingPreview preview{address, cacheFilePath(cacheFileName), nullptr};
    if (address.ends_with(".png")) {
        // PNG goes through a GIF cache file, which every box reads anew.
        QFile::remove(preview.cacheFile);
        preview.conversion = platform_.startDownloadConverted(fromGbk(address), 3, preview.cacheFile);
    }
    return preview;
}

void MainWindow::finishPreview(PendingPreview& preview, std::initializer_list<PictureBox*> boxes)
{
    if (preview.conversion) {
        preview.conversion->wait();
        for (PictureBox* box : boxes)
            box->setPicture(readFile(preview.cacheFile));
        return;
    }
    for (PictureBox* box : boxes)
        box->setPicture(downloadGbk(preview.address));
}

std::unique_ptr<Platform::Conversion> MainWindow::startPosterSize(const GbkText& address)
{
    const QString cacheFile = cacheFilePath(QStringLiteral("1tu.jpg"));
    QFile::remove(cacheFile);
    return platform_.startDownloadConverted(fromGbk(address), 2, cacheFile);
}

void MainWindow::finishPosterSize(Platform::Conversion& conversion)
{
    conversion.wait();
    const QSize size = QImageReader(cacheFilePath(QStringLiteral("1tu.jpg"))).size();
    编辑框_高度->write(QString::number(size.isValid() ? size.height() : 0));
    编辑框_海报宽度->write(QString::number(size.isValid() ? size.width() : 0));
}

void MainWindow::firstImageChanged()
{
    EditBox* field = 编辑框1_图片[0];
    checkImageAddress(field);
    // Nothing writes the field between the size and the preview, so both use this text. Their
    // conversions run side by side; the results land in the order of the steps, size first.
    const GbkText address = toGbk(field->text());
    const std::unique_ptr<Platform::Conversion> size = startPosterSize(address);
    PendingPreview preview = startPreview(address, QStringLiteral("tu1.gif"));
    finishPosterSize(*size);
    finishPreview(preview, {图片框1, 图片框_缩略图[0]});
    if (field->text().isEmpty()) {
        图片框1->setPicture(downloadGbk(GbkText(toolBannerAddress)));
        图片框_缩略图[0]->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    }
}

void MainWindow::thumbnailImageChanged(int slide)
{
    EditBox* field = 编辑框1_图片[slide];
    checkImageAddress(field);
    loadPreview(toGbk(field->text()), QStringLiteral("tu%1.gif").arg(slide + 1), {图片框_缩略图[slide]});
    if (field->text().isEmpty())
        图片框_缩略图[slide]->setPicture(slide == 1 ? defaultPicture2() : defaultPicture3());
}

void MainWindow::arrowImageChanged(EditBox* field, PictureBox* preview, const QString& cacheFileName)
{
    checkImageAddress(field);
    loadPreview(toGbk(field->text()), cacheFileName, {preview});
}

void MainWindow::openFirstLink()
{
    // Only web addresses go to the browser: "#", an empty link or a local path stay unopened.
    const QString link = 编辑框1_链接[0]->text();
    if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://")))
        platform_.openAddress(link);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<EditBox*>(watched);
    if (field != nullptr && event->type() == QEvent::KeyPress && spaceRemovingFields_.contains(field) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The space goes in, and a Backspace queued behind it takes it out again.
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier));
    }
    return QWidget::eventFilter(watched, event);
}
