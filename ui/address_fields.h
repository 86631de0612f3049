#pragma once

#include "core/carousel_request.h"

#include <QObject>

#include <array>

class Desktop;
class EditBox;
class PictureBox;
class PictureLoader;
class PreviewStandIns;

// The address fields: each address checked as it changes, the entered pictures shown in the
// preview area, the poster size taken from the first picture, a click that selects a whole
// address, and fields that take no spaces. The preview area shows a thumbnail's picture large
// when the mouse moves over it, and opens the first link when clicked.
class AddressFields final : public QObject {
public:
    struct Controls {
        std::array<EditBox*, slideCapacity> images;
        std::array<EditBox*, slideCapacity> links;
        EditBox* leftArrow;
        EditBox* rightArrow;
        EditBox* posterHeight;
        EditBox* posterWidth;
        PictureBox* previewArea;
        std::array<PictureBox*, 3> thumbnails;
        PictureBox* leftArrowPreview;
        PictureBox* rightArrowPreview;
    };

    AddressFields(const Controls& controls, Desktop& desktop, PictureLoader& loader, PreviewStandIns& standIns);

    // An image address that does not begin with "http://" is refused with a message and the
    // field emptied (which runs the field's change handling again, on the empty field).
    void checkImageAddress(EditBox* field);
    // A link address that is none of empty, "#" or "http://…" is warned about; it is kept.
    void checkLinkAddress(EditBox* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstImageChanged();
    void posterImageChanged(int poster); // poster 2 or 3
    void arrowImageChanged(EditBox* field, PictureBox* preview, const QString& cacheFileName);
    void openFirstLink();

    Controls controls_;
    Desktop& desktop_;
    PictureLoader& loader_;
    PreviewStandIns& standIns_;
};
