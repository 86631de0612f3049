#include "web/page_text.h"

#include "core/replace_many.h"
#include "web/gbk_search.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Callers write a double quote inside a marker as this token.
GbkText withQuotes(std::string_view marker)
{
    static const GbkText quoteToken = utf8ToGbk("#引号");
    return replaceMany(GbkText(marker), std::nullopt, 0, true, {{{quoteToken, "\""}}});
}

// The integer at the start of the text, read like the C library's atoi: blanks skipped, an
// optional sign, digits up to the first other byte, 0 when there are none. Beyond the range of
// int the value stays at its end.
int integerAtStart(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX + 1LL);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

} // namespace

GbkText textBetween(std::string_view text, std::string_view start, std::string_view end)
{
    const GbkText startMarker = withQuotes(start);
    const GbkText endMarker = withQuotes(end);
    const std::size_t startAt = findInGbk(text, startMarker, 0, LetterCase::Ignored);
    if (startAt == std::string_view::npos)
        return {};
    const std::size_t valueAt = startAt + startMarker.size();
    const std::size_t endAt = findInGbk(text, endMarker, valueAt, LetterCase::Ignored);
    if (endAt == std::string_view::npos)
        return {};
    return GbkText(text.substr(valueAt, endAt - valueAt));
}

GbkText hostOfUrl(std::string_view url, bool keepPort)
{
    GbkText address = lowerAsciiLetters(url);
    if (!address.ends_with('/'))
        address += '/';
    std::string_view scheme = "https://";
    if (!address.starts_with(scheme)) {
        scheme = "http://";
        if (findInGbk(address, scheme) == std::string_view::npos)
            address.insert(0, scheme);
    }
    GbkText host = textBetween(address, scheme, "/");
    if (!keepPort)
        host.resize(std::min(host.size(), findInGbk(host, ":")));
    return host;
}

bool asksForHttps(std::string_view url) { return lowerAsciiLetters(url.substr(0, 5)) == "https"; }

int portOfUrl(std::string_view url)
{
    const GbkText host = hostOfUrl(url, true);
    const std::size_t colon = host.rfind(':');
    if (colon != GbkText::npos)
        return integerAtStart(std::string_view(host).substr(colon + 1));
    return asksForHttps(url) ? 443 : 80;
}

GbkText pathOfUrl(std::string_view url)
{
    // The host is looked for after the scheme, so that a host such as "h" or "tp" is not found
    // inside "http" itself.
    const std::string_view start = url.substr(0, 8);
    std::size_t schemeLength = 0;
    if (lowerAsciiLetters(start) == "https://")
        schemeLength = 8;
    else if (lowerAsciiLetters(start.substr(0, 7)) == "http://")
        schemeLength = 7;
    const std::size_t hostAt = findInGbk(url, hostOfUrl(url, false), schemeLength, LetterCase::Ignored);
    const std::size_t slash = hostAt == std::string_view::npos ? hostAt : findInGbk(url, "/", hostAt);
    if (slash == std::string_view::npos)
        return "/";
    return GbkText(url.substr(slash));
}

GbkText valueAfterColon(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return {};
    std::string_view value = text.substr(colon + 1);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return GbkText(value.substr(first, value.find_last_not_of(' ') - first + 1));
}
