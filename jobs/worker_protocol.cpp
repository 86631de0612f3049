/*
 * Turns the worker messages into bytes and back. Writer appends a tag byte and then each field;
 * Reader walks the fields in the same order, and the first short, oversized or out-of-range field
 * makes every later read fail. Because that failure sticks, each decode function calls every read
 * without checking it and looks only at complete() at the end. Each encoder must write its fields
 * in exactly the order its decoder reads them. The limits taken from the header bound what a
 * decoder accepts, and maxAnswerBytes gives the window's read cap for each request.
 */
#include "jobs/worker_protocol.h"

#include <exception>
#include <limits>

namespace {

// The first byte of every message. A decoder given a message with another tag fails in the Reader
// constructor, so a page answer can never be read as a picture answer.
enum class Tag : std::uint8_t { PageRequest = 1, PageAnswer = 2, PictureRequest = 3, PictureAnswer = 4 };

// Room for the tag, the numbers and the failure text of an answer beside its payload.
constexpr std::size_t answerOverhead = 64 * 1024;
// Encoders cut the failure text to this many bytes and decoders refuse anything longer, so both
// sides agree on the bound.
constexpr std::size_t maxFailureBytes = 1024;

// A page's text grows at most threefold from its body: a byte that is no UTF-8 becomes "%XX".
constexpr std::size_t maxPageTextBytes = std::size_t{3} * maxPageBytes;

// The window may shorten a page request's time-outs but not lift them past the defaults, nor
// set 0, which would leave them to libcurl.
const PageRequest defaultPageRequest;

// Appends without any checks: text lengths and list counts are cast to 32 bits as they are
// written.
class Writer {
public:
    explicit Writer(Tag tag) { byte(static_cast<std::uint8_t>(tag)); }

    void byte(std::uint8_t value) { out_ += static_cast<char>(value); }
    // Low byte first: 0x01020304 is written as the bytes 04 03 02 01.
    void number(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<std::uint8_t>(value >> shift));
    }
    void text(std::string_view value)
    {
        number(static_cast<std::uint32_t>(value.size()));
        out_.append(value);
    }
    void size(const PictureSize& value)
    {
        number(value.width);
        number(value.height);
    }
    template <typename T, typename Write>
    void optional(const std::optional<T>& value, Write write)
    {
        byte(value ? 1 : 0);
        if (value)
            write(*value);
    }
    template <typename T, typename Write>
    void list(const std::vector<T>& values, Write write)
    {
        number(static_cast<std::uint32_t>(values.size()));
        for (const T& value : values)
            write(value);
    }

    // Moves the buffer out, so a second call gives an empty string.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Reads fields in order; after the first problem every read fails and `ok` stays false.
class Reader {
public:
    // ok_ starts false and at_ at 0, which byte() lets through once for the tag. ok_ turns true
    // only when the tag matches.
    Reader(std::string_view bytes, Tag tag) : bytes_(bytes)
    {
        std::uint8_t first = 0;
        ok_ = byte(first) && first == static_cast<std::uint8_t>(tag);
    }

