#pragma once

#include "ui/about_window_form.h"

#include <QDialog>

class Desktop;

// The About window: the maker's logo and pages, each opened in the browser on a click, a web
// search, and the licences of the program and its libraries (第三方软件许可). It is built anew
// for every opening, so the search text starts as "Pelmora".
class AboutWindow final : public QDialog {
public:
    AboutWindow(QWidget* mainWindow, Desktop& desktop);

    const AboutWindowForm& form() const { return form_; }

private:
    AboutWindowForm form_;
};

// Shows the About window modally on top of the main window; returns when it is closed.
void openAboutWindow(QWidget* mainWindow, Desktop& desktop);
