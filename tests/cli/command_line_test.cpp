/*
 * Tests the command line, run inside the test process through run(), against the generators and
 * checks it drives. Each test builds an argument list, runs it, and compares the exit status,
 * standard output and standard error. The expected values are code made directly from a
 * CarouselRequest by expectedCode, or fixed messages. The statuses seen here are 0 for code or a
 * written file, 1 for a refused request, 2 for a usage error, and 3 for a file or folder that
 * cannot be written or read. Beyond printed code, the tests cover preview pages, the asset export,
 * background rules, GBK output and carousel files read with --from. Tests that touch files each
 * use their own TemporaryFolder.
 */
#include "assets/licences/licences.h"
#include "core/carousel_file.h"
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/messages.h"
#include "tests/cli/command_line_run.h"
#include "tests/support/preview_page_reading.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// The code a new owner gets, and the 2013 program's (--classic).
constexpr CodeOptions improvedCode{.improved = true};
// Value-initialised, so improved keeps its default; only improvedCode sets it to true, and the two
// are expected to give different code.
constexpr CodeOptions classicCode{};

// What the command line must print for a request: the generator's code with the first
// token of a fresh accumulator at the fixed tick, as UTF-8.
std::string expectedCode(const CarouselRequest& request, CodeOptions options = improvedCode)
{
    // The layout is computed from the request first, as generation needs it. The token literal is
    // the one the command line draws at fixedTick, so both sides match byte for byte. gbkToUtf8 is
    // applied because the command line prints UTF-8 unless --encoding gbk is given.
    LayoutValues layout;
    computeLayoutValues(request, layout);
    return gbkToUtf8(generateCarouselCode(request, layout, "1hdhm248bfjn", options));
}

TEST(CommandLine, CarouselDefaultsAreTheWindowsStartUpValues)
{
    // With no options, the output must equal the code of defaultCarouselRequest. The two substring
    // checks tie it to the fixed token and to handle look 1's address.
    const CommandLineResult result = run({"carousel"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.standardOutput, expectedCode(defaultCarouselRequest()));
    EXPECT_THAT(result.standardOutput, HasSubstr("nav_1hdhm248bfjn"));
    EXPECT_THAT(result.standardOutput, HasSubstr(handleAddress(1)));
}

// Every option reaches the request as typed, with the 2013 program's checks (a blank before the
// height and an empty interval would be refused otherwise).
TEST(CommandLine, EveryOptionReachesTheRequest)
{
    // The expected request mirrors the options one by one. Slides count from 0, so --image2 and
    // --link2 fill slides[1], and an empty image and link leave that slide empty. Request texts
    // are GBK, so the UTF-8 address of slide 6 goes through utf8ToGbk.
    CarouselRequest expected = defaultCarouselRequest();
    expected.style = CarouselStyle::Thumbnails;
    expected.posterWidthText = "1921";
    expected.posterHeightText = " 500";
    expected.moduleGapText = "0.5";
    expected.intervalText = "";
    expected.shopKind = ShopKind::Tmall;
    expected.effect = CarouselEffect::Elastic;
    expected.handleIndex = 9;
    expected.slides[1] = {};
    expected.slides[3] = {"http://img.test/4.jpg", "#"};
    expected.slides[5] = {utf8ToGbk("http://img.test/海报.jpg"), "http://shop.test/6"};
    expected.leftArrowAddress = "http://img.test/l.png";
    expected.rightArrowAddress = "";
    // Mixes the "--option value" and "--option=value" forms, with empty values in both. Since
    // --classic is given, a height with a leading blank and an empty interval pass through
    // unchanged.
    const CommandLineResult result =
        run({"carousel", "--classic", "--style", "thumbnails", "--width", "1921", "--height", " 500", "--gap=0.5", "--interval",
             "", "--shop", "tmall", "--effect", "elastic", "--handle", "9", "--image2", "", "--link2=", "--image4",
             "http://img.test/4.jpg", "--link4", "#", "--image6", "http://img.test/海报.jpg", "--link6",
             "http://shop.test/6", "--left-arrow", "http://img.test/l.png", "--right-arrow="});
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, expectedCode(expected, classicCode));
}

