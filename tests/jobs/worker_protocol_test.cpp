/*
 * Checks the message codec that carries page and picture requests and answers between the window
 * and its workers. Each type is encoded, then decoded back and compared, or decoded from bytes
 * that were cut, lengthened, retagged or given out-of-range fields. A decode that returns nothing
 * counts as refusal. The four Codec entries let the same checks run over every type.
 */
#include "jobs/worker_protocol.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

// Requests and answers with awkward values: empty texts, zero bytes inside texts, optional
// values present and absent, lists empty and at their largest.
PageRequest pageRequest() { return {"http://127.0.0.1:8080/a\0b?\xD6\xD0"s, PageMethod::Post, 1, 20000}; }
// The s suffix makes this a std::string, so the zero bytes stay in the text; a plain literal would
// end at the first one.
PageAnswer pageAnswer() { return {JobOutcome::Done, "", "<p>\0\0\xFF"s}; }

PictureRequest pictureRequest()
{
    PictureRequest request;
    // A non-ASCII address with a trailing zero byte; the s suffix keeps that byte.
    request.address = "https://例子.cn/图片.jpg?x=\0"s;
    // Five copies, one per format, including an empty path and a path with a zero byte inside.
    request.cacheCopies = {{PictureFormat::Jpeg, "/缓存/łñ😀/.size.jpg"}, {PictureFormat::Gif, ""},
                           {PictureFormat::Bmp, "a\0b"s}, {PictureFormat::Tiff, "t"}, {PictureFormat::Png, "p"}};
    // This indexes cacheCopies, so with five copies only 0 to 4 point at one; ValuesOutOfRange
    // sets 5 and expects refusal.
    request.measuredCopy = 0;
    // Both ends of the allowed side range appear: 1 and maxRenderSide.
    request.renders = {{1, 1}, {maxRenderSide, maxRenderSide}, {950, 300}};
    return request;
}

// Four bytes per pixel: pixels(3, 2) gives 24 bytes. Filling with i * 37 (kept to the low byte)
// makes neighbouring bytes differ, so a decoder that shifts or swaps bytes fails the comparison.
Pixels pixels(std::uint32_t width, std::uint32_t height)
{
    Pixels result{{width, height}, std::string(std::size_t{width} * height * 4, '\0')};
    for (std::size_t i = 0; i < result.rgba.size(); ++i)
        result.rgba[i] = static_cast<char>(i * 37);
    return result;
}

PictureAnswer pictureAnswer()
{
    PictureAnswer answer;
    answer.outcome = JobOutcome::Done;
    // A zero width is accepted for the measured size, though a render of {0, 10} is refused in a
    // request.
    answer.measuredSize = PictureSize{0, 70000};
    // An absent render between two present ones checks that the gap keeps its place.
    answer.renders = {pixels(3, 2), std::nullopt, pixels(1, 1)};
    return answer;
}

// Pairs one encoded message with a check that decodes bytes as one type, so the tests below can
// loop over all four.
struct Codec {
    const char* name;
    std::string encoded;
    std::function<bool(std::string_view)> decodes; // true when the bytes decode to anything
};

std::vector<Codec> codecs()
{
    return {
        {"page request", encode(pageRequest()), [](auto b) { return decodePageRequest(b).has_value(); }},
        {"page answer", encode(pageAnswer()), [](auto b) { return decodePageAnswer(b).has_value(); }},
        {"picture request", encode(pictureRequest()), [](auto b) { return decodePictureRequest(b).has_value(); }},
        {"picture answer", encode(pictureAnswer()), [](auto b) { return decodePictureAnswer(b).has_value(); }},
    };
}

