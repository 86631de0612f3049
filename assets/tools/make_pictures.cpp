// Draws the pictures the program carries into a folder. Run by hand after changing a picture;
// the results are kept in assets/pictures and embedded from there. With --site it also draws
// the pictures the generated code takes from the maker's site, each under the path of its
// address; those are kept in assets/site. With --icons it also draws the program's icon at the
// sizes of the desktop's icon theme, kept in assets/icons.
//
//   pelmora-make-pictures <output-folder> [--site <site-folder>] [--icons <icon-folder>]

#include "assets/tools/app_icon.h"
#include "assets/tools/banners.h"
#include "assets/tools/gif_file.h"
#include "assets/tools/handle_looks.h"
#include "assets/tools/logo.h"
#include "assets/tools/picture_fonts.h"
#include "assets/tools/sample_posters.h"
#include "assets/tools/site_artwork.h"
#include "assets/tools/site_files.h"
#include "assets/tools/site_pictures.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file in place. Empty bytes, which the GIF encoder returns on failure, count
// as a failure before any file is opened.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.commit();
}

// The defaults serve handle, icon and default pictures. The posters and site artwork pass their
// own quality, with optimised coding on.
struct JpegSettings {
    int quality = 88;
    bool optimizedCoding = false; // smaller files, the same pixels
};

bool writeJpeg(const QString& path, const QImage& image, const JpegSettings& jpeg)
{
    QImageWriter writer(path, "JPEG");
    writer.setQuality(jpeg.quality);
    writer.setOptimizedWrite(jpeg.optimizedCoding);
    return writer.write(image);
}

// The format follows the name's ending: .gif goes through the GIF encoder, .jpg through the JPEG
// writer with the given settings, and any other name is saved as PNG. Every call prints one line,
// so a failure shows up in the run's output.
bool writePicture(const QDir& folder, const QString& name, const QImage& image, const JpegSettings& jpeg = {})
{
    const QString path = folder.filePath(name);
    bool written = false;
    if (name.endsWith(QLatin1String(".gif")))
        written = writeBytes(path, encodeGif(image));
    else if (name.endsWith(QLatin1String(".jpg")))
        written = writeJpeg(path, image, jpeg);
    else
        written = image.save(path, "PNG");
    std::printf("%s %s (%dx%d)\n", written ? "wrote" : "FAILED", qPrintable(path), image.width(), image.height());
    return written;
}

// The site pictures sit in sub-folders named after the host and the address path.
bool writeSitePicture(const QDir& siteFolder, const QString& path, const QImage& image,
                      const JpegSettings& jpeg = {})
{
    // Creates the parent folders of a nested path first. For "www/images/handle-1.png" it makes
    // "www/images" inside the site folder, and mkpath also succeeds when they already exist.
    if (!QFileInfo(siteFolder.filePath(path)).dir().mkpath(QStringLiteral("."))) {
        std::printf("FAILED %s (no folder)\n", qPrintable(siteFolder.filePath(path)));
        return false;
    }
    return writePicture(siteFolder, path, image, jpeg);
}

bool writeSitePictures(const QDir& siteFolder)
{
    // Results are joined with &=, so a failure does not stop the remaining pictures from being
    // attempted. The function returns false if any one failed.
    bool ok = true;
    for (int look = 1; look <= handleLookCount; ++look)
        ok &= writeSitePicture(siteFolder, siteHandleSpritePath(look), drawHandleSprite(look));
    for (int number = 1; number <= samplePosterCount; ++number)
        ok &= writeSitePicture(siteFolder, siteSamplePosterPath(number), drawSamplePoster(number),
                               {samplePosterJpegQuality, true});
    ok &= writeSitePicture(siteFolder, siteLeftArrowPath(), drawLeftArrow());
    ok &= writeSitePicture(siteFolder, siteRightArrowPath(), drawRightArrow());
    ok &= writeSitePicture(siteFolder, siteToolBannerPath(), drawToolBanner(), {siteArtworkJpegQuality, true});
    ok &= writeSitePicture(siteFolder, siteSampleBackgroundPath(), drawSampleBackground(),
                           {siteArtworkJpegQuality, true});
    return ok;
}

bool writeIcons(const QDir& iconFolder)
{
    bool ok = true;
    for (const int size : appIconSizes)
        ok &= writePicture(iconFolder, QStringLiteral("pelmora-%1.png").arg(size), drawAppIcon(size));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    // Uses the offscreen platform so the tool runs without a display, but only when no platform
    // has been chosen already.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption siteOption(QStringLiteral("site"),
                                        QStringLiteral("Also draw the site pictures into <site-folder>."),
                                        QStringLiteral("site-folder"));
    parser.addOption(siteOption);
    const QCommandLineOption iconsOption(QStringLiteral("icons"),
                                         QStringLiteral("Also draw the program's icons into <icon-folder>."),
                                         QStringLiteral("icon-folder"));
    parser.addOption(iconsOption);
    parser.addPositionalArgument(QStringLiteral("output-folder"), QStringLiteral("Where the pictures go."));
    // parse rather than process, so a bad option ends here with a message and exit code 2 instead
    // of Qt's own exit. Exactly one output folder is required.
    if (!parser.parse(app.arguments()) || parser.positionalArguments().size() != 1) {
        if (!parser.errorText().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        std::fprintf(stderr, "usage: pelmora-make-pictures <output-folder> [--site <site-folder>] [--icons <icon-folder>]\n");
        return 2;
    }
    const QString folderName = parser.positionalArguments().constFirst();
    const QDir folder(folderName);
    // The output folder must already exist, while the site and icon folders below are created on
    // demand.
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(folderName));
        return 2;
    }
    const bool withSite = parser.isSet(siteOption);
    const QString siteFolderName = parser.value(siteOption);
    // mkpath on a default QDir resolves the name against the current directory and also succeeds
    // when the folder is there.
    if (withSite && !QDir().mkpath(siteFolderName)) {
        std::fprintf(stderr, "cannot make the folder: %s\n", qPrintable(siteFolderName));
        return 2;
    }
    const bool withIcons = parser.isSet(iconsOption);
    const QString iconFolderName = parser.value(iconsOption);
    if (withIcons && !QDir().mkpath(iconFolderName)) {
        std::fprintf(stderr, "cannot make the folder: %s\n", qPrintable(iconFolderName));
        return 2;
    }
    // The digits cover the numbered handle discs and the poster numbers. The poster and artwork
    // texts join the check only when those pictures will be drawn.
    QString texts = bannerTexts() + QStringLiteral("0123456789");
    if (withSite)
        texts += samplePosterTexts() + siteArtworkTexts();
    // Checked before anything is written, so a missing font or glyph stops the run with no picture
    // half replaced.
    if (!pictureFontCovers(texts)) {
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
    if (withSite)
        ok &= writeSitePictures(QDir(siteFolderName));
    if (withIcons)
        ok &= writeIcons(QDir(iconFolderName));
    // Exit code 1 means at least one picture failed or the font check failed; 2 means bad
    // arguments or folders.
    return ok ? 0 : 1;
}
