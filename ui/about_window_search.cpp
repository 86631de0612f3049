/*
 * Opens search results for the box's text on each click of the button, whose child this object is,
 * so both go together.
 */
#include "ui/about_window_search.h"

#include "core/address_rules.h"
#include "core/fixed_addresses.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/qt_text.h"

#include <QAbstractButton>
#include <QUrl>

AboutWindowSearch::AboutWindowSearch(const Controls& controls, Desktop& desktop)
    : QObject(controls.searchButton), controls_(controls), desktop_(desktop)
{
    connect(controls_.searchButton, &QAbstractButton::clicked, this, [this] { search(); });
}

void AboutWindowSearch::search()
{
    const QByteArray words = QUrl::toPercentEncoding(controls_.searchText->text());
    // Percent-encoding leaves only ASCII, so fromLatin1 loses nothing: "a b" becomes "a%20b".
    const QString address = fromUtf8(searchEngineAddress) + QStringLiteral("/s?ie=utf-8&wd=") + QString::fromLatin1(words);
    if (isWebAddress(toGbk(address)))
        desktop_.openAddress(address);
}
