#pragma once

#include <QObject>

class Desktop;
class EditBox;
class QAbstractButton;

// The About window's web search: the button opens the search engine's results for the text of
// the box. The text goes into the address percent-encoded as UTF-8 with "ie=utf-8", so Chinese
// characters and spaces arrive as typed; an empty box searches for nothing.
class AboutWindowSearch final : public QObject {
public:
    struct Controls {
        EditBox* searchText;
        QAbstractButton* searchButton;
    };

    AboutWindowSearch(const Controls& controls, Desktop& desktop);

    void search();

private:
    Controls controls_;
    Desktop& desktop_;
};
