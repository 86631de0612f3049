#pragma once

#include <QString>

#include <array>

// The fixed addresses the main window writes into its fields, shows and reads: the samples, the
// tool banner and the announcement page. The program uses the standard ones; a test points them
// at a server of its own.
struct WindowAddresses {
    QString toolBanner;
    QString sampleShop;
    std::array<QString, 3> samplePosters;
    QString sampleLeftArrow;
    QString sampleRightArrow;
    QString announcementPage;

    static WindowAddresses standard();
};
