#pragma once

#include "core/carousel_request.h"

#include <QObject>

#include <array>

class ContentForm;
class Desktop;
class MainWindowForm;
class EditBox;
class OwnerSettings;
class PictureBox;
class PictureLoader;
class PreviewStandIns;

// The address fields: each address checked as it changes, the entered pictures shown in the
// preview area, the poster size taken from the first picture, a click that selects a whole
// address, and fields that take no spaces. The preview area shows a thumbnail's picture large
// when the mouse moves over it, and opens the first link when clicked.
//
// Once the owner accepts https addresses, an address that begins with "https://" is taken as one
// that begins with "http://", and a changed address is tidied first (see tidiedAddress): the
// tidied text is written into the field, joining the owner's edit in the undo history, and a
// refused address is told that https:// would do too. An owner who turned that setting off gets
// the refusals of the 2013 program. A whole content written into the window (a file opened, the
// last content brought back) is taken as it is: the owner has been told once what the checks say.
//
// Every address field's tool tip holds its whole address.
class AddressFields final : public QObject {
public:
    // What became of the picture of the first image field's address. Until the field changes it
    // holds the start-up sample, whose size is the start-up size.
    enum class FirstPicture { AsStarted, Empty, Loading, Loaded, Failed };

    AddressFields(const MainWindowForm& form, const ContentForm& content, Desktop& desktop, PictureLoader& loader,
                  PreviewStandIns& standIns, OwnerSettings& settings);

    // An image address that does not begin with "http://" is refused with a message and the
    // field emptied (which runs the field's change handling again, on the empty field).
    void checkImageAddress(EditBox* field);
    // A link address that is none of empty, "#" or "http://…" is warned about; it is kept.
    void checkLinkAddress(EditBox* field);

    FirstPicture firstPicture() const { return firstPicture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // With https addresses accepted, writes the tidied address when it differs; true when it did
    // (the change handling of that write has done the rest).
    bool tidyAddress(EditBox* field);
    void firstImageChanged();
    void posterImageChanged(int poster); // poster 2 or 3
    void arrowImageChanged(EditBox* field, PictureBox* preview, const QString& cacheFileName);
    void openFirstLink();

    const MainWindowForm& form_;
    const ContentForm& content_;
    Desktop& desktop_;
    PictureLoader& loader_;
    PreviewStandIns& standIns_;
    OwnerSettings& settings_;
    FirstPicture firstPicture_ = FirstPicture::AsStarted;
};
