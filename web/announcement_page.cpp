#include "web/announcement_page.h"

#include "core/messages.h"
#include "web/page_text.h"

namespace {

// The count: after the tag, a line break, twelve spaces, "有" and a space; before " 人浏览".
constexpr std::string_view countStart = "<div class=\"count\">\r\n            有 ";
constexpr std::string_view countEnd = " 人浏览";
constexpr std::string_view versionStart = "Pelmora网店装修软件最新版版本号为";
constexpr std::string_view versionEnd = "（建议使用旧版的朋友及时更新哦！）";

// Characters of a GBK text: a double-byte character counts once.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += isGbkLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1)
        ++count;
    return count;
}

// The value between the markers, or nothing when it is longer than a count or a version can be.
GbkText boundedValue(std::string_view page, std::string_view start, std::string_view end)
{
    GbkText value = textBetween(page, utf8ToGbk(start), utf8ToGbk(end));
    return characterCount(value) <= maxValueCharacters ? value : GbkText();
}

// The text without its control characters (the C0 ones, line breaks and tabs among them, and
// DEL): a version is shown inside a sentence of a box, where a line break from the page would
// lay out lines of the page's choosing. GBK's second bytes are never among them.
GbkText withoutControlCharacters(std::string_view text)
{
    GbkText kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = isGbkLeadByte(byte) && at + 1 < text.size() ? 2 : 1;
        if (length == 2 || (byte >= 0x20 && byte != 0x7F))
            kept.append(text.substr(at, length));
        at += length;
    }
    return kept;
}

} // namespace

GbkText usageCountLabel(std::string_view page)
{
    return boundedValue(page, countStart, countEnd) + utf8ToGbk(messages::usageCountSuffix);
}

NewestVersion newestVersion(std::string_view page)
{
    return {withoutControlCharacters(boundedValue(page, versionStart, versionEnd))};
}

GbkText newVersionQuestion(const NewestVersion& version)
{
    return utf8ToGbk(messages::newVersionBefore) + version.text + utf8ToGbk(messages::newVersionAfter);
}

GbkText latestVersionMessage() { return utf8ToGbk(messages::latestVersionBefore) + GbkText(currentVersion); }

GbkText updatePageAddress(std::string_view announcementPage) { return GbkText(announcementPage) + "#xinban"; }
