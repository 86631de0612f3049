/*
 * Finds the first page-data script element and cuts its text at the next "</script", as a browser
 * would. It parses that text as JSON without exceptions, and any key that is missing takes its
 * default. The nonce is taken from the first "'nonce-" before the element.
 */
#include "tests/support/preview_page_reading.h"

#include <nlohmann/json.hpp>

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

    // With exceptions off, malformed JSON yields a discarded value. That value is not an object,
    // so the function returns nullopt.
    const nlohmann::json data = nlohmann::json::parse(page.substr(from, end - from), nullptr, false);
    if (!data.is_object())
        return std::nullopt;
    PreviewPageContent content;
    content.code = data.value("code", "");
    content.posterWidth = data.value("posterWidth", 0);
    content.posterHeight = data.value("posterHeight", 0);
    const nlohmann::json pictures = data.value("pictures", nlohmann::json::object());
    for (const auto& [address, dataUrl] : pictures.items())
        content.pictures[address] = dataUrl.get<std::string>();

    const std::string nonceSource = "'nonce-";
    // Only a nonce before the element counts. It ends at the next quote, so "'nonce-abc'" gives
    // abc.
    if (const std::size_t at = page.find(nonceSource); at != std::string::npos && at < start) {
        const std::size_t from = at + nonceSource.size();
        content.scriptNonce = page.substr(from, page.find('\'', from) - from);
    }
    return content;
}
