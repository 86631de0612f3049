#include "look/skin_sheet.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QColor shifted(QColor colour, int hueShift, int saturationShift)
{
    float hue, saturation, value, alpha;
    colour.getHsvF(&hue, &saturation, &value, &alpha);
    if (hue < 0) // a grey
        return colour;
    hue = std::fmod(hue * 360.0f + static_cast<float>(hueShift) + 720.0f, 360.0f) / 360.0f;
    saturation = std::clamp(saturation + static_cast<float>(saturationShift) / 100.0f, 0.0f, 1.0f);
    return QColor::fromHsvF(hue, saturation, value, alpha).toRgb();
}

QString hexDigits(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')); }

bool isHexDigit(QChar c) { return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')); }

// A character that may go on a word: after a colour, it means the colour was none.
bool continuesWord(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'); }

// The length of "#" and 3, 6 or 8 hex digits at `position`, not followed by more of a word; 0
// when there is no such colour.
qsizetype hexColourLength(QStringView sheet, qsizetype position)
{
    qsizetype digits = 0;
    while (position + 1 + digits < sheet.size() && isHexDigit(sheet[position + 1 + digits]))
        ++digits;
    const qsizetype end = position + 1 + digits;
    if ((digits != 3 && digits != 6 && digits != 8) || (end < sheet.size() && continuesWord(sheet[end])))
        return 0;
    return 1 + digits;
}

// Reads blanks, then a number of 1 to 3 digits; false when there is none.
bool readChannel(QStringView sheet, qsizetype& at, int& value)
{
    while (at < sheet.size() && sheet[at].isSpace())
        ++at;
    qsizetype digits = 0;
    value = 0;
    while (at < sheet.size() && digits < 3 && sheet[at].isDigit()) {
        value = value * 10 + sheet[at].digitValue();
        ++at;
        ++digits;
    }
    if (digits == 0 || (at < sheet.size() && sheet[at].isDigit()))
        return false;
    while (at < sheet.size() && sheet[at].isSpace())
        ++at;
    return true;
}

// The colour written at `position` shifted, and the length it took; nothing when no colour
// starts there. Colours are "#" with 3, 6 or 8 hex digits, and rgb(r, g, b) or rgba(r, g, b, a).
std::optional<std::pair<QString, qsizetype>> shiftedAt(const QString& sheet, qsizetype position, int hueShift,
                                                        int saturationShift)
{
    const QStringView view(sheet);
    if (sheet[position] == QLatin1Char('#')) {
        const qsizetype length = hexColourLength(view, position);
        if (length == 0)
            return std::nullopt;
        const QString digits = sheet.mid(position + 1, length - 1);
        const QColor turned = shifted(QColor::fromString(QLatin1Char('#') + digits), hueShift, saturationShift);
        QString written = QStringLiteral("#");
        if (digits.size() == 8)
            written += digits.left(2);
        written += hexDigits(turned.red()) + hexDigits(turned.green()) + hexDigits(turned.blue());
        return std::pair{written, length};
    }
    const bool withAlpha = view.sliced(position).startsWith(QLatin1String("rgba("));
    if (!withAlpha && !view.sliced(position).startsWith(QLatin1String("rgb(")))
        return std::nullopt;
    qsizetype at = position + (withAlpha ? 5 : 4);
    int channels[3] = {};
    for (int n = 0; n < 3; ++n) {
        if (!readChannel(view, at, channels[n]))
            return std::nullopt;
        if (n < 2) {
            if (at >= sheet.size() || sheet[at] != QLatin1Char(','))
                return std::nullopt;
            ++at;
        }
    }
    // What follows the third channel up to the closing parenthesis (an alpha) stays as written.
    const qsizetype close = sheet.indexOf(QLatin1Char(')'), at);
    if (close < 0 || (close > at && sheet[at] != QLatin1Char(',')))
        return std::nullopt;
    const QColor turned = shifted(QColor(std::min(channels[0], 255), std::min(channels[1], 255), std::min(channels[2], 255)),
                                  hueShift, saturationShift);
    const QString written = QStringLiteral("%1(%2, %3, %4%5)")
                                .arg(withAlpha ? QStringLiteral("rgba") : QStringLiteral("rgb"))
                                .arg(turned.red())
                                .arg(turned.green())
                                .arg(turned.blue())
                                .arg(sheet.mid(at, close - at));
    return std::pair{written, close + 1 - position};
}

const std::pair<const char*, QPalette::ColorRole> paletteRoleNames[] = {
    {"window", QPalette::Window},
    {"window-text", QPalette::WindowText},
    {"base", QPalette::Base},
    {"alternate-base", QPalette::AlternateBase},
    {"text", QPalette::Text},
    {"button", QPalette::Button},
    {"button-text", QPalette::ButtonText},
    {"highlight", QPalette::Highlight},
    {"highlighted-text", QPalette::HighlightedText},
    {"link", QPalette::Link},
    {"link-visited", QPalette::LinkVisited},
    {"tool-tip-base", QPalette::ToolTipBase},
    {"tool-tip-text", QPalette::ToolTipText},
    {"placeholder-text", QPalette::PlaceholderText},
};

} // namespace

std::optional<QString> skinSheet(QByteArrayView file)
{
    const QByteArrayView magic(skinFileMagic, qsizetype(std::strlen(skinFileMagic)));
    if (!file.startsWith(magic))
        return std::nullopt;
    QByteArrayView rest = file.sliced(magic.size());
    if (rest.startsWith("\r\n"))
        rest = rest.sliced(2);
    else if (rest.startsWith("\n"))
        rest = rest.sliced(1);
    else if (!rest.isEmpty())
        return std::nullopt; // the magic line goes on: another format or version
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString sheet = decoder(rest);
    if (decoder.hasError())
        return std::nullopt;
    return sheet;
}

QString shiftColours(const QString& sheet, int hueShift, int saturationShift)
{
    QString result;
    result.reserve(sheet.size());
    int depth = 0;
    qsizetype i = 0;
    while (i < sheet.size()) {
        const QChar c = sheet[i];
        if (c == QLatin1Char('/') && i + 1 < sheet.size() && sheet[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sheet.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? sheet.size() : end + 2;
            result += QStringView(sheet).sliced(i, stop - i);
            i = stop;
            continue;
        }
        // Strings and addresses are copied as they are.
        const bool quote = c == QLatin1Char('"') || c == QLatin1Char('\'');
        const bool address = QStringView(sheet).sliced(i).startsWith(QLatin1String("url("), Qt::CaseInsensitive);
        if (quote || address) {
            const qsizetype end = sheet.indexOf(quote ? c : QLatin1Char(')'), i + (quote ? 1 : 4));
            const qsizetype stop = end < 0 ? sheet.size() : end + 1;
            result += QStringView(sheet).sliced(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            depth = std::max(depth - 1, 0);
        else if (depth > 0 && (c == QLatin1Char('#') || c == QLatin1Char('r'))
                 && (i == 0 || !(sheet[i - 1].isLetterOrNumber() || sheet[i - 1] == QLatin1Char('-')))) {
            if (const auto colour = shiftedAt(sheet, i, hueShift, saturationShift)) {
                result += colour->first;
                i += colour->second;
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

std::vector<std::pair<QPalette::ColorRole, QColor>> skinPaletteRoles(const QString& sheet)
{
    std::vector<std::pair<QPalette::ColorRole, QColor>> roles;
    // The rule's name stands at the start of the sheet or after a blank or a closing brace.
    const QLatin1String name("SkinPalette");
    qsizetype at = 0;
    for (;; at += name.size()) {
        at = sheet.indexOf(name, at);
        if (at < 0)
            return roles;
        if (at == 0 || sheet[at - 1].isSpace() || sheet[at - 1] == QLatin1Char('}'))
            break;
    }
    qsizetype open = at + name.size();
    while (open < sheet.size() && sheet[open].isSpace())
        ++open;
    const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
    if (open >= sheet.size() || sheet[open] != QLatin1Char('{') || close < 0)
        return roles;
    // Declarations "role: #colour;", the last one's semicolon optional.
    for (QStringView declaration : QStringView(sheet).sliced(open + 1, close - open - 1).split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString role = declaration.first(colon).trimmed().toString();
        const QStringView value = declaration.sliced(colon + 1).trimmed();
        if (!value.startsWith(QLatin1Char('#')) || value.size() < 2 ||
            !std::all_of(value.begin() + 1, value.end(), isHexDigit))
            continue;
        const QColor colour = QColor::fromString(value);
        const auto* known = std::find_if(std::begin(paletteRoleNames), std::end(paletteRoleNames),
                                         [&](const auto& entry) { return role == QLatin1String(entry.first); });
        if (known != std::end(paletteRoleNames) && colour.isValid())
            roles.emplace_back(known->second, colour);
    }
    return roles;
}
