#pragma once

#include "core/address_rules.h"
#include "ui/background_window_form.h"
#include "ui/background_window_hiding.h"

#include <QDialog>

class Desktop;

// The fixed-background window: one address and a button that writes the CSS rule fixing that
// picture behind the shop page. It has no owner window; the main window is hidden for as long
// as it exists. It is built anew for every opening, so the address starts as the sample. Once the
// owner accepts https addresses, so does this window.
class BackgroundWindow final : public QDialog {
public:
    BackgroundWindow(QWidget* mainWindow, Desktop& desktop, HttpsAddresses https = HttpsAddresses::Refused);

    const BackgroundWindowForm& form() const { return form_; }

private:
    BackgroundWindowForm form_;
    MainWindowHiding mainWindowHiding_;
};

// Shows the fixed-background window modally; returns when it is closed, with the main window
// shown again.
void openBackgroundWindow(QWidget* mainWindow, Desktop& desktop, HttpsAddresses https = HttpsAddresses::Refused);