TEST(CommandLine, StylesEffectsShopsAndHandles)
{
    // Each case pairs extra options with the change they make to the default request. The "--style
    // handle" case sets only handleIndex, and the "--shop taobao" case only the style, so both
    // rely on the default request already holding those values. Under --classic, a negative width
    // and full-width digits reach the request as typed, the latter as GBK.
    const std::pair<std::vector<std::string>, std::function<void(CarouselRequest&)>> cases[] = {
        {{"--style", "arrows"}, [](CarouselRequest& r) { r.style = CarouselStyle::Arrows; }},
        {{"--style", "handle", "--handle", "5"}, [](CarouselRequest& r) { r.handleIndex = 5; }},
        {{"--effect", "scrolly"}, [](CarouselRequest& r) { r.effect = CarouselEffect::ScrollY; }},
        {{"--effect", "fade"}, [](CarouselRequest& r) { r.effect = CarouselEffect::Fade; }},
        {{"--effect", "none"}, [](CarouselRequest& r) { r.effect = CarouselEffect::None; }},
        {{"--shop", "taobao", "--style", "arrows"}, [](CarouselRequest& r) { r.style = CarouselStyle::Arrows; }},
        {{"--width", "-5"}, [](CarouselRequest& r) { r.posterWidthText = "-5"; }},
        {{"--width", "１９２０"}, [](CarouselRequest& r) { r.posterWidthText = utf8ToGbk("１９２０"); }},
    };
    for (const auto& [options, change] : cases) {
        std::vector<std::string> arguments{"carousel", "--classic"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        CarouselRequest expected = defaultCarouselRequest();
        change(expected);
        const CommandLineResult result = run(arguments);
        // Only the first two options are printed on failure; every case has at least two.
        EXPECT_EQ(result.exitStatus, 0) << options[0] << " " << options[1] << ": " << result.standardError;
        EXPECT_EQ(result.standardOutput, expectedCode(expected, classicCode)) << options[0] << " " << options[1];
    }
}

TEST(CommandLine, AQuoteInAnOptionNeverEndsItsAttribute)
{
    // A quote in a link or in the height must come out as &quot;, inside the href attribute and
    // inside the CSS height alike. The Not checks make sure no raw quote is left that could close
    // the attribute early.
    const CommandLineResult result =
        run({"carousel", "--classic", "--link1", "http://shop.test/\" onerror=\"alert(1)", "--height", "500\"><b>"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(result.standardOutput, HasSubstr("<a href=\"http://shop.test/&quot; onerror=&quot;alert(1)\" target=\"_blank\">"));
    EXPECT_THAT(result.standardOutput, HasSubstr("height:500&quot;><b>px;"));
    EXPECT_THAT(result.standardOutput, Not(HasSubstr("\" onerror=\"")));
    EXPECT_THAT(result.standardOutput, Not(HasSubstr("500\"")));
}

TEST(CommandLine, RefusalsGoToStandardErrorWithStatusOne)
{
    // Without --classic, the half-filled-slide refusal carries a second line naming the third
    // slide; with --classic it is the standard message alone. An https background address is
    // refused only under --classic, and an ftp one always.
    const std::string halfFilled(messages::halfFilledSlide);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"carousel", "--link3", ""}, halfFilled + "\n第3组：有图片地址，没有链接"},
        {{"carousel", "--classic", "--link3", ""}, halfFilled},
        {{"carousel", "--height="}, std::string(messages::missingPosterHeight)},
        {{"carousel", "--image1", "", "--link1", ""}, std::string(messages::emptyFirstSlide)},
        {{"background", "--address", ""}, std::string(messages::emptyBackgroundAddress)},
        {{"background", "--address", "ftp://img.test/bg.jpg"}, std::string(messages::badBackgroundAddress)},
        {{"background", "--classic", "--address", "https://img.test/bg.jpg"}, std::string(messages::badBackgroundAddress)},
    };
    for (const auto& [arguments, message] : cases) {
        const CommandLineResult result = run(arguments);
        // Every case has a second argument, so arguments[1] is always valid here.
        EXPECT_EQ(result.exitStatus, 1) << arguments[1];
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, message + "\n");
    }
    // With --encoding gbk, the refusal on standard error is written as GBK bytes as well.
    const CommandLineResult gbk = run({"carousel", "--height=", "--encoding", "gbk"});
    EXPECT_EQ(gbk.standardError, utf8ToGbk(messages::missingPosterHeight) + "\n");
}

