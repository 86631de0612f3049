#include "tests/support/preview_page_reading.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<PreviewPageContent> readPreviewPage(const std::string& page)
{
    // A browser ends a script element at the first "</script", whatever it stands in.
    const std::string opening = "<script type=\"application/json\" id=\"pelmora-page\">";
    const std::size_t start = page.find(opening);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t from = start + opening.size();
    const std::size_t end = page.find("</script", from);
    if (end == std::string::npos)
        return std::nullopt;

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(page.substr(from, end - from)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject data = document.object();
    PreviewPageContent content;
    content.code = data.value("code").toString().toStdString();
    content.posterWidth = data.value("posterWidth").toInt();
    content.posterHeight = data.value("posterHeight").toInt();
    const QJsonObject pictures = data.value("pictures").toObject();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        content.pictures[it.key().toStdString()] = it.value().toString().toStdString();
    return content;
}
