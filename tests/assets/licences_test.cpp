// The licences text the programs carry: the Debian package's copyright file as it is, then the
// full text of every common licence it points to, so that a Windows user, whose system has no
// /usr/share/common-licenses, reads them all.
#include "assets/licences/licences.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(Licences, AreTheCopyrightFileFollowedByTheFullTextOfEveryLicenceItPointsTo)
{
    const std::string copyright = fileText(PELMORA_COPYRIGHT_FILE);
    const std::string_view text = licencesText();
    ASSERT_FALSE(copyright.empty());
    ASSERT_TRUE(text.starts_with(copyright)) << "the programs carry the copyright file as it is";

    const std::regex pointer("/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(copyright.begin(), copyright.end(), pointer); it != std::sregex_iterator(); ++it)
        named.insert((*it)[1]);
    ASSERT_TRUE(named.contains("LGPL-3")) << "Qt's licence is among them";
    const std::string_view appended = text.substr(copyright.size());
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const std::string full = fileText(std::filesystem::path(PELMORA_LICENCES_FOLDER) / name);
        ASSERT_GT(full.size(), 1000u) << "packaging/licences/" << name << " holds the licence's full text";
        const std::size_t heading = appended.find("======== " + name + ": ");
        ASSERT_NE(heading, std::string_view::npos);
        EXPECT_NE(appended.find(full, heading), std::string_view::npos);
    }
}

} // namespace
