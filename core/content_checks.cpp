/*
 * Reports, for a whole carousel content, the address problems the window's fields would raise and
 * the fields holding control characters. Each report is labelled with the field name the window
 * shows. Addresses are converted to GBK only for the test, while the reported value stays the
 * content's own text. Image and arrow addresses count as refused, and link addresses only as
 * warned about.
 */
#include "core/content_checks.h"

#include "core/gbk_text.h"

#include <algorithm>

namespace {

std::string numbered(std::string_view before, int n, std::string_view after)
{
    return std::string(before) + std::to_string(n) + std::string(after);
}

bool beginsWithHttps(std::string_view address) { return address.starts_with("https://") || address.starts_with("//"); }

// An https address under Refused gets a message naming the switch. Any other address is told which
// beginning it needs, and https is named only when it is accepted.
std::string whyRefused(const std::string& address, HttpsAddresses https)
{
    if (https == HttpsAddresses::Refused && beginsWithHttps(address))
        return "https 地址：“接受 https 地址”没有开启";
    return https == HttpsAddresses::Accepted ? "应该以 http:// 或 https:// 开头" : "应该以 http:// 开头";
}

// Every text of the content with the name the window gives its field, in the window's order.
template <typename Visit>
void forEachText(const CarouselContent& content, Visit visit)
{
    visit("海报宽度", content.width);
    visit("海报高度", content.height);
    visit("模块间隙", content.gap);
    visit("间隔时间", content.interval);
    for (int n = 1; n <= slideCapacity; ++n)
        visit(numbered("图片", n, "地址"), content.images[n - 1]);
    for (int n = 1; n <= slideCapacity; ++n)
        visit(numbered("链接", n, "地址"), content.links[n - 1]);
    visit("左箭头地址", content.leftArrow);
    visit("右箭头地址", content.rightArrow);
}

} // namespace

std::vector<ContentProblem> addressProblems(const CarouselContent& content, HttpsAddresses https)
{
    std::vector<ContentProblem> problems;
    // Shared by the six images and both arrows, so their problems land in that order, ahead of
    // every link.
    const auto image = [&](std::string field, const std::string& address) {
        if (!isAcceptedImageAddress(utf8ToGbk(address), https))
            problems.push_back({std::move(field), address, whyRefused(address, https), true});
    };
    for (int n = 1; n <= slideCapacity; ++n)
        image(numbered("图片", n, "地址"), content.images[n - 1]);
    image("左箭头地址", content.leftArrow);
    image("右箭头地址", content.rightArrow);
    for (int n = 1; n <= slideCapacity; ++n) {
        const std::string& link = content.links[n - 1];
        // A link gets the same beginning rule plus the hint to enter # for no link, and it is
        // marked as a warning, not a refusal.
        if (!isAcceptedLinkAddress(utf8ToGbk(link), https))
            problems.push_back({numbered("链接", n, "地址"), link,
                                (https == HttpsAddresses::Accepted ? "应该以 http:// 或 https:// 开头" : "应该以 http:// 开头") +
                                    std::string("（不加链接请填 #）"),
                                false});
    }
    return problems;
}

std::vector<std::string> fieldsWithControlCharacters(const CarouselContent& content)
{
    std::vector<std::string> fields;
    forEachText(content, [&](std::string field, const std::string& text) {
        // The cast keeps GBK bytes of 0x80 or more, which are negative as signed char, from
        // counting. Only bytes below 0x20, such as a tab, a line feed or a NUL, match.
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            fields.push_back(std::move(field));
    });
    return fields;
}
