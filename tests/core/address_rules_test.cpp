#include "core/address_rules.h"
#include "core/background_rule.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    GbkText address;
    bool beginsWithHttp;
    bool image;
    bool link;
    bool web; // handed to the browser
};

const AddressCase addressCases[] = {
    {"", false, true, true, false},
    {"#", false, false, true, false},
    {"http://", true, true, true, true}, // the seven bytes alone
    {"http://img.test/a.jpg", true, true, true, true},
    {"http://#", true, true, true, true},
    {"http://img.test/\xBA\xA3\xB1\xA8.jpg", true, true, true, true}, // GBK bytes after the prefix
    {"https://img.test/a.jpg", false, false, false, true},
    {"HTTP://img.test/a.jpg", false, false, false, false},
    {"Http://img.test/a.jpg", false, false, false, false},
    {" http://img.test/a.jpg", false, false, false, false},
    {"\xA3\xE8ttp://img.test/a.jpg", false, false, false, false}, // a full-width h
    {"ftp://img.test/a.jpg", false, false, false, false},
    {"http:/", false, false, false, false}, // shorter than seven bytes
    {"h", false, false, false, false},
    {" ", false, false, false, false},
    {"##", false, false, false, false},
    {"# ", false, false, false, false},
    {"#http://img.test/a.jpg", false, false, false, false},
    {"https:/img.test/", false, false, false, false},
    {"/etc/passwd", false, false, false, false},
    {"xdg-open", false, false, false, false},
    {std::string("http:/\0/", 8), false, false, false, false},
};

TEST(AddressRules, ImageLinkAndWebAddresses)
{
    for (const AddressCase& c : addressCases) {
        EXPECT_EQ(beginsWithHttp(c.address), c.beginsWithHttp) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedImageAddress(c.address), c.image) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedLinkAddress(c.address), c.link) << '"' << c.address << '"';
        EXPECT_EQ(isWebAddress(c.address), c.web) << '"' << c.address << '"';
    }
}

TEST(AddressRules, BackgroundAddressFollowsTheSameBeginning)
{
    for (const AddressCase& c : addressCases) {
        if (!c.address.empty()) {
            EXPECT_EQ(checkBackgroundAddress(c.address).has_value(), !c.beginsWithHttp) << '"' << c.address << '"';
        }
    }
}

} // namespace
