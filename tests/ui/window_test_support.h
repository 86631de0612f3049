#pragma once

#include "tests/ui/recording_desktop.h"
#include "tests/ui/recording_jobs.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A picture of one colour, encoded as PNG, JPEG or BMP.
QByteArray solidPicture(QColor colour, QSize size, const char* format = "PNG");

// The colour a box shows in its middle; invalid when it shows nothing.
QColor shownColour(const PictureBox* box);

// True when the colours differ by at most a little in every channel, as a conversion leaves them.
bool nearly(QColor a, QColor b);

// A control of the window by its object name; a test fails when there is none.
template <typename T = QWidget>
T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(u(name));
    if (found == nullptr)
        ADD_FAILURE() << "no control " << name;
    return found;
}

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// The user typing at the end of a field's text.
void typeInto(EditBox* field, const QString& text);

// A control as a form's table lists it: object name, class, place and size, and the text it
// shows (UTF-8; nullptr: not checked).
struct ControlRow {
    const char* name;
    const char* kind;
    QRect geometry;
    const char* text;
};

// The text a label, button or edit box shows; empty for other controls.
QString textOf(QWidget* widget);

// Each control of the table is in the window, of its class, at its place, showing its text.
void expectControls(QWidget* window, const std::vector<ControlRow>& rows);

// Everything a user can see or change in a window, control by control: shown or hidden, and its
// text, check mark or picture.
std::map<QString, QString> snapshot(QWidget* window);

// Handles events until the condition holds or the time is up; the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

// The start-up skin, which only records that it was put on and what jobs were asked for then.
class RecordingSkin final {
public:
    explicit RecordingSkin(const RecordingJobs& jobs) : jobs_(jobs) {}
    // What the window is given as its start-up skin.
    std::function<void()> applier() { return [this] { jobsAtSkin.push_back(jobs_.log); }; }

    std::vector<QStringList> jobsAtSkin; // one entry a time the skin was put on

private:
    const RecordingJobs& jobs_;
};
