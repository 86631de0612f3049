#pragma once

#include <QString>

#include <array>

// The fixed addresses the main window writes into its fields and shows: the samples and the tool
// banner. The program uses the standard ones; a test points them at a server of its own.
struct WindowAddresses {
    QString toolBanner;
    QString sampleShop;
    std::array<QString, 3> samplePosters;
    QString sampleLeftArrow;
    QString sampleRightArrow;

    static WindowAddresses standard();
};