    bool byte(std::uint8_t& value)
    {
        // ok_ false with at_ 0 happens only while the tag is read. A wrong tag leaves at_ at 1 and
        // ok_ false, so every later read stops here.
        if (!ok_ && at_ != 0)
            return false;
        if (at_ >= bytes_.size())
            return fail();
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool number(std::uint32_t& value)
    {
        value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            std::uint8_t part = 0;
            if (!byte(part))
                return false;
            value |= static_cast<std::uint32_t>(part) << shift;
        }
        return true;
    }
    bool text(std::string& value, std::size_t maxBytes = std::numeric_limits<std::uint32_t>::max())
    {
        std::uint32_t length = 0;
        if (!number(length))
            return false;
        // While reads succeed at_ never passes the end, so the subtraction cannot wrap. A claimed
        // length of 10 with 4 bytes left fails before anything is copied.
        if (length > maxBytes || length > bytes_.size() - at_)
            return fail();
        value.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool size(PictureSize& value) { return number(value.width) && number(value.height); }
    template <typename T, typename Read>
    bool optional(std::optional<T>& value, Read read)
    {
        std::uint8_t present = 0;
        if (!byte(present) || present > 1)
            return fail();
        value.reset();
        if (present == 0)
            return true;
        T item{};
        if (!read(item))
            return fail();
        value = std::move(item);
        return true;
    }
    template <typename T, typename Read>
    bool list(std::vector<T>& values, std::uint32_t maxCount, Read read)
    {
        std::uint32_t count = 0;
        if (!number(count))
            return false;
        // The count is checked before any item is read, so a huge count cannot drive a long loop.
        if (count > maxCount)
            return fail();
        values.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            T item{};
            if (!read(item))
                return fail();
            values.push_back(std::move(item));
        }
        return true;
    }
    bool method(PageMethod& value)
    {
        std::uint8_t raw = 0;
        if (!byte(raw) || raw > 1)
            return fail();
        value = static_cast<PageMethod>(raw);
        return true;
    }
    // A time-out of 1 ms up to `largest`.
    bool timeOut(std::uint32_t& value, std::uint32_t largest)
    {
        if (!number(value))
            return false;
        if (value < 1 || value > largest)
            return fail();
        return true;
    }
    bool outcome(JobOutcome& value)
    {
        std::uint8_t raw = 0;
        if (!byte(raw) || raw > 1)
            return fail();
        value = static_cast<JobOutcome>(raw);
        return true;
    }

