/*
 * Checks the background rule: each refused address gives the exact message, converted to GBK, and
 * each accepted one is written into a single CSS body rule exactly as given.
 */
#include "core/background_rule.h"
#include "core/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundRule, RefusesEmptyAndNonHttpAddresses)
{
    const GbkText empty = utf8ToGbk(messages::emptyBackgroundAddress);
    const GbkText wrong = utf8ToGbk(messages::badBackgroundAddress);
    const std::pair<GbkText, GbkText> refused[] = {
        {"", empty},
        {"https://img.test/a.jpg", wrong},
        {"HTTP://img.test/a.jpg", wrong},
        {" http://img.test/a.jpg", wrong},
        {"http:/", wrong},
        {"ftp://x", wrong},
    };
    for (const auto& [address, message] : refused)
        EXPECT_EQ(checkBackgroundAddress(address, HttpsAddresses::Refused), message) << address;
}

TEST(BackgroundRule, WritesTheAddressUnchangedIntoOneRule)
{
    const std::pair<GbkText, GbkText> accepted[] = {
        {"http://", "body{background-image:url(http://);background-repeat:no-repeat;background-position:center;"
                    "background-attachment:fixed;}"},
        {"http://img.test/a b) ", "body{background-image:url(http://img.test/a b) );background-repeat:no-repeat;"
                                  "background-position:center;background-attachment:fixed;}"},
    };
    for (const auto& [address, rule] : accepted) {
        EXPECT_EQ(checkBackgroundAddress(address, HttpsAddresses::Refused), std::nullopt) << address;
        // A space and a closing parenthesis are not escaped, so the url() value carries them
        // unchanged.
        EXPECT_EQ(backgroundCss(address), rule);
    }
}

} // namespace
