/*
 * Connects the main window's address fields to their checks, tidying and previews. Each field's
 * change runs a handler for its role: the first image field loads the poster size and preview,
 * image fields 2 and 3 load thumbnails, later image fields and the link fields are only checked,
 * and the arrow fields load their own previews. A handler first calls tidyAddress; when that
 * rewrites the field, the write's own change handling does the check and load, and the handler
 * stops. Nothing is checked while content_ is writing a whole content; firstPicture_ records the
 * first field's load.
 */
#include "ui/address_fields.h"

#include "core/address_rules.h"
#include "core/messages.h"
#include "ui/content_form.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/main_window_form.h"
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
    // The setting is read on every change, so switching it takes effect on the next edit.
    return settings.choices().acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused;
}

QString tidied(const QString& address) { return QString::fromStdString(tidiedAddress(address.toStdString())); }

} // namespace

AddressFields::AddressFields(const MainWindowForm& form, const ContentForm& content, Desktop& desktop, PictureLoader& loader,
                             PreviewStandIns& standIns, OwnerSettings& settings)
    : QObject(form.图片框1), form_(form), content_(content), desktop_(desktop), loader_(loader), standIns_(standIns),
      settings_(settings)
{
    const MainWindowForm& f = form_;
    connect(f.编辑框1_图片[0], &EditBox::changed, this, [this] { firstImageChanged(); });
    for (int poster : {2, 3})
        connect(f.编辑框1_图片[poster - 1], &EditBox::changed, this, [this, poster] { posterImageChanged(poster); });
    // Image fields from index 3 to below slideCapacity are only tidied and checked; they have no
    // preview.
    for (int n = 3; n < slideCapacity; ++n)
        connect(f.编辑框1_图片[n], &EditBox::changed, this, [this, field = f.编辑框1_图片[n]] {
            if (!tidyAddress(field))
                checkImageAddress(field);
        });
    for (EditBox* field : f.编辑框1_链接)
        connect(field, &EditBox::changed, this, [this, field] { checkLinkAddress(field); });
    connect(f.编辑框_左箭头, &EditBox::changed, this,
            [this] { arrowImageChanged(form_.编辑框_左箭头, form_.图片框_左箭头, QStringLiteral("zuo.gif")); });
    connect(f.编辑框_右箭头, &EditBox::changed, this,
            [this] { arrowImageChanged(form_.编辑框_右箭头, form_.图片框_右箭头, QStringLiteral("you.gif")); });

    // A click into an address field selects the whole address; the address fields and the
    // height take no spaces.
    std::vector<EditBox*> addressFields(f.编辑框1_图片.begin(), f.编辑框1_图片.end());
    addressFields.insert(addressFields.end(), f.编辑框1_链接.begin(), f.编辑框1_链接.end());
    for (EditBox* field : addressFields) {
        connect(field, &EditBox::leftButtonReleased, field, &QLineEdit::selectAll);
        // The filter swallows Space in these fields; the arrow fields below get the select-all but
        // still take Space.
        field->installEventFilter(this);
    }
    for (EditBox* field : {f.编辑框_左箭头, f.编辑框_右箭头})
        connect(field, &EditBox::leftButtonReleased, field, &QLineEdit::selectAll);
    // A field shows about 40 characters: its tool tip holds the whole address, as text.
    addressFields.insert(addressFields.end(), {f.编辑框_左箭头, f.编辑框_右箭头});
    // convertFromPlainText shows an address containing markup such as "<b>" as its literal text.
    for (EditBox* field : addressFields)
        connect(field, &EditBox::changed, field,
                [field] { field->setToolTip(field->text().isEmpty() ? QString() : Qt::convertFromPlainText(field->text())); });
    f.编辑框_高度->installEventFilter(this);

    for (PictureBox* thumbnail : f.图片框_缩略图)
        connect(thumbnail, &PictureBox::mouseMoved, this,
                [this, thumbnail] { form_.图片框1->setPicture(thumbnail->picture()); });
    onLeftButtonReleased(f.图片框1, [this] { openFirstLink(); });
}

void AddressFields::checkImageAddress(EditBox* field)
{
    const HttpsAddresses https = httpsAddresses(settings_);
    if (content_.isWriting() || isAcceptedImageAddress(toGbk(field->text()), https))
        return;
    desktop_.showMessage(fromUtf8(https == HttpsAddresses::Accepted ? messages::badImageAddressWithHttps : messages::badImageAddress),
                         fromUtf8(messages::badImageAddressTitle));
    field->write(QString());
}

void AddressFields::checkLinkAddress(EditBox* field)
{
    const HttpsAddresses https = httpsAddresses(settings_);
    // tidyAddress runs before the check, so a tidied address is only checked on the change its
    // write causes.
    if (content_.isWriting() || tidyAddress(field) || isAcceptedLinkAddress(toGbk(field->text()), https))
        return;
    desktop_.showMessage(fromUtf8(https == HttpsAddresses::Accepted ? messages::badLinkAddressWithHttps : messages::badLinkAddress),
                         fromUtf8(messages::badLinkAddressTitle));
}

bool AddressFields::tidyAddress(EditBox* field)
{
    // With https refused, or a whole content being written, every text is taken as typed.
    if (!settings_.choices().acceptHttps || content_.isWriting())
        return false;
    const QString address = tidied(field->text());
    // Returning false for an already tidy text is what ends the re-run: the second handling finds
    // nothing to write and goes on to the check.
    if (address == field->text())
        return false;
    field->write(address);
    return true;
}

void AddressFields::firstImageChanged()
{
    EditBox* field = form_.编辑框1_图片[0];
    if (tidyAddress(field))
        return;
    checkImageAddress(field);
    // The size and the preview come from one download; the size fields are written first.
    firstPicture_ = field->text().isEmpty() ? FirstPicture::Empty : FirstPicture::Loading;
    loader_.loadFirstPoster(field, field->text(), form_.编辑框_高度, form_.编辑框_海报宽度,
                            {form_.图片框1, form_.图片框_缩略图[0]},
                            [this](bool loaded) { firstPicture_ = loaded ? FirstPicture::Loaded : FirstPicture::Failed; });
    if (field->text().isEmpty())
        standIns_.showFor(1);
}

void AddressFields::posterImageChanged(int poster)
{
    EditBox* field = form_.编辑框1_图片[poster - 1];
    if (tidyAddress(field))
        return;
    checkImageAddress(field);
    // Poster 2 caches as tu2.gif in thumbnail index 1, poster 3 as tu3.gif in index 2.
    loader_.loadPreview(field, field->text(), QStringLiteral("tu%1.gif").arg(poster), {form_.图片框_缩略图[poster - 1]});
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
    const QString link = form_.编辑框1_链接[0]->text();
    if (isWebAddress(toGbk(link)))
        desktop_.openAddress(link);
}

bool AddressFields::eventFilter(QObject* watched, QEvent* event)
{
    // A Space never reaches these fields, so it can neither add a blank nor replace a selection.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    // Every other event, in any watched field, goes on as usual.
    return QObject::eventFilter(watched, event);
}
