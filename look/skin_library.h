#pragma once

#include "look/module_loader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// The skin engine as the program uses it: loaded from its image in memory on the first skin
// operation that needs it and kept from then on. A load that fails leaves it unloaded, so the
// next operation tries again; an operation without the engine, or without the entry point it
// calls, does nothing.
class SkinLibrary final {
public:
    // `image` gives the engine's image each time a load is tried.
    explicit SkinLibrary(std::function<QByteArray()> image);
    ~SkinLibrary();
    SkinLibrary(const SkinLibrary&) = delete;
    SkinLibrary& operator=(const SkinLibrary&) = delete;

    // Puts the skin file on every window, its colours shifted by the hue (degrees, held to -180
    // to 180) and the saturation (percent points, held to -100 to 100).
    void applySkin(QByteArrayView skin, int hueShift = 0, int saturationShift = 0);
    // Takes the skin off; does nothing while the engine was never loaded.
    void removeSkin();

    bool isLoaded() const { return module_.has_value(); }
    int loadAttempts() const { return loadAttempts_; }
    const MemoryModule* module() const { return module_ ? &*module_ : nullptr; }

private:
    void loadWhenUnloaded();
    void* entry(const char* name) const;

    std::function<QByteArray()> image_;
    std::optional<MemoryModule> module_;
    int loadAttempts_ = 0;
};
