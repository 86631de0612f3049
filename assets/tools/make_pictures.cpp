// Draws the pictures the program carries into a folder. Run by hand after changing a picture;
// the results are kept in assets/pictures and embedded from there.
//
//   pelmora-make-pictures <output-folder>

#include "assets/tools/banners.h"
#include "assets/tools/gif_file.h"
#include "assets/tools/handle_looks.h"
#include "assets/tools/logo.h"
#include "assets/tools/picture_fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.commit();
}

bool writePicture(const QDir& folder, const QString& name, const QImage& image)
{
    const QString path = folder.filePath(name);
    bool written = false;
    if (name.endsWith(QLatin1String(".gif")))
        written = writeBytes(path, encodeGif(image));
    else if (name.endsWith(QLatin1String(".jpg")))
        written = image.save(path, "JPEG", 88);
    else
        written = image.save(path, "PNG");
    std::printf("%s %s (%dx%d)\n", written ? "wrote" : "FAILED", qPrintable(path), image.width(), image.height());
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-make-pictures <output-folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    if (!pictureFontCovers(bannerTexts() + QStringLiteral("0123456789"))) {
        std::fprintf(stderr, "the font \"WenQuanYi Zen Hei\" is missing or lacks a character\n");
        return 1;
    }

    bool ok = true;
    for (int look = 1; look <= handleLookCount; ++look)
        ok &= writePicture(folder, QStringLiteral("handle-%1.png").arg(look), drawHandleLook(look));
    ok &= writePicture(folder, QStringLiteral("more-tools.png"), drawMoreToolsBanner());
    ok &= writePicture(folder, QStringLiteral("default-2.gif"), drawDefaultPoster2());
    ok &= writePicture(folder, QStringLiteral("default-3.jpg"), drawDefaultPoster3());
    ok &= writePicture(folder, QStringLiteral("about-logo.png"), drawAboutLogo());
    return ok ? 0 : 1;
}