TEST(CommandLine, UsageErrorsNameTheBadValueOnOneLine)
{
    // Each case pairs arguments with the text the error must quote. The empty list has no
    // subcommand, and an empty --preview or --from path is a usage error (status 2), not a write
    // or read failure.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"carousel", "--handle", "0"}, "0"},
        {{"carousel", "--handle", "10"}, "10"},
        {{"carousel", "--handle", "two"}, "two"},
        {{"carousel", "--style", "dots"}, "dots"},
        {{"carousel", "--effect", "spin"}, "spin"},
        {{"carousel", "--shop", "jd"}, "jd"},
        {{"carousel", "--encoding", "latin1"}, "latin1"},
        {{"carousel", "--colour", "red"}, "--colour"},
        {{"paint"}, "paint"},
        {{}, "subcommand"},
        {{"carousel", "--preview", ""}, "--preview"},
        {{"carousel", "--preview="}, "--preview"},
        {{"carousel", "--from", ""}, "--from"},
    };
    for (const auto& [arguments, bad] : cases) {
        const CommandLineResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 2) << bad;
        EXPECT_EQ(result.standardOutput, "") << bad;
        EXPECT_THAT(result.standardError, HasSubstr(bad));
        ASSERT_FALSE(result.standardError.empty());
        // The first newline must be the last character, so the message is exactly one line that
        // ends in a newline.
        EXPECT_EQ(result.standardError.find('\n'), result.standardError.size() - 1) << result.standardError;
    }
}

TEST(CommandLine, HelpDocumentsEveryOption)
{
    const CommandLineResult result = run({"carousel", "--help"});
    EXPECT_EQ(result.exitStatus, 0);
    // Besides the option names, the help must also list some of the values the options take: a
    // style, an effect and a shop.
    for (const char* option : {"--style", "--width", "--height", "--gap", "--interval", "--shop", "--effect",
                               "--handle", "--image1", "--image6", "--link1", "--link6", "--left-arrow",
                               "--right-arrow", "--encoding", "--classic", "--check-inputs", "--improved-code", "thumbnails",
                               "elastic", "tmall"})
        EXPECT_THAT(result.standardOutput, HasSubstr(option));
    // The top-level help must list the background subcommand, explain --classic, and, further
    // down, mention --licences.
    EXPECT_THAT(run({"--help"}).standardOutput, HasSubstr("background"));
    EXPECT_THAT(run({"background", "--help"}).standardOutput, HasSubstr("--address"));
    EXPECT_THAT(run({"background", "--help"}).standardOutput, HasSubstr("--classic"));
    EXPECT_THAT(run({"--help"}).standardOutput, HasSubstr("--classic gives the 2013 program's checks and code byte for byte"));
}

TEST(CommandLine, LicencesArePrintedWholeAndAloneWhateverElseIsGiven)
{
    // --licences wins even when a whole subcommand follows it. The output is exactly
    // licencesText(), with nothing on standard error, and gbkText is false.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--licences"}, {"--licences", "carousel", "--style", "arrows"}}) {
        const CommandLineResult result = run(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardOutput, licencesText()) << "the whole text, nothing before or after it";
        EXPECT_EQ(result.standardError, "");
        EXPECT_FALSE(result.gbkText) << "the text is UTF-8";
    }
    EXPECT_THAT(run({"--help"}).standardOutput, HasSubstr("--licences"));
}

