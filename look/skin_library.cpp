/*
 * Loads the skin engine from the image that `image_` gives, through loadModuleFromMemory, and
 * calls its three exports by name, each cast to the C signature the engine gives it. applySkin
 * loads when needed, attaches the skin, then shifts its colours; removeSkin never loads. Each
 * failure is logged under pelmora.skin and otherwise leaves the program as it was.
 */
#include "look/skin_library.h"

#include <QLoggingCategory>

#include <algorithm>

// Why the window shows no skin; warnings are on by default.
Q_LOGGING_CATEGORY(skinLog, "pelmora.skin", QtWarningMsg)

namespace {

using AttachRes = int (*)(const unsigned char*, int, const char*, int, int, int);
using AdjustHsv = int (*)(int, int, int);
using Detach = int (*)();

} // namespace

SkinLibrary::SkinLibrary(std::function<QByteArray()> image) : image_(std::move(image)) {}

SkinLibrary::~SkinLibrary()
{
    // Only a load that succeeded has a module to free.
    if (module_)
        freeModule(*module_);
}

void SkinLibrary::loadWhenUnloaded()
{
    if (module_)
        return;
    // Counted before the image is asked for, so each try shows in loadAttempts, failed ones too.
    ++loadAttempts_;
    const QByteArray image = image_();
    module_ = loadModuleFromMemory(std::span(reinterpret_cast<const unsigned char*>(image.constData()),
                                             static_cast<std::size_t>(image.size())));
    if (!module_)
        qCWarning(skinLog) << "the skin engine could not be loaded from its image of" << image.size() << "bytes";
}

void* SkinLibrary::entry(const char* name) const
{
    void* found = module_ ? findExport(*module_, name) : nullptr;
    // An unloaded engine stays silent here, since loadWhenUnloaded has already warned.
    if (module_ && found == nullptr)
        qCWarning(skinLog) << "the skin engine has no entry point" << name;
    return found;
}

void SkinLibrary::applySkin(QByteArrayView skin, int hueShift, int saturationShift)
{
    loadWhenUnloaded();
    if (auto attach = reinterpret_cast<AttachRes>(entry("SkinH_AttachRes")))
        if (attach(reinterpret_cast<const unsigned char*>(skin.data()), static_cast<int>(skin.size()), nullptr, 0, 0, 0) == 0)
            qCWarning(skinLog) << "the skin engine refused a skin of" << skin.size() << "bytes";
    // SkinH_AdjustHSV refuses shifts outside its ranges and changes nothing, so they are held to
    // them here: a hue of 200 becomes 180.
    saturationShift = std::clamp(saturationShift, -100, 100);
    hueShift = std::clamp(hueShift, -180, 180);
    // When the first load failed this tries again, so one applySkin can count two load attempts.
    loadWhenUnloaded();
    if (auto adjust = reinterpret_cast<AdjustHsv>(entry("SkinH_AdjustHSV")))
        adjust(hueShift, saturationShift, 0);
}

void SkinLibrary::removeSkin()
{
    if (auto detach = reinterpret_cast<Detach>(entry("SkinH_Detach")))
        detach();
}
