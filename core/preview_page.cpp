/*
 * Builds the self-contained preview page as one UTF-8 string. The head holds the content policy,
 * the runtime's stylesheets, a rule giving the shop kind's column width, and the runtime's
 * scripts, each tagged with the same nonce. The body holds a fixed shop frame, then a JSON data
 * block with the poster size, the inlined pictures and the code. The runtime's initialiser is
 * appended last, after every element. jsonString and base64 produce the encoded parts of that data
 * block.
 */
#include "core/preview_page.h"

#include "core/numbers.h"

#include <array>
#include <cstdio>

namespace {

// Nothing may be fetched from outside but pictures, and only the page's own scripts run: each
// carries the page's nonce, so an event-handler attribute, a javascript: address or a script
// element in the code never runs, and nothing is evaluated from a text. The code's inline
// style attributes keep working.
std::string contentPolicy(std::string_view scriptNonce)
{
    // img-src * lets picture addresses in the code load from any host, while data: admits the
    // pictures inlined in the data block.
    return "default-src 'none'; script-src 'nonce-" + std::string(scriptNonce) +
           "'; style-src 'unsafe-inline'; img-src * data: blob:; base-uri 'none'; form-action 'none'";
}

std::string_view shopName(ShopKind kind)
{
    // Every kind other than ShopKind::Taobao gets the second name.
    return kind == ShopKind::Taobao ? "淘宝店铺" : "天猫店铺";
}

// The content goes in verbatim with nothing escaped, so stylesheet texts keep their selectors and
// quotes as they are.
void appendElement(std::string& page, std::string_view tag, std::string_view content)
{
    page += '<';
    page += tag;
    page += '>';
    page += content;
    page += "</";
    page += tag;
    page += ">\n";
}

// Every script carries the one nonce that the policy's script-src names, which is what lets it
// run.
void appendScript(std::string& page, std::string_view scriptNonce, std::string_view script)
{
    page += "<script nonce=\"";
    page += scriptNonce;
    page += "\">";
    page += script;
    page += "</script>\n";
}

} // namespace

std::string jsonString(std::string_view utf8)
{
    std::string json;
    // Leaves one eighth of the size as room for escapes, plus the two quotes.
    json.reserve(utf8.size() + utf8.size() / 8 + 2);
    json += '"';
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        case '<': json += "\\u003c"; break;
        case '>': json += "\\u003e"; break;
        case '&': json += "\\u0026"; break;
        default:
            if (c < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
                json += escaped.data();
            } else if (c == 0xE2 && i + 2 < utf8.size() && utf8[i + 1] == '\x80' &&
                       (utf8[i + 2] == '\xA8' || utf8[i + 2] == '\xA9')) {
                // The line and paragraph separators end a line in older script parsers.
                json += utf8[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
                // Skips the two trailing bytes, since the escape already stands for the whole
                // three-byte sequence E2 80 A8 or E2 80 A9.
                i += 2;
            } else {
                json += static_cast<char>(c);
            }
        }
    }
    json += '"';
    return json;
}

std::string base64(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Each started group of three bytes takes four characters, padding included.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Runs while at least three bytes remain. The one or two bytes left over are handled below.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        encoded += alphabet[n >> 18 & 63];
        encoded += alphabet[n >> 12 & 63];
        encoded += alphabet[n >> 6 & 63];
        encoded += alphabet[n & 63];
    }
    // With two bytes left, "Ma" (0x4D 0x61) gives n = 0x4D6100, which yields indexes 19, 22 and 4,
    // so the output is "TWE=". With one byte left, the third character is also "=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        encoded += alphabet[n >> 18 & 63];
        encoded += alphabet[n >> 12 & 63];
        encoded += two ? alphabet[n >> 6 & 63] : '=';
        encoded += '=';
    }
    return encoded;
}

