#include "look/skin_sheet.h"

#include <QRegularExpression>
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

const QRegularExpression& hexColour()
{
    static const QRegularExpression pattern(
        QStringLiteral("#([0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?![0-9a-zA-Z_-])"));
    return pattern;
}

const QRegularExpression& functionColour()
{
    static const QRegularExpression pattern(QStringLiteral(
        "(rgba?)\\(\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*(,[^)]*)?\\)"));
    return pattern;
}

// The colour written at `position` shifted, and the length it took; nothing when no colour
// starts there.
std::optional<std::pair<QString, qsizetype>> shiftedAt(const QString& sheet, qsizetype position, int hueShift,
                                                        int saturationShift)
{
    const auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;
    if (sheet[position] == QLatin1Char('#')) {
        const QRegularExpressionMatch match = hexColour().match(sheet, position, QRegularExpression::NormalMatch, anchored);
        if (!match.hasMatch())
            return std::nullopt;
        const QString digits = match.captured(1);
        QColor colour = QColor::fromString(QLatin1Char('#') + digits);
        const QColor turned = shifted(colour, hueShift, saturationShift);
        QString written = QStringLiteral("#");
        if (digits.size() == 8)
            written += digits.left(2);
        written += hexDigits(turned.red()) + hexDigits(turned.green()) + hexDigits(turned.blue());
        return std::pair{written, match.capturedLength()};
    }
    const QRegularExpressionMatch match = functionColour().match(sheet, position, QRegularExpression::NormalMatch, anchored);
    if (!match.hasMatch())
        return std::nullopt;
    const auto channel = [&](int n) { return std::min(match.captured(n).toInt(), 255); };
    const QColor turned = shifted(QColor(channel(2), channel(3), channel(4)), hueShift, saturationShift);
    const QString written = QStringLiteral("%1(%2, %3, %4%5)")
                                .arg(match.captured(1))
                                .arg(turned.red())
                                .arg(turned.green())
                                .arg(turned.blue())
                                .arg(match.captured(5));
    return std::pair{written, match.capturedLength()};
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
    static const QRegularExpression rule(QStringLiteral("(?:^|[\\s}])SkinPalette\\s*\\{([^}]*)\\}"));
    static const QRegularExpression declaration(QStringLiteral("([a-z-]+)\\s*:\\s*(#[0-9a-fA-F]+)\\s*(?:;|$)"));
    std::vector<std::pair<QPalette::ColorRole, QColor>> roles;
    const QRegularExpressionMatch found = rule.match(sheet);
    if (!found.hasMatch())
        return roles;
    for (const QRegularExpressionMatch& item : declaration.globalMatch(found.captured(1))) {
        const QString name = item.captured(1);
        const QColor colour = QColor::fromString(item.captured(2));
        const auto* known = std::find_if(std::begin(paletteRoleNames), std::end(paletteRoleNames),
                                         [&](const auto& entry) { return name == QLatin1String(entry.first); });
        if (known != std::end(paletteRoleNames) && colour.isValid())
            roles.emplace_back(known->second, colour);
    }
    return roles;
}
