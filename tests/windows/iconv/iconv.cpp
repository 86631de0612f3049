/*
 * Implements iconv_open, iconv and iconv_close on the Windows code page calls: iconv_open turns
 * the two names into code pages held in a heap PelmoraIconv, each iconv call converts its whole
 * input through UTF-16 in one step, and iconv_close frees the handle. No shift state is kept, so
 * calls are independent.
 */
#include "iconv.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

struct PelmoraIconv {
    UINT from;
    UINT to;
};

namespace {

// Names match exactly: "gbk" or "utf-8" give 0, which iconv_open refuses with EINVAL.
UINT codePageOf(const char* name)
{
    if (std::strcmp(name, "GBK") == 0)
        return 936;
    if (std::strcmp(name, "UTF-8") == 0)
        return CP_UTF8;
    return 0;
}

bool isPrivateUse(wchar_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

// The text in the code page `to`, or nothing when a character of it has no place there.
bool convert(const PelmoraIconv& handle, const char* text, int length, std::string& out)
{
    // One UTF-16 unit per input byte is enough, since no GBK or UTF-8 sequence yields more units
    // than bytes.
    std::wstring wide(static_cast<size_t>(length), L'\0');
    const int units = MultiByteToWideChar(handle.from, MB_ERR_INVALID_CHARS, text, length, wide.data(), length);
    if (units <= 0)
        return false;
    wide.resize(static_cast<size_t>(units));
    if (std::any_of(wide.begin(), wide.end(), isPrivateUse))
        return false;
    BOOL usedDefault = FALSE;
    // The CP_UTF8 target takes no flags and no used-default pointer, so the unmappable-character
    // check applies to GBK output only.
    BOOL* usedDefaultOrNull = handle.to == CP_UTF8 ? nullptr : &usedDefault;
    const DWORD flags = handle.to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    out.assign(wide.size() * 4, '\0');
    const int bytes = WideCharToMultiByte(handle.to, flags, wide.data(), units, out.data(), static_cast<int>(out.size()),
                                          nullptr, usedDefaultOrNull);
    if (bytes <= 0 || usedDefault)
        return false;
    out.resize(static_cast<size_t>(bytes));
    return true;
}

} // namespace

iconv_t iconv_open(const char* to, const char* from)
{
    const UINT toPage = codePageOf(to);
    const UINT fromPage = codePageOf(from);
    if (toPage == 0 || fromPage == 0 || toPage == fromPage) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return new PelmoraIconv{fromPage, toPage};
}

std::size_t iconv(iconv_t handle, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft)
{
    if (in == nullptr || *in == nullptr || *inLeft == 0)
        return 0; // no state to reset
    std::string converted;
    if (!convert(*handle, *in, static_cast<int>(*inLeft), converted)) {
        errno = EILSEQ;
        return static_cast<std::size_t>(-1);
    }
    // E2BIG, like EILSEQ, leaves the pointers and counts untouched, so nothing is consumed.
    if (converted.size() > *outLeft) {
        errno = E2BIG;
        return static_cast<std::size_t>(-1);
    }
    std::memcpy(*out, converted.data(), converted.size());
    *out += converted.size();
    *outLeft -= converted.size();
    *in += *inLeft;
    *inLeft = 0;
    return 0;
}

int iconv_close(iconv_t handle)
{
    delete handle;
    return 0;
}
