#pragma once

#include <QObject>

class ContentForm;
class PreviewStandIns;
class QAbstractButton;
class QRadioButton;
class QWidget;
class StyleChoices;
class WindowDocument;
struct WindowAddresses;

// Two commands that rewrite many inputs at once, each one step of the window's undo history that
// ends the file in use. Reset puts back the start-up state of every input it writes (the handle
// style, the sample slides and arrows, the default size, the first effect and handle) and fades
// the window in; the gap, the interval and the shop kind stay. Clear empties every address and
// the size and keeps every choice. Each text written is a change of its field, handled before the
// next write.
class ResetAndClear final : public QObject {
public:
    ResetAndClear(QWidget* window, QAbstractButton* resetButton, QAbstractButton* clearButton, ContentForm& form,
                  WindowDocument& document, const WindowAddresses& addresses, PreviewStandIns& standIns);

    void resetToDefaults();
    void clearInputs();

private:
    QWidget* window_;
    ContentForm& form_;
    WindowDocument& document_;
    const WindowAddresses& addresses_;
    PreviewStandIns& standIns_;
};