TEST(WorkerProtocol, EveryTypeSurvivesARoundTrip)
{
    EXPECT_EQ(decodePageRequest(encode(pageRequest())), pageRequest());
    EXPECT_EQ(decodePageRequest(encode(PageRequest{})), PageRequest{});
    EXPECT_EQ(decodePageAnswer(encode(pageAnswer())), pageAnswer());
    // A failure text with a zero byte inside must come back whole.
    const PageAnswer noConnection{JobOutcome::Failed, "no connection\0here"s, ""};
    EXPECT_EQ(decodePageAnswer(encode(noConnection)), noConnection);

    EXPECT_EQ(decodePictureRequest(encode(pictureRequest())), pictureRequest());
    PictureRequest bare;
    bare.address = "x";
    EXPECT_EQ(decodePictureRequest(encode(bare)), bare);
    EXPECT_EQ(decodePictureAnswer(encode(pictureAnswer())), pictureAnswer());
    PictureAnswer nothing;
    nothing.outcome = JobOutcome::Done;
    nothing.renders = {std::nullopt, std::nullopt};
    EXPECT_EQ(decodePictureAnswer(encode(nothing)), nothing);
    PictureAnswer failed;
    failed.failure = "no connection";
    EXPECT_EQ(decodePictureAnswer(encode(failed)), failed);
}

TEST(WorkerProtocol, ACutOrLengthenedMessageIsNoMessage)
{
    for (const Codec& codec : codecs()) {
        SCOPED_TRACE(codec.name);
        ASSERT_TRUE(codec.decodes(codec.encoded));
        // Every prefix is tried, from the empty one up to one byte short, and none may decode.
        for (std::size_t length = 0; length < codec.encoded.size(); ++length)
            EXPECT_FALSE(codec.decodes(std::string_view(codec.encoded).substr(0, length))) << "cut to " << length;
        // A single extra byte is refused, so a decoder must use up exactly the bytes it is given.
        EXPECT_FALSE(codec.decodes(codec.encoded + '\0'));
    }
}

// Each message decodes only as its own type, and not at all under a tag no type has.
TEST(WorkerProtocol, AMessageOfAnotherTagIsNoMessage)
{
    const std::vector<Codec> all = codecs();
    for (const Codec& message : all) {
        for (const Codec& reader : all)
            EXPECT_EQ(reader.decodes(message.encoded), &message == &reader) << message.name << " read as " << reader.name;
        for (const char tag : {'\0', '\x05', '\xFF'}) {
            std::string retagged = message.encoded;
            // Only the first byte changes, so a refusal here comes from the tag alone.
            retagged[0] = tag;
            for (const Codec& reader : all)
                EXPECT_FALSE(reader.decodes(retagged)) << message.name << " with tag " << int(tag);
        }
    }
}

TEST(WorkerProtocol, ValuesOutOfRangeAreNoMessage)
{
    // Change one field of a valid value and round-trip it. encode writes the bad value anyway, so
    // an empty result means the decoder refused it.
    const auto request = [](const std::function<void(PictureRequest&)>& change) {
        PictureRequest value = pictureRequest();
        change(value);
        return decodePictureRequest(encode(value));
    };
    const auto answer = [](const std::function<void(PictureAnswer&)>& change) {
        PictureAnswer value = pictureAnswer();
        change(value);
        return decodePictureAnswer(encode(value));
    };
    const auto format = [](int number) { return static_cast<PictureFormat>(number); };
    const auto outcome = [](int number) { return static_cast<JobOutcome>(number); };

    EXPECT_FALSE(request([&](auto& r) { r.cacheCopies[1].format = format(0); }));
    EXPECT_FALSE(request([&](auto& r) { r.cacheCopies[1].format = format(6); }));
    // pictureRequest() has five copies, so index 5 is one past the last.
    EXPECT_FALSE(request([](auto& r) { r.measuredCopy = 5; }));
    EXPECT_FALSE(request([](auto& r) { r.cacheCopies.resize(maxCacheCopies + 1); }));
    EXPECT_FALSE(request([](auto& r) { r.renders.resize(maxRenders + 1, {1, 1}); }));
    EXPECT_FALSE(request([](auto& r) { r.renders[0] = {0, 10}; }));
    EXPECT_FALSE(request([](auto& r) { r.renders[0] = {10, maxRenderSide + 1}; }));
    // The largest allowed still decode.
    EXPECT_TRUE(request([](auto& r) { r.cacheCopies.resize(maxCacheCopies); }));
    EXPECT_TRUE(request([](auto& r) { r.renders.resize(maxRenders, {1, 1}); }));

    EXPECT_FALSE(answer([&](auto& a) { a.outcome = outcome(2); }));
    // resize without a value adds absent renders, so only the count is out of range here.
    EXPECT_FALSE(answer([](auto& a) { a.renders.resize(maxRenders + 1); }));
    EXPECT_FALSE(answer([](auto& a) { a.renders[0]->size = {maxRenderSide + 1, 1}; }));
    // One byte short of width * height * 4; the next case is four bytes over.
    EXPECT_FALSE(answer([](auto& a) { a.renders[0]->rgba.pop_back(); }));
    EXPECT_FALSE(answer([](auto& a) { a.renders[0]->rgba += "rgba"; }));
    EXPECT_TRUE(answer([](auto& a) { a.renders.resize(maxRenders); }));

    PageAnswer badOutcome = pageAnswer();
    badOutcome.outcome = outcome(2);
    EXPECT_FALSE(decodePageAnswer(encode(badOutcome)));
}