std::string previewPage(const CarouselRequest& request, const LayoutValues& layout, const GbkText& code,
                        const PreviewRuntime& runtime, std::string_view scriptNonce, CodeOptions options)
{
    const std::string columnWidth = gbkToUtf8(shopWidthText(request.shopKind));
    const std::string posterWidth = std::to_string(layout.posterWidth);
    // The height is read again from the request's text and cut to a 32-bit integer, while the
    // width comes from the computed layout.
    const std::string posterHeight = std::to_string(truncateToInt32(textToNumber(request.posterHeightText)));
    const std::string codeText = gbkToUtf8(code);

    std::string page;
    // Leaves room for the fixed frame, the runtime texts and the base64 pictures beyond the code
    // itself.
    page.reserve(codeText.size() + 512 * 1024);
    page += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    page += contentPolicy(scriptNonce);
    page += "\">\n<title>轮播预览 - Pelmora网店装修软件</title>\n";
    for (std::string_view sheet : runtime.stylesheets)
        appendElement(page, "style", sheet);
    appendElement(page, "style", ".pelmora-inner, #pelmora-column, .pelmora-goods, #pelmora-notice { width: " + columnWidth +
                                     "px; }");
    for (std::string_view script : runtime.scripts)
        appendScript(page, scriptNonce, script);
    page += "</head>\n<body>\n";

    page += "<div class=\"pelmora-bar\"><div class=\"pelmora-inner\">轮播预览 · ";
    page += shopName(request.shopKind);
    page += "，内容区宽 " + columnWidth + " 像素 · 海报 " + posterWidth + " × " + posterHeight +
            " 像素";
    // The arrows are a popup that the widget library opens on a click of the slides, or, in the
    // improved code, when the pointer comes over them.
    if (request.style != CarouselStyle::Handle)
        page += options.improved ? " · 鼠标移到海报上，左右箭头即出现" : " · 在海报上点一下，左右箭头即出现";
    page += " · 只在本机显示，店铺里以实际发布为准</div>"
            "<div class=\"pelmora-inner\" id=\"pelmora-bar-notice\" hidden></div></div>\n";
    page += "<div class=\"pelmora-sign\"><div class=\"pelmora-inner\"><div class=\"pelmora-logo\"></div><div>"
            "<div class=\"pelmora-shop-name\">店铺招牌</div><div class=\"pelmora-shop-note\">这里是店铺的页头</div>"
            "</div></div></div>\n";
    page += "<div class=\"pelmora-nav\"><div class=\"pelmora-inner\">首页 所有宝贝 新品上架 店铺动态</div></div>\n";
    page += "<div id=\"pelmora-notice\" hidden></div>\n<div id=\"pelmora-column\"></div>\n";
    page += "<div class=\"pelmora-goods\"><div></div><div></div><div></div><div></div></div>\n";
    page += "<div class=\"pelmora-footer\"><div class=\"pelmora-inner\">页尾</div></div>\n";

    // The type application/json keeps the block from running as script. jsonString escapes "<", so
    // the code cannot end the element early.
    page += "<script type=\"application/json\" id=\"pelmora-page\">{\"posterWidth\":" + posterWidth +
            ",\"posterHeight\":" + posterHeight + ",\"pictures\":{";
    bool first = true;
    for (const PreviewPicture& picture : runtime.pictures) {
        // This is a plain substring search, so a picture is inlined only when its whole address
        // occurs somewhere in the code.
        if (codeText.find(picture.address) == std::string::npos)
            continue;
        // Puts a comma before every entry after the first.
        if (!first)
            page += ',';
        first = false;
        page += jsonString(picture.address);
        page += ":\"data:";
        page += picture.mediaType;
        page += ";base64,";
        page += base64(picture.bytes);
        page += '"';
    }
    page += "},\"code\":";
    page += jsonString(codeText);
    page += "}</script>\n";
    appendScript(page, scriptNonce, runtime.initialiser);
    page += "</body>\n</html>\n";
    return page;
}
