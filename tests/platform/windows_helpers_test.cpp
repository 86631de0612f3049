// The Windows helper library: UTF-8 and the system's UTF-16 both ways, the system's reason for an
// error, and the handle that closes what it holds.
#include "platform/windows/failure_text.h"
#include "platform/windows/handle.h"
#include "platform/windows/utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

namespace {

// Each pair is checked in both directions, and SCOPED_TRACE labels a failing case with its UTF-8
// text.
TEST(WindowsText, Utf8AndUtf16GoBothWaysUnchanged)
{
    const struct {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"", L""},
        {"http://shop.test/a b", L"http://shop.test/a b"},
        {"\xE5\xAE\x9D\xE8\xB4\x9D", L"\u5B9D\u8D1D"},         // 宝贝
        {"x\xF0\x9F\x98\x80y", L"x\xD83D\xDE00y"},              // beyond the BMP: a surrogate pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(wideFromUtf8(c.utf8), std::wstring(c.wide));
        EXPECT_EQ(utf8FromWide(c.wide), std::string(c.utf8));
    }
    // The length 3 is needed because a std::string built from a plain C string would stop at the
    // zero byte and test only "a".
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(wideFromUtf8(withZero), std::wstring(L"a\0b", 3)) << "a zero byte inside the text is kept";
}

TEST(WindowsText, BytesThatAreNoUtf8GiveNothingAndAnUnpairedSurrogateIsReplaced)
{
    // Each of these byte strings is expected to give no text at all, not a partly converted one.
    for (const char* bad : {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(wideFromUtf8(bad), std::nullopt);
    }
    // The literals are split after \xD800 and \xBD so that the "b" is not read as one more hex
    // digit of the escape. The lone high surrogate comes out as U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(utf8FromWide(std::wstring(L"a\xD800" L"b")), "a\xEF\xBF\xBD" "b");
}

TEST(WindowsFailure, NamesTheCallAndTheSystemsReasonWithoutItsLineEnd)
{
    const std::string failure = windowsFailure("CreateFileW", ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(failure.starts_with("CreateFileW: ")) << failure;
    EXPECT_GT(failure.size(), std::string("CreateFileW: ").size()) << "the system's text is there";
    // The last character is none of CR, LF, period or space, so the system's text is trimmed at
    // its end.
    EXPECT_EQ(failure.find_last_not_of("\r\n. "), failure.size() - 1) << "nothing trails the reason: " << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);

    // A number the system has no text for (an application's own, bit 29) is given as a number.
    EXPECT_EQ(windowsFailure("Call", 0x20001234), "Call: error 536875572");
}

// GetHandleInformation fails for a handle value that is no longer open, so this tells whether the
// event has been closed.
bool isOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

TEST(WindowsHandle, ClosesWhatItHoldsOnceAndTakesNoneForNone)
{
    // A manual-reset, unsignalled, unnamed event is used only as something that can be closed.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    {
        WindowsHandle first(event);
        WindowsHandle second(std::move(first));
        // The moved-from owner reports invalid, so its destructor closes nothing.
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), event);
        WindowsHandle third;
        third = std::move(second);
        EXPECT_TRUE(isOpen(event)) << "moving closes nothing";
    }
    // When the scope ends, third is the only owner still holding the event. first and second are
    // empty by then.
    EXPECT_FALSE(isOpen(event)) << "the last owner closed it";

    // Both of the system's values for "no handle" count as holding nothing.
    EXPECT_FALSE(WindowsHandle(INVALID_HANDLE_VALUE).valid());
    EXPECT_FALSE(WindowsHandle(nullptr).valid());
}

} // namespace