// The checks of a new owner refuse, after the standard checks, what the window's setting refuses,
// the size taken as given; a plain number in full-width digits goes into the code in ASCII ones.
// With --classic the same texts give code, unless --check-inputs turns the checks on again.
TEST(CommandLine, ChecksRefuseNumbersThatAreNoneAndASizeOfZero)
{
    // Each refusal is checked twice: with the default checks, and with --classic plus
    // --check-inputs, which must give the same message. For a number that is not one, the message
    // names the positions of the offending characters, as in 5OO, where they are the second and
    // third.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--height", "5OO"}, "亲，海报高度不是数字：「5OO」\n第2、3个字符是字母 O，不是数字 0。"},
        {{"--width", "19a0", "--height", "abc"}, "亲，海报宽度不是数字：「19a0」\n第3个字符是字母 a。"},
        {{"--interval", "3s"}, "亲，间隔时间不是数字：「3s」\n第2个字符是字母 s。"},
        {{"--gap="}, "亲，模块间隙还没有填写哦！"},
        {{"--width", "0", "--height", "0"}, "亲，海报宽度不能为 0 哦！"},
        {{"--height="}, std::string(messages::missingPosterHeight)}, // the standard check first
    };
    for (const auto& [options, message] : refused) {
        for (const std::vector<std::string>& flags : {std::vector<std::string>{}, {"--classic", "--check-inputs"}}) {
            std::vector<std::string> arguments{"carousel"};
            arguments.insert(arguments.end(), flags.begin(), flags.end());
            arguments.insert(arguments.end(), options.begin(), options.end());
            const CommandLineResult result = run(arguments);
            EXPECT_EQ(result.exitStatus, 1) << message;
            EXPECT_EQ(result.standardOutput, "") << message;
            EXPECT_EQ(result.standardError, message + "\n");
        }
        std::vector<std::string> classic{"carousel", "--classic"};
        classic.insert(classic.end(), options.begin(), options.end());
        // Under --classic alone, only the empty height is still refused, by the standard check;
        // every other case gives code with status 0.
        EXPECT_EQ(run(classic).exitStatus, options[0] == "--height=" ? 1 : 0) << "--classic: " << message;
    }
    // Full-width digits and the full-width point become ASCII: "１９２０" reaches the code as 1920,
    // and "５００．５" as 500.5.
    CarouselRequest expected = defaultCarouselRequest();
    expected.posterWidthText = "1920";
    expected.posterHeightText = "500.5";
    const CommandLineResult result = run({"carousel", "--width", "１９２０", "--height", "５００．５"});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, expectedCode(expected));
}

// A new owner gets the generators' improved code, and the preview page tells the arrows come on
// hover; --classic gives the standard code, and --improved-code beside it the improved code again.
TEST(CommandLine, ImprovedCodeUnlessClassic)
{
    // Each style is run with no effect. The default run must give the improved code and differ
    // from the classic code. Adding --classic gives the classic code, and adding --improved-code
    // after it brings back the first output exactly.
    for (const char* style : {"handle", "arrows", "thumbnails"}) {
        CarouselRequest expected = defaultCarouselRequest();
        expected.style = std::string(style) == "handle" ? CarouselStyle::Handle
                         : std::string(style) == "arrows" ? CarouselStyle::Arrows
                                                          : CarouselStyle::Thumbnails;
        expected.effect = CarouselEffect::None;
        const std::vector<std::string> options = {"carousel", "--style", style, "--effect", "none"};
        const std::string code = run(options).standardOutput;
        EXPECT_EQ(code, expectedCode(expected, improvedCode)) << style;
        EXPECT_NE(code, expectedCode(expected, classicCode)) << style;
        std::vector<std::string> classic = options;
        classic.push_back("--classic");
        EXPECT_EQ(run(classic).standardOutput, expectedCode(expected, classicCode)) << style;
        classic.push_back("--improved-code");
        EXPECT_EQ(run(classic).standardOutput, code) << style;
    }
    // An arrows preview page must carry the hover notice, and its embedded code must set the mouse
    // trigger.
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "preview.html";
    ASSERT_EQ(run({"carousel", "--style", "arrows", "--preview", page.string()}).exitStatus, 0);
    EXPECT_THAT(fileText(page), HasSubstr("鼠标移到海报上，左右箭头即出现"));
    EXPECT_THAT(readPreviewPage(fileText(page))->code, HasSubstr("'triggerType':'mouse'"));
}

TEST(CommandLine, PreviewWritesThePageOfTheCodeItWouldPrint)
{
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "preview.html";
    const std::vector<std::string> options = {"carousel", "--style", "thumbnails", "--shop", "tmall", "--image4",
                                              "http://img.test/四.jpg", "--link4", "http://shop.test/4"};
    // Printing first gives the reference code that the preview page must embed unchanged.
    const CommandLineResult printed = run(options);
    ASSERT_EQ(printed.exitStatus, 0);
    std::vector<std::string> withPreview = options;
    withPreview.insert(withPreview.end(), {"--preview", page.string()});
    const CommandLineResult previewed = run(withPreview);

    EXPECT_EQ(previewed.exitStatus, 0);
    // With --preview, the code goes only into the page; standard output stays empty.
    EXPECT_EQ(previewed.standardOutput, "") << "the page instead of the code";
    EXPECT_EQ(previewed.standardError, "");
    const std::optional<PreviewPageContent> content = readPreviewPage(fileText(page));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->code, printed.standardOutput);
    EXPECT_THAT(fileText(page), HasSubstr("width: 990px"));

    // Each page its own nonce for its scripts, 128 bits as base64.
    ASSERT_EQ(run(withPreview).exitStatus, 0);
    const std::optional<PreviewPageContent> again = readPreviewPage(fileText(page));
    ASSERT_TRUE(again.has_value());
    EXPECT_THAT(content->scriptNonce, ::testing::MatchesRegex("[A-Za-z0-9+/]{22}=="));
    EXPECT_NE(again->scriptNonce, content->scriptNonce);
}

