/*
 * Tests the parsers for the announcement page: the usage-count label, the newest-version reading
 * and the messages built from them. Pages and expectations are written in UTF-8 and converted with
 * utf8ToGbk, so each comparison is made between GBK bytes. Table-driven cases pin exact marker
 * matching, removal of control characters, a 32-character limit and the isAnother/isCurrent flags.
 */
#include "web/announcement_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Inputs and expected labels both go through this, so the parser sees GBK bytes and results
// compare byte for byte.
std::string gbk(const std::string& utf8) { return utf8ToGbk(utf8); }

TEST(AnnouncementPage, TheCountIsFoundOnlyBetweenItsExactMarkers)
{
    // The count is read only when the opening tag is followed by CR LF and exactly twelve spaces,
    // and when the closing marker follows the count. Upper-case tag and class names are accepted.
    // Any miss gives the suffix alone with an empty count: eleven spaces gives just the suffix.
    const struct {
        const char* name;
        std::string page;
        const char* label;
    } cases[] = {
        {"twelve spaces", "<div class=\"count\">\r\n            有 4321 人浏览</div>", "4321次"},
        {"the tag in capitals", "<DIV CLASS=\"COUNT\">\r\n            有 99 人浏览", "99次"},
        {"eleven spaces", "<div class=\"count\">\r\n           有 4321 人浏览", "次"},
        {"thirteen spaces", "<div class=\"count\">\r\n             有 4321 人浏览", "次"},
        {"a line feed alone", "<div class=\"count\">\n            有 4321 人浏览", "次"},
        {"no end marker", "<div class=\"count\">\r\n            有 4321 人", "次"},
        {"an empty page", "", "次"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usageCountLabel(gbk(c.page)), gbk(c.label)) << c.name;
}

TEST(AnnouncementPage, AnyOtherVersionIsNewAndNoVersionClaimsNothing)
{
    // The version sits between a fixed lead-in and a full-width bracket. The half-width case below
    // shows that ASCII brackets do not end it.
    const auto page = [](const std::string& version) {
        return gbk("<p>Pelmora网店装修软件最新版版本号为" + version + "（建议使用旧版的朋友及时更新哦！）</p>");
    };
    // "5.0 " counts as another version, so spaces are not trimmed. "5.0\r\n" becomes current
    // because control characters are dropped. A value made only of control characters ends up
    // empty and is neither another nor current.
    const struct {
        std::string page;
        const char* version;
        bool another;
        bool current;
    } cases[] = {
        {page("5.0"), "5.0", false, true},
        {page("5.1"), "5.1", true, false},
        {page("4.9"), "4.9", true, false},
        {page("5.0 "), "5.0 ", true, false},
        // Control characters are taken out: the box's sentence keeps its lines.
        {page("6.0\n\n请下载 http://get.test/"), "6.0请下载 http://get.test/", true, false},
        {page("5.0\r\n"), "5.0", false, true},
        {page("\t\x1b\x7f"), "", false, false},
        {gbk("Pelmora网店装修软件最新版版本号为5.1(建议使用旧版的朋友及时更新哦!)"), "", false, false}, // half-width marks
        {"", "", false, false},
    };
    for (const auto& c : cases) {
        const NewestVersion version = newestVersion(c.page);
        EXPECT_EQ(version.text, gbk(c.version)) << c.version;
        EXPECT_EQ(version.isAnother(), c.another) << c.version;
        EXPECT_EQ(version.isCurrent(), c.current) << c.version;
    }
}

// A count or a version of more than 32 characters is none; a double-byte character counts once.
TEST(AnnouncementPage, ValuesLongerThan32CharactersAreNone)
{
    // The value is inserted as raw bytes, not converted, so each case controls its exact byte
    // length.
    const auto countPage = [](const std::string& count) {
        return gbk("<div class=\"count\">\r\n            有 ") + count + gbk(" 人浏览</div>");
    };
    const auto versionPage = [](const std::string& version) {
        return gbk("Pelmora网店装修软件最新版版本号为") + version + gbk("（建议使用旧版的朋友及时更新哦！）");
    };
    // This is 64 bytes but 32 characters, so it shows that the limit counts characters and not
    // bytes.
    std::string wide32;
    for (int i = 0; i < 32; ++i)
        wide32 += gbk("万");
    // 31 digits plus one double-byte character makes exactly 32 characters and is kept. Markup is
    // kept as it stands, since only length and control characters are checked.
    const struct {
        const char* name;
        std::string value;
        bool kept;
    } cases[] = {
        {"32 digits", std::string(32, '9'), true},
        {"33 digits", std::string(33, '9'), false},
        {"32 double-byte characters", wide32, true},
        {"33 double-byte characters", wide32 + gbk("万"), false},
        {"31 digits and a double-byte character", std::string(31, '9') + gbk("万"), true},
        {"a megabyte", std::string(1 << 20, '9'), false},
        {"markup", "<img src=\"/dev/zero\">", true},
    };
    // A failure names a long text by its length instead of printing a megabyte.
    const auto brief = [](const std::string& text) {
        // Texts up to 80 bytes are printed. Longer ones are replaced by their byte count, so the
        // megabyte case never floods the log.
        return text.size() <= 80 ? text : std::to_string(text.size()) + " bytes";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A kept value gives value plus suffix, and a dropped one the suffix alone.
        EXPECT_EQ(brief(usageCountLabel(countPage(c.value))), brief((c.kept ? c.value : std::string()) + gbk("次")));
        const NewestVersion version = newestVersion(versionPage(c.value));
        EXPECT_EQ(brief(version.text), brief(c.kept ? c.value : std::string()));
        // isAnother follows kept because none of these values equals the current version.
        EXPECT_EQ(version.isAnother(), c.kept);
    }
}

TEST(AnnouncementPage, WhatIsSaidAboutTheVersion)
{
    // The question embeds the given version, and the latest-version message embeds the current
    // one. updatePageAddress appends a fixed fragment to the address it is given.
    EXPECT_EQ(newVersionQuestion({gbk("4.9")}), gbk("亲，发现最新版：Pelmora网店装修软件4.9已经发布！\r\n您是否立即更新？"));
    EXPECT_EQ(latestVersionMessage(), gbk("亲，您现在用的就是最新版！Pelmora网店装修软件5.0"));
    EXPECT_EQ(updatePageAddress("http://www.pelmora.example/announcement.html"),
              "http://www.pelmora.example/announcement.html#xinban");
}

} // namespace
