// The two functions the skin engine calls back: the engine works out the sheet and the palette
// roles, the program puts them on with Qt. Exported from the program (see look/CMakeLists.txt).
#include "look/skin_host_api.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <climits>
#include <optional>

namespace {

// The palette roles of look/skin_host_api.h, in its order.
constexpr QPalette::ColorRole qtRoles[PELMORA_ROLE_COUNT] = {
    QPalette::Window,      QPalette::WindowText,    QPalette::Base,        QPalette::AlternateBase,
    QPalette::Text,        QPalette::Button,        QPalette::ButtonText,  QPalette::Highlight,
    QPalette::HighlightedText, QPalette::Link,      QPalette::LinkVisited, QPalette::ToolTipBase,
    QPalette::ToolTipText, QPalette::PlaceholderText,
};

// The application's palette before the first skin.
std::optional<QPalette>& plainPalette()
{
    static std::optional<QPalette> palette;
    return palette;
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

} // namespace

extern "C" PELMORA_SKIN_HOST_EXPORT int pelmora_skin_put_on(const char* sheet, size_t length,
                                                            const PelmoraPaletteRole* roles, size_t count)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || (sheet == nullptr && length != 0)
        || (roles == nullptr && count != 0) || length > size_t(INT_MAX))
        return 0;
    if (!plainPalette())
        plainPalette() = QApplication::palette();
    // First the palette roles, over the plain palette, then the sheet.
    QPalette palette = *plainPalette();
    for (size_t i = 0; i < count; ++i)
        if (roles[i].role >= 0 && roles[i].role < PELMORA_ROLE_COUNT)
            palette.setColor(qtRoles[roles[i].role], QColor::fromRgba(roles[i].argb));
    setPalette(palette);
    const QString text = QString::fromUtf8(sheet, qsizetype(length));
    // Setting the sheet a second time would polish every widget again for nothing.
    if (qApp->styleSheet() != text)
        qApp->setStyleSheet(text);
    return 1;
}

extern "C" PELMORA_SKIN_HOST_EXPORT void pelmora_skin_take_off(void)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    qApp->setStyleSheet(QString());
    if (plainPalette())
        setPalette(*plainPalette());
}
