// The skin engine: a shared library of its own, carried inside the program and loaded from
// memory. It puts a skin file's style sheet on the whole application, shifts the skin's
// colours, and takes the skin off again. Only its three entry points are exported.
#include "look/skin_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <optional>

#define SKIN_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Engine {
    std::optional<QString> sheet;         // the skin's own sheet, while a skin is on
    std::optional<QPalette> plainPalette; // the application's palette before the first skin
};

Engine& engine()
{
    static Engine state;
    return state;
}

// A label's rich text takes the link colour of the application's palette when the text is
// set; labels with links are given their text again so that they show the palette's new one.
void refreshLinks()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr || label->text().isEmpty())
            continue;
        const QString text = label->text();
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich && text.contains(QLatin1String("<a"), Qt::CaseInsensitive)) {
            label->clear();
            label->setText(text);
        }
    }
}

void setPalette(const QPalette& palette)
{
    if (palette == QApplication::palette())
        return;
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    if (before.color(QPalette::Link) != palette.color(QPalette::Link)
        || before.color(QPalette::LinkVisited) != palette.color(QPalette::LinkVisited))
        refreshLinks();
}

// Puts a sheet on: first the palette roles it names, over the plain palette, then the sheet.
void putOn(const QString& sheet)
{
    Engine& state = engine();
    if (!state.plainPalette)
        state.plainPalette = QApplication::palette();
    QPalette palette = *state.plainPalette;
    for (const auto& [role, colour] : skinPaletteRoles(sheet))
        palette.setColor(role, colour);
    setPalette(palette);
    // Setting the sheet a second time would polish every widget again for nothing.
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

} // namespace

// Puts the skin file on every window of the application. 1 when it was put on; 0, with nothing
// changed, when there is no application or the bytes are no skin file. The password and the
// three numbers after it are taken and not used: no skin file has a password.
SKIN_ENGINE_EXPORT int SkinH_AttachRes(const unsigned char* skin, int length, const char* /*password*/, int, int, int)
{
    if (qApp == nullptr || skin == nullptr || length < 0)
        return 0;
    const std::optional<QString> sheet = skinSheet(QByteArrayView(skin, length));
    if (!sheet)
        return 0;
    engine().sheet = sheet;
    putOn(*sheet);
    return 1;
}

// Shifts every colour of the current skin: the hue by -180 to 180 degrees, the saturation by
// -100 to 100 percent points; 0, 0 gives back the skin's own colours. 1 when the shifted skin
// was put on; 0, with nothing changed, when no skin is on or a shift is outside its range.
SKIN_ENGINE_EXPORT int SkinH_AdjustHSV(int hueShift, int saturationShift, int)
{
    Engine& state = engine();
    if (qApp == nullptr || !state.sheet)
        return 0;
    if (hueShift < -180 || hueShift > 180 || saturationShift < -100 || saturationShift > 100)
        return 0;
    putOn(hueShift == 0 && saturationShift == 0 ? *state.sheet
                                                : shiftColours(*state.sheet, hueShift, saturationShift));
    return 1;
}

// Takes the skin off: no style sheet and the application's plain palette. 1 when a skin was
// on, 0 when there was none.
SKIN_ENGINE_EXPORT int SkinH_Detach()
{
    Engine& state = engine();
    if (qApp == nullptr || !state.sheet)
        return 0;
    state.sheet.reset();
    qApp->setStyleSheet(QString());
    if (state.plainPalette)
        setPalette(*state.plainPalette);
    return 1;
}
