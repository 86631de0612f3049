/*
 * Helpers for widget tests. They build encoded one-colour pictures, read back what a PictureBox
 * shows, type into fields and keep the Qt event loop running, and compare a window's controls
 * against a table or between two snapshots. Controls are found by object name under the window,
 * and expectControls uses textOf for the text it compares.
 */
#include "tests/ui/window_test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>

QByteArray solidPicture(QColor colour, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QColor shownColour(const PictureBox* box)
{
    const QImage& picture = box->picture();
    if (picture.isNull())
        return {};
    // Only the centre pixel is read: a 100×50 picture is sampled at (50, 25). A null picture gives
    // a default QColor, which is invalid, so nearly() is then false.
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

bool nearly(QColor a, QColor b)
{
    // Each channel, alpha included, may differ by up to 8: red 200 against 207 passes, against 209
    // fails. An invalid colour matches nothing, not even itself.
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8 && std::abs(a.alpha() - b.alpha()) <= 8;
}

void typeInto(EditBox* field, const QString& text)
{
    field->setFocus();
    // Passing false moves the cursor without selecting, so the keys are appended and do not
    // replace a selection.
    field->end(false);
    QTest::keyClicks(field, text);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Events are handled in 5 ms steps. The condition is checked once more afterwards, so one that
    // turns true at the deadline still counts.
    while (!condition() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return condition();
}

std::map<QString, QString> snapshot(QWidget* window)
{
    std::map<QString, QString> state;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QString value = widget->isHidden() ? "hidden;" : "shown;";
        // The first matching cast wins. A PictureBox is recorded by a hash of its pixel bytes, so
        // a changed image changes the snapshot without storing the image.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            value += edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            value += button->isChecked() ? "checked" : "unchecked";
        else if (auto* picture = qobject_cast<PictureBox*>(widget))
            value += QString::number(qHashBits(picture->picture().constBits(), picture->picture().sizeInBytes()));
        else if (auto* label = qobject_cast<QLabel*>(widget))
            value += label->text();
        // Values are keyed by object name, so controls that share a name, including unnamed ones,
        // keep only the last one found.
        state[widget->objectName()] = value;
    }
    return state;
}

QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

void expectControls(QWidget* window, const std::vector<ControlRow>& rows)
{
    for (const ControlRow& row : rows) {
        QWidget* widget = control(window, row.name);
        // control() has already recorded a failure for a missing name; the row is skipped so a
        // null widget is never read.
        if (widget == nullptr)
            continue;
        // metaObject() gives the most derived class, so a subclass does not match its base class's
        // name.
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), QString::fromLatin1(row.kind)) << row.name;
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
        if (row.text != nullptr) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(row.text)) << row.name;
        }
    }
}
