// Runs the real pelmora-cli program: exit statuses and the exact bytes of its two streams.
#include "assets/licences/licences.h"
#include "tests/cli/cli_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(CliProcess, DefaultCarouselIsTheHandleStyleCodeAlone)
{
    const ProcessResult result = runCli({"carousel"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, StartsWith("<div style=\"height:479px;\">\r\n<div class=\"footer-more-trigger"));
    EXPECT_TRUE(result.out.ends_with("</ul></div></div></div></div>")) << "nothing after the code";
    EXPECT_THAT(result.out, HasSubstr("left:928px; bottom:15px;"));
}

TEST(CliProcess, ExitStatusesOfRefusalAndUsageError)
{
    const ProcessResult refused = runCli({"carousel", "--height", ""});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "亲，海报高度忘了吧？\n");

    const ProcessResult usage = runCli({"carousel", "--effect", "spin"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_THAT(usage.err, HasSubstr("spin"));
}

// Far more than a pipe holds, as bytes: on Windows no "\n" of it becomes "\r\n".
TEST(CliProcess, LicencesAreTheTextTheProgramCarriesByteForByte)
{
    const ProcessResult result = runCli({"--licences"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_GT(result.out.size(), 65536u);
    EXPECT_TRUE(result.out == licencesText()) << "the text differs, " << result.out.size() << " bytes";
}

TEST(CliProcess, ArrowStyleEndsWithItsLineBreak)
{
    const ProcessResult classic = runCli({"carousel", "--style", "arrows", "--encoding", "gbk", "--classic"});
    EXPECT_EQ(classic.status, 0);
    EXPECT_TRUE(classic.out.ends_with("</ul></div>\r\n\t</div>\r\n</div>\r\n"));
    // The improved code gives the widget its hidden navigation after the slides.
    const ProcessResult improved = runCli({"carousel", "--style", "arrows", "--encoding", "gbk"});
    EXPECT_EQ(improved.status, 0);
    EXPECT_TRUE(improved.out.ends_with("style=\"display:none;\"></div></div>\r\n\t</div>\r\n</div>\r\n"));
}

} // namespace
