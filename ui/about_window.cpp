/*
 * Builds the About dialog by wiring its form: three controls open the maker's pages, the search
 * goes to AboutWindowSearch, and the licences button opens that window.
 */
#include "ui/about_window.h"

#include "core/fixed_addresses.h"
#include "ui/about_window_search.h"
#include "ui/licences_window.h"
#include "ui/page_links.h"
#include "ui/qt_text.h"

AboutWindow::AboutWindow(QWidget* mainWindow, Desktop& desktop) : QDialog(mainWindow), form_(this)
{
    auto* links = new PageLinks(this, desktop);
    links->openOnClick(form_.图片框1, fromUtf8(makerWebsiteAddress));
    links->openOnClick(form_.标签2, fromUtf8(makerShopAddress));
    links->openOnClick(form_.标签3, fromUtf8(makerWebsiteAddress));
    new AboutWindowSearch({form_.编辑框_关于, form_.按钮1}, desktop);
    connect(form_.按钮_许可, &QPushButton::clicked, this, [this] { openLicencesWindow(this); });
}

void openAboutWindow(QWidget* mainWindow, Desktop& desktop)
{
    // A dialog on the stack is destroyed when exec returns.
    AboutWindow window(mainWindow, desktop);
    window.exec();
}
