/*
 * Checks the address rules against one shared table: the http prefix test, acceptance in image and
 * link fields with https addresses refused or accepted, and the web-address test. The background
 * check must agree with the image rule on every non-empty address in that table. A last test pins
 * how a pasted address is tidied before the rules see it.
 */
#include "core/address_rules.h"
#include "core/background_rule.h"

#include <gtest/gtest.h>

namespace {

// One address with the expected answer of every rule; both table tests read each row, so a new row
// is checked by all of them at once.
struct AddressCase {
    GbkText address;
    bool beginsWithHttp;
    bool image;      // accepted in an image field
    bool link;       // accepted in a link field
    bool imageHttps; // the same once https addresses are accepted
    bool linkHttps;
    bool web; // handed to the browser
};

// The empty address passes every field rule and # only the link rules. The rest shows the prefix
// is matched byte for byte: capitals, a leading space, a full-width letter or one missing slash
// each fail every check. The last two rows are built with explicit lengths so their NUL byte stays
// in the address.
const AddressCase addressCases[] = {
    {"", false, true, true, true, true, false},
    {"#", false, false, true, false, true, false},
    {"http://", true, true, true, true, true, true}, // the seven bytes alone
    {"http://img.test/a.jpg", true, true, true, true, true, true},
    {"http://#", true, true, true, true, true, true},
    {"http://img.test/\xBA\xA3\xB1\xA8.jpg", true, true, true, true, true, true}, // GBK bytes after the prefix
    {"https://img.test/a.jpg", false, false, false, true, true, true},
    {"https://", false, false, false, true, true, true},
    {"https:/img.test/", false, false, false, false, false, false},
    {"//img.test/a.jpg", false, false, false, false, false, false}, // tidied first, see below
    {"HTTP://img.test/a.jpg", false, false, false, false, false, false},
    {"HTTPS://img.test/a.jpg", false, false, false, false, false, false},
    {"Http://img.test/a.jpg", false, false, false, false, false, false},
    {" http://img.test/a.jpg", false, false, false, false, false, false},
    {" https://img.test/a.jpg", false, false, false, false, false, false},
    {"\xA3\xE8ttp://img.test/a.jpg", false, false, false, false, false, false}, // a full-width h
    {"ftp://img.test/a.jpg", false, false, false, false, false, false},
    {"http:/", false, false, false, false, false, false}, // shorter than seven bytes
    {"h", false, false, false, false, false, false},
    {" ", false, false, false, false, false, false},
    {"##", false, false, false, false, false, false},
    {"# ", false, false, false, false, false, false},
    {"#http://img.test/a.jpg", false, false, false, false, false, false},
    {"/etc/passwd", false, false, false, false, false, false},
    {"xdg-open", false, false, false, false, false, false},
    {std::string("http:/\0/", 8), false, false, false, false, false, false},
    {std::string("https:/\0/", 9), false, false, false, false, false, false},
};

TEST(AddressRules, ImageLinkAndWebAddressesWithAndWithoutHttps)
{
    for (const AddressCase& c : addressCases) {
        EXPECT_EQ(beginsWithHttp(c.address), c.beginsWithHttp) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedImageAddress(c.address, HttpsAddresses::Refused), c.image) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedLinkAddress(c.address, HttpsAddresses::Refused), c.link) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedImageAddress(c.address, HttpsAddresses::Accepted), c.imageHttps) << '"' << c.address << '"';
        EXPECT_EQ(isAcceptedLinkAddress(c.address, HttpsAddresses::Accepted), c.linkHttps) << '"' << c.address << '"';
        EXPECT_EQ(isWebAddress(c.address), c.web) << '"' << c.address << '"';
    }
}

TEST(AddressRules, BackgroundAddressFollowsTheImageRule)
{
    for (const AddressCase& c : addressCases) {
        // The empty row is skipped: the image field takes an empty address, but the background
        // check refuses it with its own message.
        if (!c.address.empty()) {
            // checkBackgroundAddress holds a message only when it refuses, so having a value must
            // be the opposite of the image rule's answer.
            EXPECT_EQ(checkBackgroundAddress(c.address, HttpsAddresses::Refused).has_value(), !c.image)
                << '"' << c.address << '"';
            EXPECT_EQ(checkBackgroundAddress(c.address, HttpsAddresses::Accepted).has_value(), !c.imageHttps)
                << '"' << c.address << '"';
        }
    }
}

TEST(AddressRules, APastedAddressIsTidiedAtItsEndsOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"https://img.test/a.jpg", "https://img.test/a.jpg"},
        {"http://img.test/a.jpg", "http://img.test/a.jpg"},
        {"//gdp.alicdn.com/imgextra/i2/x.jpg", "https://gdp.alicdn.com/imgextra/i2/x.jpg"},
        {"  //img.test/a.jpg\r\n", "https://img.test/a.jpg"},
        {" \t https://img.test/a.jpg \n", "https://img.test/a.jpg"},
        {"\u3000https://img.test/a.jpg\u3000\u3000", "https://img.test/a.jpg"}, // full-width spaces
        {"\u00A0\uFEFF\u200Bhttp://img.test/a.jpg\u00A0", "http://img.test/a.jpg"},
        {"\r\n#\r\n", "#"},
        {"https://img.test/a b\u3000c.jpg", "https://img.test/a b\u3000c.jpg"}, // blanks inside stay
        {"   ", ""},
        {"\u3000", ""},
        {"", ""},
        {"//", "https://"},
        {"///x", "https:///x"},
        {"/x.jpg", "/x.jpg"},
        {"http//img.test/", "http//img.test/"},
        {"x //img.test/", "x //img.test/"},
        {"HTTPS://img.test/", "HTTPS://img.test/"},
        {"\u3001https://img.test/", "\u3001https://img.test/"}, // an ideographic comma is no blank
        {"https://img.test/\xE3\x80", "https://img.test/\xE3\x80"}, // a cut-off character is no blank
    };
    for (const auto& [pasted, tidied] : cases)
        EXPECT_EQ(tidiedAddress(pasted), tidied) << '"' << pasted << '"';
}

} // namespace
