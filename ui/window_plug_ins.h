#pragma once

// What other parts of the program plug into the main window. A window built without one skips
// its step.

// The skin put on at start-up, before the window is first shown.
class StartUpSkin {
public:
    virtual ~StartUpSkin() = default;
    virtual void applyStartUpSkin() = 0;
};

// The update check that ends the start-up (it also runs the usage counter).
class StartUpUpdateCheck {
public:
    virtual ~StartUpUpdateCheck() = default;
    virtual void checkUpdateAtStart() = 0;
};

// The usage counter, run by every Generate command that passes its checks.
class UsageCounter {
public:
    virtual ~UsageCounter() = default;
    virtual void runUsageCounter() = 0;
};
