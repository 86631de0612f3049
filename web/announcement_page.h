#pragma once

#include "core/gbk_text.h"

#include <cstddef>
#include <string_view>

// The maker's announcement page: the two values the program reads out of it, each between
// fixed markers, and what the program says about them. Texts are GBK.

// The program's own version, compared with the newest one the page names.
inline constexpr std::string_view currentVersion = "5.0";

// The longest count or version, in characters, that the page is taken to name: a longer one
// counts as none, so a hostile page cannot put a megabyte into a label or a box.
inline constexpr std::size_t maxValueCharacters = 32;

// What the page says about the newest version: its text between the markers (empty when the
// page could not be read, holds no version or one past the bound), and whether that is another
// version than ours. Any text other than the current version counts as new, an older number
// too; no text at all claims nothing.
struct NewestVersion {
    GbkText text;
    bool isAnother() const { return !text.empty() && text != currentVersion; }
    bool isCurrent() const { return text == currentVersion; }
};

// The page's count of uses between its markers, followed by "次" ("次" alone without them, and
// for a count past the bound).
GbkText usageCountLabel(std::string_view page);

NewestVersion newestVersion(std::string_view page);

// The question asked when the page names another version, and the answer to a check that
// finds the current one.
GbkText newVersionQuestion(const NewestVersion& version);
GbkText latestVersionMessage();

// Where a confirmed update sends the browser: the page's address with "#xinban" appended.
GbkText updatePageAddress(std::string_view announcementPage);
