#include "web/announcement_page.h"

#include "core/messages.h"
#include "web/page_text.h"

namespace {

// The count: after the tag, a line break, twelve spaces, "有" and a space; before " 人浏览".
constexpr std::string_view countStart = "<div class=\"count\">\r\n            有 ";
constexpr std::string_view countEnd = " 人浏览";
constexpr std::string_view versionStart = "Pelmora网店装修软件最新版版本号为";
constexpr std::string_view versionEnd = "（建议使用旧版的朋友及时更新哦！）";

} // namespace

GbkText usageCountLabel(std::string_view page)
{
    return textBetween(page, utf8ToGbk(countStart), utf8ToGbk(countEnd)) + utf8ToGbk(messages::usageCountSuffix);
}

NewestVersion newestVersion(std::string_view page)
{
    return {textBetween(page, utf8ToGbk(versionStart), utf8ToGbk(versionEnd))};
}

GbkText newVersionQuestion(const NewestVersion& version)
{
    return utf8ToGbk(messages::newVersionBefore) + version.text + utf8ToGbk(messages::newVersionAfter);
}

GbkText latestVersionMessage() { return utf8ToGbk(messages::latestVersionBefore) + GbkText(currentVersion); }

GbkText updatePageAddress(std::string_view announcementPage) { return GbkText(announcementPage) + "#xinban"; }
