#include "ui/address_fields.h"

#include "core/address_rules.h"
#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/mouse_events.h"
#include "ui/owner_settings.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/preview_stand_ins.h"
#include "ui/qt_text.h"

#include <QKeyEvent>

namespace {

HttpsAddresses httpsAddresses(const OwnerSettings& settings)
{
    return settings.choices().acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused;
}

QString tidied(const QString& address) { return QString::fromStdString(tidiedAddress(address.toStdString())); }

} // namespace

AddressFields::AddressFields(const Controls& controls, Desktop& desktop, PictureLoader& loader, PreviewStandIns& standIns,
                             OwnerSettings& settings)
    : QObject(controls.previewArea), controls_(controls), desktop_(desktop), loader_(loader), standIns_(standIns),
      settings_(settings)
{
    const Controls& c = controls_;
    connect(c.images[0], &EditBox::changed, this, [this] { firstImageChanged(); });
    for (int poster : {2, 3})
        connect(c.images[poster - 1], &EditBox::changed, this, [this, poster] { posterImageChanged(poster); });
    for (int n = 3; n < slideCapacity; ++n)
        connect(c.images[n], &EditBox::changed, this, [this, field = c.images[n]] {
            if (!tidyAddress(field))
                checkImageAddress(field);
        });
    for (EditBox* field : c.links)
        connect(field, &EditBox::changed, this, [this, field] { checkLinkAddress(field); });
    connect(c.leftArrow, &EditBox::changed, this,
            [this] { arrowImageChanged(controls_.leftArrow, controls_.leftArrowPreview, QStringLiteral("zuo.gif")); });
    connect(c.rightArrow, &EditBox::changed, this,
            [this] { arrowImageChanged(controls_.rightArrow, controls_.rightArrowPreview, QStringLiteral("you.gif")); });

    // A click into an address field selects the whole address; the address fields and the
    // height take no spaces.
    std::vector<EditBox*> addressFields(c.images.begin(), c.images.end());
    addressFields.insert(addressFields.end(), c.links.begin(), c.links.end());
    for (EditBox* field : addressFields) {
        connect(field, &EditBox::leftButtonReleased, field, &QLineEdit::selectAll);
        field->installEventFilter(this);
    }
    for (EditBox* field : {c.leftArrow, c.rightArrow})
        connect(field, &EditBox::leftButtonReleased, field, &QLineEdit::selectAll);
    c.posterHeight->installEventFilter(this);

    for (PictureBox* thumbnail : c.thumbnails)
        connect(thumbnail, &PictureBox::mouseMoved, this,
                [this, thumbnail] { controls_.previewArea->setPicture(thumbnail->picture()); });
    onLeftButtonReleased(c.previewArea, [this] { openFirstLink(); });
}

void AddressFields::checkImageAddress(EditBox* field)
{
    const HttpsAddresses https = httpsAddresses(settings_);
    if (isAcceptedImageAddress(toGbk(field->text()), https))
        return;
    desktop_.showMessage(fromUtf8(https == HttpsAddresses::Accepted ? messages::badImageAddressWithHttps : messages::badImageAddress),
                         fromUtf8(messages::badImageAddressTitle));
    field->write(QString());
}

void AddressFields::checkLinkAddress(EditBox* field)
{
    const HttpsAddresses https = httpsAddresses(settings_);
    if (tidyAddress(field) || isAcceptedLinkAddress(toGbk(field->text()), https))
        return;
    desktop_.showMessage(fromUtf8(https == HttpsAddresses::Accepted ? messages::badLinkAddressWithHttps : messages::badLinkAddress),
                         fromUtf8(messages::badLinkAddressTitle));
}

bool AddressFields::tidyAddress(EditBox* field)
{
    if (!settings_.choices().acceptHttps)
        return false;
    const QString address = tidied(field->text());
    if (address == field->text())
        return false;
    field->write(address);
    return true;
}

void AddressFields::firstImageChanged()
{
    EditBox* field = controls_.images[0];
    if (tidyAddress(field))
        return;
    checkImageAddress(field);
    // The size and the preview come from one download; the size fields are written first.
    firstPicture_ = field->text().isEmpty() ? FirstPicture::Empty : FirstPicture::Loading;
    loader_.loadFirstPoster(field, field->text(), controls_.posterHeight, controls_.posterWidth,
                            {controls_.previewArea, controls_.thumbnails[0]},
                            [this](bool loaded) { firstPicture_ = loaded ? FirstPicture::Loaded : FirstPicture::Failed; });
    if (field->text().isEmpty())
        standIns_.showFor(1);
}

void AddressFields::posterImageChanged(int poster)
{
    EditBox* field = controls_.images[poster - 1];
    if (tidyAddress(field))
        return;
    checkImageAddress(field);
    loader_.loadPreview(field, field->text(), QStringLiteral("tu%1.gif").arg(poster), {controls_.thumbnails[poster - 1]});
    if (field->text().isEmpty())
        standIns_.showFor(poster);
}

void AddressFields::arrowImageChanged(EditBox* field, PictureBox* preview, const QString& cacheFileName)
{
    if (tidyAddress(field))
        return;
    checkImageAddress(field);
    loader_.loadPreview(field, field->text(), cacheFileName, {preview});
}

void AddressFields::openFirstLink()
{
    const QString link = controls_.links[0]->text();
    if (isWebAddress(toGbk(link)))
        desktop_.openAddress(link);
}

bool AddressFields::eventFilter(QObject* watched, QEvent* event)
{
    // A Space never reaches these fields, so it can neither add a blank nor replace a selection.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    return QObject::eventFilter(watched, event);
}
