#pragma once

#include <QObject>
#include <QString>

class Desktop;
class QAction;
class QWidget;

// The maker's pages a window leads to: each control or menu item given opens its fixed page in
// the browser (only web addresses are handed over) and does nothing else.
class PageLinks final : public QObject {
public:
    PageLinks(QObject* owner, Desktop& desktop);

    // The page opens on the release of the left mouse button over the control.
    void openOnClick(QWidget* control, QString address);
    void openOnChoice(QAction* item, QString address);

private:
    void open(const QString& address);

    Desktop& desktop_;
};
