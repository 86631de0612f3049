/*
 * Ties controls and menu items to open, which passes the address to the desktop only when
 * isWebAddress accepts its GBK form; any other address does nothing.
 */
#include "ui/page_links.h"

#include "core/address_rules.h"
#include "ui/desktop.h"
#include "ui/mouse_events.h"
#include "ui/qt_text.h"

#include <QAction>
#include <QWidget>

PageLinks::PageLinks(QObject* owner, Desktop& desktop) : QObject(owner), desktop_(desktop) {}

void PageLinks::openOnClick(QWidget* control, QString address)
{
    onLeftButtonReleased(control, [this, address] { open(address); });
}

void PageLinks::openOnChoice(QAction* item, QString address)
{
    connect(item, &QAction::triggered, this, [this, address] { open(address); });
}

void PageLinks::open(const QString& address)
{
    if (isWebAddress(toGbk(address)))
        desktop_.openAddress(address);
}
