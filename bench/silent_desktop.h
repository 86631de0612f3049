#pragma once

#include "ui/desktop.h"

// A desktop that shows nothing: the benchmarks write only addresses the window accepts.
class SilentDesktop final : public Desktop {
public:
    Answer showMessage(const QString&, const QString&, Buttons) override { return Answer::Ok; }
    bool setClipboardText(const QString&) override { return true; }
    void openAddress(const QString&) override {}
};
