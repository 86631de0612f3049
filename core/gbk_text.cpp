#include "core/gbk_text.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace {

// One iconv descriptor per conversion, opened on first use. Each call resets its state, and
// the descriptors are per thread, so concurrent callers never share one.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of [in, in + inLeft) as it can; returns errno of the stop (0 at the end).
    int convert(const char*& in, size_t& inLeft, std::string& out)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 1024> buffer;
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            size_t outLeft = buffer.size();
            char* inPtr = const_cast<char*>(in);
            const size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = result == static_cast<size_t>(-1) ? errno : 0;
            in = inPtr;
            out.append(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
            if (error == E2BIG)
                continue;
            if (error != 0)
                return error;
        }
        return 0;
    }

private:
    iconv_t handle_;
};

// Length of the UTF-8 sequence that starts at `text`, or 0 when it is not a valid one.
size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    const unsigned char second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

void appendPercentEncoded(std::string& out, std::string_view bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += hex[b >> 4];
        out += hex[b & 0x0F];
    }
}

} // namespace

GbkText utf8ToGbk(std::string_view utf8)
{
    thread_local Converter converter("GBK", "UTF-8");
    GbkText out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        if (converter.convert(in, inLeft, out) == 0)
            break;
        // Stopped at a character GBK lacks or at bytes that are no UTF-8: keep them visible.
        const std::string_view rest(in, inLeft);
        const size_t length = utf8SequenceLength(rest);
        const size_t skip = length == 0 ? 1 : length;
        appendPercentEncoded(out, rest.substr(0, skip));
        in += skip;
        inLeft -= skip;
    }
    return out;
}

std::string gbkToUtf8(std::string_view gbk)
{
    thread_local Converter converter("UTF-8", "GBK");
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    const char* in = gbk.data();
    size_t inLeft = gbk.size();
    while (inLeft > 0) {
        if (converter.convert(in, inLeft, out) == 0)
            break;
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
    }
    return out;
}