TEST(CommandLine, PreviewOfARefusedRequestWritesNoPage)
{
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "preview.html";
    // The refusal comes before any writing, so the result is status 1 and the page is never
    // created.
    const CommandLineResult result = run({"carousel", "--height=", "--preview", page.string()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, std::string(messages::missingPosterHeight) + "\n");
    EXPECT_FALSE(std::filesystem::exists(page));
}

TEST(CommandLine, APreviewThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "no-such-folder" / "preview.html";
    // With the parent folder missing, the run gives status 3 and a message naming the path, and
    // the temporary folder must stay empty: no partial or temporary file is left behind.
    const CommandLineResult result = run({"carousel", "--preview", page.string()});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_THAT(result.standardError, HasSubstr(page.string()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);

    // An existing page is replaced whole.
    const std::filesystem::path existing = folder.path() / "existing.html";
    // The old 1 MiB of x characters is larger than the new page. The absence of "xxxx" shows that
    // the page replaces the file whole rather than being written over its start.
    std::ofstream(existing) << std::string(1 << 20, 'x');
    ASSERT_EQ(run({"carousel", "--preview", existing.string()}).exitStatus, 0);
    EXPECT_TRUE(readPreviewPage(fileText(existing)).has_value());
    EXPECT_EQ(fileText(existing).find("xxxx"), std::string::npos);
}

// Every picture address of the maker's host in a code: after src=" or in url(...).
std::set<std::string> makerPicturesIn(const std::string& code)
{
    // An address counts as the maker's when it holds "." PELMORA_MAKER_SITE "/", the host as a
    // suffix followed by a path.
    const std::string site = "." PELMORA_MAKER_SITE "/";
    std::set<std::string> found;
    for (const std::string_view opening : {"src=\"", "url("}) {
        // Each opening is searched repeatedly from one past the last hit, so every occurrence is
        // seen.
        for (std::size_t at = code.find(opening); at != std::string::npos; at = code.find(opening, at + 1)) {
            const std::size_t from = at + opening.size();
            const std::string address = code.substr(from, code.find_first_of("\")", from) - from);
            if (address.find(site) != std::string::npos)
                found.insert(address);
        }
    }
    return found;
}

TEST(CommandLine, TheExportHoldsEveryPictureTheCodeAndTheWindowsName)
{
    // The set gathers every maker picture of every style and handle look, plus the banner and the
    // sample background; merge drops duplicates.
    std::set<std::string> named = {std::string(toolBannerAddress), std::string(sampleBackgroundAddress)};
    for (const char* style : {"handle", "arrows", "thumbnails"})
        for (int handle = 1; handle <= handleLookCount; ++handle) {
            const CommandLineResult code = run({"carousel", "--style", style, "--handle", std::to_string(handle)});
            ASSERT_EQ(code.exitStatus, 0);
            named.merge(makerPicturesIn(code.standardOutput));
        }
    // The lower bound of 16 is 9 handles + 3 posters + 2 arrows + 1 banner + 1 background.
    ASSERT_GE(named.size(), 16u) << "nine handles, three posters, two arrows, the banner and the background";

    TemporaryFolder folder;
    const CommandLineResult result = run({"assets", "--export", folder.path().string()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    for (const std::string& address : named) {
        const std::string relative = address.substr(std::string_view("http://").size());
        EXPECT_THAT(result.standardOutput, HasSubstr(relative + "\n"));
        EXPECT_GT(std::filesystem::file_size(folder.path() / relative), 0u) << address;
    }
}

TEST(CommandLine, AnExportThatCannotBeWrittenSaysWhere)
{
    TemporaryFolder folder;
    // A regular file stands where the export folder should be, which must give status 3 and a
    // message naming it.
    std::ofstream(folder.path() / "file") << "in the way";
    const CommandLineResult result = run({"assets", "--export", (folder.path() / "file").string()});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_THAT(result.standardError, HasSubstr((folder.path() / "file").string()));
}

TEST(CommandLine, BackgroundRule)
{
    const CommandLineResult sample = run({"background"});
    EXPECT_EQ(sample.exitStatus, 0);
    // Without --address, the rule uses sampleBackgroundAddress. The match is exact, so no newline
    // follows the rule.
    EXPECT_EQ(sample.standardOutput, "body{background-image:url(" + std::string(sampleBackgroundAddress) +
                                         ");background-repeat:no-repeat;background-position:center;"
                                         "background-attachment:fixed;}");
    const CommandLineResult chinese = run({"background", "--address", "http://img.test/背景.jpg", "--encoding", "gbk"});
    // Under --encoding gbk, the address appears in its GBK form.
    EXPECT_THAT(chinese.standardOutput, HasSubstr(utf8ToGbk("http://img.test/背景.jpg")));
}

TEST(CommandLine, GbkEncodingWritesTheRawBytes)
{
    const CommandLineResult utf8 = run({"carousel", "--image1", "http://img.test/海报.jpg"});
    const CommandLineResult gbk = run({"carousel", "--image1", "http://img.test/海报.jpg", "--encoding", "gbk"});
    EXPECT_THAT(utf8.standardOutput, HasSubstr("海报"));
    // The byte literal is the GBK form of the same image name. Converting the whole GBK output
    // back must give the UTF-8 output exactly.
    EXPECT_THAT(gbk.standardOutput, HasSubstr("\xBA\xA3\xB1\xA8"));
    EXPECT_EQ(gbkToUtf8(gbk.standardOutput), utf8.standardOutput);
    // The console is told which of the two it shows.
    EXPECT_FALSE(utf8.gbkText);
    EXPECT_TRUE(gbk.gbkText);
    EXPECT_TRUE(run({"background", "--encoding=gbk"}).gbkText);
    EXPECT_FALSE(run({"background"}).gbkText);
}

TEST(CommandLine, ArgumentsThatAreNoUtf8StillGiveCode)
{
    // Under --classic, argument bytes that are not UTF-8 still give code: in the image address,
    // the two bytes come out percent-encoded as %FF%A3, and the width takes the stray byte as
    // typed.
    const CommandLineResult result = run({"carousel", "--classic", "--image1", "http://img.test/\xFF\xA3", "--width", "\xA3"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(result.standardOutput, HasSubstr("http://img.test/%FF%A3"));
}

// The file's inputs, every one away from the start-up values.
CarouselContent everyInputChanged()
{
    // Every field is set away from the start-up values, so any input that --from failed to carry
    // over would change the code.
    CarouselContent file;
    file.shop = ShopKind::Tmall;
    file.width = "990";
    file.height = "600";
    file.gap = "5";
    file.interval = "4";
    file.images = {"http://img.test/双11.jpg", "", "", "", "http://img.test/5.jpg", ""};
    file.links = {"http://shop.test/1", "", "", "", "http://shop.test/5", ""};
    file.style = CarouselStyle::Thumbnails;
    file.effect = CarouselEffect::Elastic;
    file.handle = 6;
    file.leftArrow = "http://img.test/左.png";
    file.rightArrow = "http://img.test/右😀.png";
    return file;
}

TEST(CommandLine, FromTakesTheInputsOfACarouselFileAndTheOptionsBesideItWin)
{
    TemporaryFolder folder;
    const fs::path path = folder.path() / "双11.pelmora";
    CarouselContent file = everyInputChanged();
    // The file is written in binary under a non-ASCII name, so its path must also reach the
    // command line intact.
    std::ofstream(path, std::ios::binary) << carouselFileBytes(file);

    const CommandLineResult fromFile = run({"carousel", "--from", path.string()});
    EXPECT_EQ(fromFile.exitStatus, 0) << fromFile.standardError;
    // carouselRequestOf gives the request the file stands for; the printed code must match it.
    EXPECT_EQ(fromFile.standardOutput, expectedCode(carouselRequestOf(file)));

    // Before it or after it, an option given wins; the file's handle shows in the handle style.
    CarouselRequest expected = carouselRequestOf(file);
    expected.style = CarouselStyle::Handle;
    expected.slides[0].imageAddress = "http://img.test/a.jpg";
    expected.slides[4].linkAddress = "#";
    expected.posterHeightText = "";
    expected.effect = CarouselEffect::None;
    const CommandLineResult withOptions = run({"carousel", "--style", "handle", "--from", path.string(), "--image1",
                                               "http://img.test/a.jpg", "--link5", "#", "--effect", "none", "--height="});
    // The empty --height= overrides the file's 600 and is then checked, so the run is refused with
    // status 1.
    EXPECT_EQ(withOptions.exitStatus, 1) << "the empty height given beside the file is checked";
    EXPECT_EQ(withOptions.standardError, std::string(messages::missingPosterHeight) + "\n");
    // Without that option, the file's height of 600 stays, and the code must match.
    expected.posterHeightText = "600";
    const CommandLineResult beside = run({"carousel", "--style", "handle", "--from", path.string(), "--image1",
                                          "http://img.test/a.jpg", "--link5", "#", "--effect", "none"});
    EXPECT_EQ(beside.exitStatus, 0) << beside.standardError;
    EXPECT_EQ(beside.standardOutput, expectedCode(expected));

    // A file saved with no effect box checked gives code without an effect.
    file.effect.reset();
    std::ofstream(path, std::ios::binary) << carouselFileBytes(file);
    const CommandLineResult noEffect = run({"carousel", "--from", path.string()});
    EXPECT_EQ(noEffect.standardOutput, expectedCode(carouselRequestOf(file)));
    EXPECT_THAT(noEffect.standardOutput, Not(HasSubstr("'effect'")));
}

TEST(CommandLine, ACarouselFileThatCannotBeReadIsStatusThreeAndSaysWhy)
{
    TemporaryFolder folder;
    const std::string good = carouselFileBytes(everyInputChanged());
    // Returns a copy of the good file bytes with the first occurrence of piece replaced; every
    // piece used in the cases must occur in those bytes.
    const auto replaced = [&good](const std::string& piece, const std::string& replacement) {
        std::string text = good;
        return text.replace(text.find(piece), piece.size(), replacement);
    };
    fs::create_directory(folder.path() / "folder.pelmora");
    struct Case {
        std::string fileName;
        std::optional<std::string> content; // none: the place is left as it is
        std::string reason;
    };
    // Each case names a file, its bytes (or none, leaving the place missing or the folder as
    // made), and the reason the error must give. The long gap is carouselTextCapacity + 1
    // characters, and the large file is the good bytes plus carouselFileCapacity spaces, so each
    // goes just past its limit.
    const Case cases[] = {
        {"missing.pelmora", std::nullopt, "No such file or directory"},
        {"folder.pelmora", std::nullopt, "it is a folder, not a regular file"},
        {"page.pelmora", "<html></html>", "it is not a carousel file"},
        {"cut.pelmora", good.substr(0, 100), "it is cut short"},
        {"newer.pelmora", replaced("\"format\": 1", "\"format\": 2"), "it is of a newer format than this program reads"},
        {"lacking.pelmora", replaced("  \"link3\": \"\",\n", ""), "it lacks its link3"},
        {"spin.pelmora", replaced("\"elastic\"", "\"spin\""), "its effect holds a value the format does not allow"},
        {"long.pelmora", replaced("\"5\"", "\"" + std::string(carouselTextCapacity + 1, '5') + "\""),
         "its gap is longer than 32767 characters"},
        {"large.pelmora", good + std::string(carouselFileCapacity, ' '), "it is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        const fs::path path = folder.path() / c.fileName;
        if (c.content)
            std::ofstream(path, std::ios::binary) << *c.content;
        const CommandLineResult result = run({"carousel", "--from", path.string()});
        EXPECT_EQ(result.exitStatus, 3) << c.fileName;
        EXPECT_EQ(result.standardOutput, "") << c.fileName;
        // Every failure shares one line format: a fixed prefix, the path as given, a colon and the
        // reason.
        EXPECT_EQ(result.standardError, "pelmora-cli: cannot read the carousel file " + path.string() + ": " + c.reason + "\n");
    }
}

} // namespace