// The window may shorten a page request's time-outs, not lift or remove them.
TEST(WorkerProtocol, PageRequestsOutOfRangeAreNoMessage)
{
    const auto request = [](const std::function<void(PageRequest&)>& change) {
        PageRequest value = pageRequest();
        change(value);
        return decodePageRequest(encode(value));
    };
    // Together with 792 to 797, these fix the accepted ranges at 1 to 5000 for connect and 1 to
    // 20000 for total. pageRequest() already sits at 1 and 20000, at both ends.
    EXPECT_FALSE(request([](auto& r) { r.method = static_cast<PageMethod>(2); }));
    EXPECT_FALSE(request([](auto& r) { r.connectTimeoutMs = 0; }));
    EXPECT_FALSE(request([](auto& r) { r.connectTimeoutMs = 5001; }));
    EXPECT_FALSE(request([](auto& r) { r.totalTimeoutMs = 0; }));
    EXPECT_FALSE(request([](auto& r) { r.totalTimeoutMs = 20001; }));
    EXPECT_TRUE(request([](auto& r) { r.connectTimeoutMs = 5000; }));
    EXPECT_TRUE(request([](auto& r) { r.totalTimeoutMs = 1; }));
}

// The longest page text, a body at the cap that became three times longer through
// percent-encoding, and the longest failure fit into the answer the window reads; a longer
// text is no answer.
TEST(WorkerProtocol, ThePageAnswerLimitHoldsTheLongestPage)
{
    const std::size_t longest = 3 * std::size_t{maxPageBytes};
    const PageAnswer largest{JobOutcome::Done, std::string(2000, 'f'), std::string(longest, '%')};
    const std::string encoded = encode(largest);
    // The largest answer must still fit the answer limit the window uses for page requests.
    EXPECT_LE(encoded.size(), maxAnswerBytes(PageRequest{}));
    const std::optional<PageAnswer> decoded = decodePageAnswer(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text.size(), longest);
    EXPECT_EQ(decoded->failure.size(), 1024u) << "failures are cut";
    // One byte past the longest text is refused.
    EXPECT_FALSE(decodePageAnswer(encode(PageAnswer{JobOutcome::Done, "", std::string(longest + 1, '%')})));
}

// A count far beyond the bytes that follow is refused, not trusted for an allocation.
TEST(WorkerProtocol, AnOversizedCountIsNoMessage)
{
    const std::string hugeCount = "\xFF\xFF\xFF\x7F";
    // Each type gets its own prefix before the count, so the count lands where that decoder reads
    // a length.
    EXPECT_FALSE(decodePageRequest("\x01"s + hugeCount + "abc"));
    EXPECT_FALSE(decodePageAnswer("\x02\x00"s + hugeCount));
    EXPECT_FALSE(decodePictureRequest("\x03\x00\x00\x00\x00"s + hugeCount));
    EXPECT_FALSE(decodePictureAnswer("\x04\x00\x00\x00\x00\x00\x00"s + hugeCount));
}

} // namespace