    // True when every field was read and nothing is left over.
    bool complete() const { return ok_ && at_ == bytes_.size(); }

private:
    bool fail()
    {
        ok_ = false;
        // Putting at_ past the end keeps complete() false and stops byte() even after the tag.
        at_ = bytes_.size() + 1;
        return false;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = false;
};

// Four bytes per pixel. The cast makes the multiplication run in std::size_t, not in 32 bits; 4096
// by 4096 gives 67,108,864 bytes.
std::size_t renderBytes(const PictureSize& size)
{
    return static_cast<std::size_t>(size.width) * size.height * 4;
}

bool validRenderSize(const PictureSize& size)
{
    return size.width >= 1 && size.height >= 1 && size.width <= maxRenderSide && size.height <= maxRenderSide;
}

} // namespace

// The text cap of three times 1 MiB, plus 64 KiB for the tag, outcome and failure text.
std::size_t maxAnswerBytes(const PageRequest&) { return maxPageTextBytes + answerOverhead; }

// Renders of 100×50 and 10×10 give 20,000 + 400 + 65,536 = 85,936 bytes.
std::size_t maxAnswerBytes(const PictureRequest& request)
{
    std::size_t total = answerOverhead;
    for (const PictureSize& size : request.renders)
        total += renderBytes(size);
    return total;
}

// The field order here must match decodePageRequest exactly: url, method, then the two time-outs.
std::string encode(const PageRequest& request)
{
    Writer out(Tag::PageRequest);
    out.text(request.url);
    out.byte(static_cast<std::uint8_t>(request.method));
    out.number(request.connectTimeoutMs);
    out.number(request.totalTimeoutMs);
    return out.take();
}

std::string encode(const PageAnswer& answer)
{
    Writer out(Tag::PageAnswer);
    out.byte(static_cast<std::uint8_t>(answer.outcome));
    out.text(answer.failure.substr(0, maxFailureBytes));
    out.text(answer.text);
    return out.take();
}

std::string encode(const PictureRequest& request)
{
    Writer out(Tag::PictureRequest);
    out.text(request.address);
    // Each copy is written as its format byte followed by its path text.
    out.list(request.cacheCopies, [&](const CacheCopy& copy) {
        out.byte(static_cast<std::uint8_t>(copy.format));
        out.text(copy.path);
    });
    out.optional(request.measuredCopy, [&](std::uint32_t index) { out.number(index); });
    out.list(request.renders, [&](const PictureSize& size) { out.size(size); });
    return out.take();
}

std::string encode(const PictureAnswer& answer)
{
    Writer out(Tag::PictureAnswer);
    out.byte(static_cast<std::uint8_t>(answer.outcome));
    out.text(answer.failure.substr(0, maxFailureBytes));
    out.optional(answer.measuredSize, [&](const PictureSize& size) { out.size(size); });
    out.list(answer.renders, [&](const std::optional<Pixels>& render) {
        out.optional(render, [&](const Pixels& pixels) {
            out.size(pixels.size);
            out.text(pixels.rgba);
        });
    });
    return out.take();
}

std::optional<PageRequest> decodePageRequest(std::string_view bytes)
{
    Reader in(bytes, Tag::PageRequest);
    PageRequest request;
    in.text(request.url);
    in.method(request.method);
    // Each time-out is bounded by the default values: 1 to 5000 ms for connecting and 1 to 20000
    // ms for the whole request.
    in.timeOut(request.connectTimeoutMs, defaultPageRequest.connectTimeoutMs);
    in.timeOut(request.totalTimeoutMs, defaultPageRequest.totalTimeoutMs);
    if (!in.complete())
        return std::nullopt;
    return request;
}

std::optional<PageAnswer> decodePageAnswer(std::string_view bytes)
{
    Reader in(bytes, Tag::PageAnswer);
    PageAnswer answer;
    in.outcome(answer.outcome);
    in.text(answer.failure, maxFailureBytes);
    in.text(answer.text, maxPageTextBytes);
    if (!in.complete())
        return std::nullopt;
    return answer;
}

std::optional<PictureRequest> decodePictureRequest(std::string_view bytes)
{
    Reader in(bytes, Tag::PictureRequest);
    PictureRequest request;
    in.text(request.address);
    in.list(request.cacheCopies, maxCacheCopies, [&](CacheCopy& copy) {
        std::uint8_t format = 0;
        // Only the values 1 to 5 are accepted, the values PictureFormat declares.
        if (!in.byte(format) || format < 1 || format > 5)
            return false;
        copy.format = static_cast<PictureFormat>(format);
        return in.text(copy.path);
    });
    // The copies are decoded before this point, so the index is checked against their count: with
    // 3 copies only 0, 1 or 2 pass.
    const auto index = [&](std::uint32_t& value) { return in.number(value) && value < request.cacheCopies.size(); };
    in.optional(request.measuredCopy, index);
    // Each render size is checked as it is decoded, so every size kept is from 1 to maxRenderSide
    // on each side.
    in.list(request.renders, maxRenders, [&](PictureSize& size) { return in.size(size) && validRenderSize(size); });
    if (!in.complete())
        return std::nullopt;
    return request;
}

std::optional<PictureAnswer> decodePictureAnswer(std::string_view bytes)
{
    Reader in(bytes, Tag::PictureAnswer);
    PictureAnswer answer;
    in.outcome(answer.outcome);
    in.text(answer.failure, maxFailureBytes);
    in.optional(answer.measuredSize, [&](PictureSize& size) { return in.size(size); });
    in.list(answer.renders, maxRenders, [&](std::optional<Pixels>& render) {
        return in.optional(render, [&](Pixels& pixels) {
            // validRenderSize runs first, so renderBytes stays within 4096 by 4096. The pixel text
            // is capped at that size and must match it exactly: a 2×3 render needs exactly 24
            // bytes.
            return in.size(pixels.size) && validRenderSize(pixels.size) && in.text(pixels.rgba, renderBytes(pixels.size)) &&
                   pixels.rgba.size() == renderBytes(pixels.size);
        });
    });
    if (!in.complete())
        return std::nullopt;
    return answer;
}

std::filesystem::path cacheCopyPath(const CacheCopy& copy)
{
    try {
        // The bytes are taken as UTF-8 through std::u8string. Any exception raised while building
        // the path gives an empty path instead.
        return std::filesystem::path(std::u8string(copy.path.begin(), copy.path.end()));
    } catch (const std::exception&) {
        return {};
    }
}
