#include "core/gbk_text.h"

#include "core/utf8_sequence.h"

#include <iconv.h>

#include <algorithm>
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

    // Converts the whole text. Where iconv stops at bytes it cannot convert, `replace(rest, out)`
    // appends what stands for the bytes at the start of `rest` and returns how many it covers.
    //
    // iconv is handed the text a stretch at a time, small after a stop and doubling while the
    // text converts cleanly, so that a stop costs work in proportion to the text converted since
    // the one before. Handed all of the rest, every stop would cost up to several thousand
    // characters: glibc decodes UTF-8 that far ahead of where the GBK side stops and decodes it
    // again there, and a sanitizer build checks all the bytes handed over at every call.
    template <typename Replace>
    std::string convertAll(std::string_view text, size_t expectedSize, Replace replace)
    {
        constexpr size_t smallestStretch = 16;
        constexpr size_t largestStretch = 1 << 16;
        std::string out;
        out.reserve(expectedSize);
        size_t done = 0;
        size_t stretch = smallestStretch;
        while (done < text.size()) {
            const size_t end = std::min(text.size(), done + stretch);
            const char* in = text.data() + done;
            size_t inLeft = end - done;
            const int error = convert(in, inLeft, out);
            done = static_cast<size_t>(in - text.data());
            // A character cut by the end of the stretch is whole in the next one.
            if (error == 0 || (error == EINVAL && end < text.size())) {
                stretch = std::min(stretch * 2, largestStretch);
                continue;
            }
            done += replace(text.substr(done), out);
            stretch = smallestStretch;
        }
        return out;
    }

private:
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

    iconv_t handle_;
};

} // namespace

GbkText utf8ToGbk(std::string_view utf8)
{
    thread_local Converter converter("GBK", "UTF-8");
    // A character GBK lacks, or bytes that are no UTF-8, stay visible percent-encoded.
    return converter.convertAll(utf8, utf8.size(), [](std::string_view rest, std::string& out) {
        const size_t length = utf8SequenceLength(rest);
        const size_t covered = length == 0 ? 1 : length;
        appendPercentEncoded(out, rest.substr(0, covered));
        return covered;
    });
}

std::string gbkToUtf8(std::string_view gbk)
{
    thread_local Converter converter("UTF-8", "GBK");
    return converter.convertAll(gbk, gbk.size() + gbk.size() / 2, [](std::string_view, std::string& out) {
        out += "\xEF\xBF\xBD";
        return size_t{1};
    });
}
