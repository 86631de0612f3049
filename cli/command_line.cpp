/*
 * Parses the arguments with CLI11 into at most one of three subcommands and returns the exit
 * status and the texts to print, rather than printing them. The carousel subcommand keeps its
 * option texts as UTF-8 in CarouselOptions, lets a carousel file fill in those not given, and
 * converts them into a GBK CarouselRequest. It then checks the request under the owner choices and
 * either returns the generated code or writes a preview page. The background subcommand checks an
 * address and returns its CSS rule, and the assets subcommand exports the site pictures to a
 * folder. Refused inputs give status 1, parse errors 2 and file problems 3.
 */
#include "cli/command_line.h"

#include "core/background_rule.h"
#include "core/carousel_file.h"
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/input_checks.h"
#include "core/owner_choices.h"
#include "cli/file_output.h"
#include "cli/script_nonce.h"
#include "core/preview_page.h"
#include "assets/licences/licences.h"
#include "assets/preview/preview_runtime.h"
#include "files/small_file.h"
#include "files/whole_file.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <variant>

namespace {

// Maps option names to enum values. std::map keeps its keys sorted, so keysOf lists them in
// alphabetical order, for example arrows, handle, thumbnails.
const std::map<std::string, CarouselStyle> styleNames = {
    {"handle", CarouselStyle::Handle}, {"arrows", CarouselStyle::Arrows}, {"thumbnails", CarouselStyle::Thumbnails}};
const std::map<std::string, CarouselEffect> effectNames = {
    {"scrollx", CarouselEffect::ScrollX}, {"scrolly", CarouselEffect::ScrollY}, {"fade", CarouselEffect::Fade},
    {"elastic", CarouselEffect::Elastic}, {"none", CarouselEffect::None}};
const std::map<std::string, ShopKind> shopNames = {{"taobao", ShopKind::Taobao}, {"tmall", ShopKind::Tmall}};

// Works for any of the name maps, and feeds both the IsMember validators and the lists of allowed
// values in the help.
std::vector<std::string> keysOf(const auto& names)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : names)
        keys.push_back(key);
    return keys;
}

// The texts of the carousel options, as typed (UTF-8) with the window's start-up values.
struct CarouselOptions {
    std::string style = "handle";
    std::string width = "1920";
    std::string height = "500";
    std::string gap = "0";
    std::string interval = "3";
    std::string shop = "taobao";
    std::string effect = "scrollx"; // empty: none, as a carousel file may say
    // The handle look number. The option restricts it to 1 through handleLookCount, but a value
    // taken from a carousel file skips that check.
    int handle = 1;
    // One text per slide. A slide left unset keeps the empty text.
    std::array<std::string, slideCapacity> images;
    std::array<std::string, slideCapacity> links;
    std::string leftArrow{sampleLeftArrowAddress};
    std::string rightArrow{sampleRightArrowAddress};

    CarouselOptions()
    {
        // Only the first three slides start filled, each with a sample poster address and the
        // sample shop link. The rest stay empty.
        for (int n = 0; n < 3; ++n) {
            images[n] = samplePosterAddresses[n];
            links[n] = sampleShopAddress;
        }
    }

    // Converts the texts from UTF-8 to GBK only here, so merging with a carousel file happens on
    // UTF-8 texts. The at lookups throw for a name outside the maps; names typed on the command
    // line have already passed IsMember.
    CarouselRequest toRequest() const
    {
        CarouselRequest request;
        request.style = styleNames.at(style);
        request.posterWidthText = utf8ToGbk(width);
        request.posterHeightText = utf8ToGbk(height);
        request.moduleGapText = utf8ToGbk(gap);
        request.intervalText = utf8ToGbk(interval);
        request.shopKind = shopNames.at(shop);
        // An empty effect gives no effect at all (nullopt), which is distinct from the name "none"
        // and its CarouselEffect::None.
        request.effect = effect.empty() ? std::nullopt : std::optional(effectNames.at(effect));
        request.handleIndex = handle;
        // Copies all slideCapacity slides, empty ones included, so the checks see every slide.
        for (int n = 0; n < slideCapacity; ++n)
            request.slides[n] = {utf8ToGbk(images[n]), utf8ToGbk(links[n])};
        request.leftArrowAddress = utf8ToGbk(leftArrow);
        request.rightArrowAddress = utf8ToGbk(rightArrow);
        return request;
    }
};

// The inputs of a carousel file stand in for every carousel option that was not given.
void takeFromFile(const CarouselContent& file, const CLI::App& command, CarouselOptions& options)
{
    // count is 0 only when the option was absent from the command line. A given option therefore
    // wins even when it repeats its default: with --from f --width 800 the width stays 800 and the
    // height comes from f.
    const auto take = [&command](const std::string& option, auto& value, const auto& fromFile) {
        if (command.count(option) == 0)
            value = fromFile;
    };
    // The file's enum values are turned back into option names, so they pass through the same maps
    // in toRequest as typed names do.
    take("--style", options.style, std::string(carouselStyleName(file.style)));
    take("--width", options.width, file.width);
    take("--height", options.height, file.height);
    take("--gap", options.gap, file.gap);
    take("--interval", options.interval, file.interval);
    take("--shop", options.shop, std::string(shopKindName(file.shop)));
    // A file without an effect yields the empty text, which toRequest turns into no effect.
    take("--effect", options.effect, file.effect ? std::string(carouselEffectName(*file.effect)) : std::string());
    take("--handle", options.handle, file.handle);
    for (int n = 0; n < slideCapacity; ++n) {
        take("--image" + std::to_string(n + 1), options.images[n], file.images[n]);
        take("--link" + std::to_string(n + 1), options.links[n], file.links[n]);
    }
    take("--left-arrow", options.leftArrow, file.leftArrow);
    take("--right-arrow", options.rightArrow, file.rightArrow);
}

// Builds the clause that follows "cannot read the carousel file NAME: " in the status-3 message.
std::string reasonOf(const CarouselFileRefusal& refusal)
{
    switch (refusal.problem) {
    case CarouselFileProblem::NotOurs:
        return "it is not a carousel file";
    case CarouselFileProblem::Incomplete:
        // An empty item means the file ended early; otherwise the item names what is missing.
        return refusal.item.empty() ? "it is cut short" : "it lacks its " + refusal.item;
    case CarouselFileProblem::TooLarge:
        return "it is larger than 1 MiB";
    case CarouselFileProblem::TextTooLong:
        return "its " + refusal.item + " is longer than " + std::to_string(carouselTextCapacity) + " characters";
    case CarouselFileProblem::BadValue:
        return "its " + refusal.item + " holds a value the format does not allow";
    case CarouselFileProblem::NewerFormat:
        return "it is of a newer format than this program reads";
    }
    // Reached only when the problem holds a value that none of the cases names.
    return "it cannot be read";
}

// The inputs of the carousel file at `path` (UTF-8), or why it cannot be read.
std::variant<CarouselContent, std::string> carouselFileAt(const std::string& path)
{
    // Both a read failure and a refusal come back as a text, so the caller reports either one the
    // same way, with status 3.
    const SmallFileRead read = readSmallFile(pathFromUtf8(path), carouselFileCapacity);
    if (read.failure)
        return read.failure->reason;
    std::variant<CarouselContent, CarouselFileRefusal> file = readCarouselFile(read.bytes);
    if (const auto* refusal = std::get_if<CarouselFileRefusal>(&file))
        return reasonOf(*refusal);
    return std::get<CarouselContent>(std::move(file));
}

void addEncodingOption(CLI::App& command, std::string& encoding)
{
    // IsMember allows only the two names. capture_default_str shows the default, utf-8, in the
    // help.
    command.add_option("--encoding", encoding, "Encoding of the output: the code as UTF-8 or as the raw GBK bytes")
        ->check(CLI::IsMember({"utf-8", "gbk"}))
        ->capture_default_str();
}

std::string encoded(const GbkText& text, const std::string& encoding)
{
    // GBK output passes the bytes on unchanged; any other encoding converts them to UTF-8.
    return encoding == "gbk" ? text : gbkToUtf8(text);
}

// "--image2=" names the empty text, as "--image2 ''" does; CLI11 takes only the second form.
std::vector<std::string> withEmptyValuesSplit(const std::vector<std::string>& arguments)
{
    std::vector<std::string> split;
    for (const std::string& argument : arguments) {
        // Splits only when the first '=' is the last character and at least one character of name
        // precedes it. "--image2=" becomes "--image2" and "", while "--image2=a=" and "--=" pass
        // unchanged.
        if (argument.size() > 3 && argument.starts_with("--") && argument.find('=') == argument.size() - 1) {
            split.push_back(argument.substr(0, argument.size() - 1));
            split.emplace_back();
        } else {
            split.push_back(argument);
        }
    }
    return split;
}

// Makes a parse error's text fit one line: each newline becomes a space and trailing spaces are
// removed.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

CommandLineResult runCommandLine(const std::vector<std::string>& arguments, const TickSource& ticks)
{
    CLI::App app{"Writes the code of a full-screen image carousel, or of a fixed shop background, for the "
                 "custom modules of a Taobao or Tmall shop.",
                 "pelmora-cli"};
    app.require_subcommand(0, 1); // a missing one is reported below, so that a stray word is named first
    app.footer("Every option defaults to the main window's start-up value. An empty argument (--image2 \"\" or "
               "--image2=) is the empty text. As in the window of a new owner, the inputs are checked and the "
               "improved code is written, and the background address may begin with https://; --classic gives the "
               "2013 program's checks and code byte for byte.\nExit status: 0 code written, 1 input refused (the "
               "message on standard error), 2 usage error, 3 a file could not be written or the carousel file read.");

    // This flag is checked right after parsing and before the subcommand check, so it works on its
    // own.
    bool licences = false;
    app.add_flag("--licences", licences,
                 "Print the licences of the program and of every library it carries, with their versions, and exit");

    // These defaults appear in the help through capture_default_str, and a carousel file replaces
    // those the command line leaves out.
    CarouselOptions carousel;
    std::string carouselEncoding = "utf-8";
    CLI::App* carouselCommand = app.add_subcommand("carousel", "Write the carousel code to standard output");
    std::string fromFile;
    // The validator refuses the empty name with its message, so a given --from always names some
    // file.
    carouselCommand->add_option("--from", fromFile,
                                "Take the inputs from a carousel file (.pelmora) the window saved; the options given "
                                "beside it win")
        ->check(CLI::Validator([](const std::string& name) { return name.empty() ? "a file name is needed" : ""; }, ""));
    carouselCommand->add_option("--style", carousel.style, "Carousel style: a row of handles, two arrows or a bar of thumbnails")
        ->check(CLI::IsMember(keysOf(styleNames)))
        ->capture_default_str();
    carouselCommand->add_option("--width", carousel.width, "Poster width in pixels")->capture_default_str();
    carouselCommand->add_option("--height", carousel.height, "Poster height in pixels")->capture_default_str();
    carouselCommand->add_option("--gap", carousel.gap, "Pixels kept free between the carousel and the next module")
        ->capture_default_str();
    carouselCommand->add_option("--interval", carousel.interval, "Seconds between two posters")->capture_default_str();
    carouselCommand->add_option("--shop", carousel.shop, "Shop kind: content column 950 (taobao) or 990 (tmall) pixels wide")
        ->check(CLI::IsMember(keysOf(shopNames)))
        ->capture_default_str();
    carouselCommand->add_option("--effect", carousel.effect, "Transition effect")
        ->check(CLI::IsMember(keysOf(effectNames)))
        ->capture_default_str();
    carouselCommand->add_option("--handle", carousel.handle, "Handle look of the handle style, 1 to 9")
        ->check(CLI::Range(1, handleLookCount))
        ->capture_default_str();
    for (int n = 0; n < slideCapacity; ++n) {
        const std::string number = std::to_string(n + 1);
        carouselCommand->add_option("--image" + number, carousel.images[n], "Image address of poster " + number)
            ->capture_default_str();
        carouselCommand->add_option("--link" + number, carousel.links[n], "Link address of poster " + number)
            ->capture_default_str();
    }
    carouselCommand->add_option("--left-arrow", carousel.leftArrow, "Picture address of the left arrow (arrow and thumbnail styles)")
        ->capture_default_str();
    carouselCommand->add_option("--right-arrow", carousel.rightArrow, "Picture address of the right arrow (arrow and thumbnail styles)")
        ->capture_default_str();
    addEncodingOption(*carouselCommand, carouselEncoding);
    bool carouselClassic = false;
    carouselCommand->add_flag("--classic", carouselClassic,
                              "Check and write as the 2013 program did: no checks of the sizes and numbers, and the "
                              "standard code (the arrows come up after a click on the poster, which takes the click)");
    // This flag and the next are ORed into the chosen owner choices, so they can switch a
    // behaviour on but never off.
    bool checkInputs = false;
    carouselCommand->add_flag("--check-inputs", checkInputs,
                              "Refuse a width, height, gap or interval that is no plain number (full-width digits "
                              "count as digits and are written as ASCII ones) and a width or height of 0; on unless "
                              "--classic");
    bool improvedCode = false;
    carouselCommand->add_flag("--improved-code", improvedCode,
                              "Write the improved code: the arrows come up when the pointer is over the poster and a "
                              "click on it follows its link, the current thumbnail is marked, a narrow poster keeps "
                              "its arrows, and with the effect none the slides after the first start hidden; on "
                              "unless --classic");
    std::string previewFile;
    // As with --from, the validator rejects an empty file name.
    carouselCommand->add_option("--preview", previewFile,
                                "Instead of printing the code, write a page that shows it moving in a neutral shop "
                                "page, to open in a browser (a file that works alone)")
        ->check(CLI::Validator([](const std::string& name) { return name.empty() ? "a file name is needed" : ""; }, ""));

    // Starts at the sample background address, which is used when --address is absent.
    std::string backgroundAddress(sampleBackgroundAddress);
    std::string backgroundEncoding = "utf-8";
    CLI::App* backgroundCommand =
        app.add_subcommand("background", "Write the CSS rule that fixes a background picture behind the shop page");
    backgroundCommand->add_option("--address", backgroundAddress, "Address of the background picture (http:// or https://; http:// only with --classic)")
        ->capture_default_str();
    addEncodingOption(*backgroundCommand, backgroundEncoding);
    bool backgroundClassic = false;
    backgroundCommand->add_flag("--classic", backgroundClassic,
                                "Accept only an address that begins with http://, as the 2013 program did");

    std::string exportFolder;
    CLI::App* assetsCommand = app.add_subcommand(
        "assets", "Write the pictures the generated code and the window take from the maker's site, ready to upload");
    assetsCommand->add_option("--export", exportFolder,
                              "Folder to write them into, each under its host and the path of its address")
        ->required();

    CommandLineResult result;
    // Arguments of the form --name= are split into two first. CLI11's vector form of parse takes
    // the arguments last-first, which is why they are reversed.
    std::vector<std::string> reversed = withEmptyValuesSplit(arguments);
    std::reverse(reversed.begin(), reversed.end());
    try {
        app.parse(reversed);
        if (licences) {
            result.standardOutput = std::string(licencesText());
            return result;
        }
        // With neither a subcommand nor --licences, this becomes a usage error with status 2
        // through the handler below.
        if (app.get_subcommands().empty())
            throw CLI::RequiredError("A subcommand is required: carousel, background or assets");
    } catch (const CLI::CallForHelp&) {
        result.standardOutput = app.help(); // the help of the subcommand named, if any
        return result;
    } catch (const CLI::ParseError& error) {
        // Any other parse failure, such as an unknown option or a value outside IsMember or Range,
        // gives status 2.
        result.exitStatus = 2;
        result.standardError = "pelmora-cli: error: " + oneLine(error.what()) + "\n";
        return result;
    }

    if (carouselCommand->parsed()) {
        // The chosen encoding applies to every text this subcommand returns, refusals included.
        result.gbkText = carouselEncoding == "gbk";
        if (carouselCommand->count("--from") > 0) {
            std::variant<CarouselContent, std::string> file = carouselFileAt(fromFile);
            if (const auto* failure = std::get_if<std::string>(&file)) {
                result.exitStatus = 3;
                result.standardError = "pelmora-cli: cannot read the carousel file " + fromFile + ": " + *failure + "\n";
                return result;
            }
            takeFromFile(std::get<CarouselContent>(file), *carouselCommand, carousel);
        }
        // Starts from the classic or the recommended choices, then adds the two flags on top.
        OwnerChoices choices = carouselClassic ? classicChoices() : recommendedChoices();
        choices.checkInputs = choices.checkInputs || checkInputs;
        choices.improvedCode = choices.improvedCode || improvedCode;
        CarouselRequest request = carousel.toRequest();
        // The basic check always runs. With checks on, its result is replaced, not added to, by
        // the named check and, only if that passes, by the size-and-number check.
        std::optional<GbkText> refusal = checkCarouselRequest(request);
        if (choices.checkInputs) {
            std::optional<InputRefusal> checked = checkCarouselRequestNamed(request);
            if (!checked) {
                // Full-width digits become ASCII before the size check, and these converted digits
                // are what the code is written with: a width of "１９２０" is checked and written as
                // "1920".
                useAsciiNumbers(request);
                checked = checkSizesAndNumbers(request);
            }
            refusal = checked ? std::optional(checked->message) : std::nullopt;
        }
        if (refusal) {
            result.exitStatus = 1;
            result.standardError = encoded(*refusal + "\n", carouselEncoding);
            return result;
        }
        LayoutValues layout;
        computeLayoutValues(request, layout);
        // The token is drawn once from the ticks, so each generated code carries one token, and
        // the preview page is built from that same code.
        RandomToken randomToken(ticks);
        const CodeOptions options{.improved = choices.improvedCode};
        const GbkText code = generateCarouselCode(request, layout, randomToken(), options);
        // Without --preview the code goes to standard output. With it, standard output stays empty
        // and only the page is written.
        if (carouselCommand->count("--preview") == 0) {
            result.standardOutput = encoded(code, carouselEncoding);
            return result;
        }
        // The page's script needs a nonce. Without one the page is not written, and this is
        // reported as a file failure with status 3.
        const std::optional<std::string> nonce = freshScriptNonce();
        const std::optional<FileFailure> failure =
            nonce ? writeWholeFile(pathFromUtf8(previewFile),
                                   previewPage(request, layout, code, previewRuntime(), *nonce, options))
                  : FileFailure{FileProblem::Other, "the system gives no random numbers for the page's script nonce"};
        if (failure) {
            result.exitStatus = 3;
            result.standardError = "pelmora-cli: cannot write the preview page " + previewFile + ": " + failure->reason + "\n";
        }
        return result;
    }

    if (assetsCommand->parsed()) {
        // Every file written is listed, even when a later one failed; the failure then gives
        // status 3.
        const ExportResult exported = exportSitePictures(pathFromUtf8(exportFolder));
        for (const std::string& file : exported.written)
            result.standardOutput += file + "\n";
        if (exported.failure) {
            result.exitStatus = 3;
            result.standardError = "pelmora-cli: cannot write " + *exported.failure + "\n";
        }
        return result;
    }

    // Reached only for background, since a missing subcommand was already turned into a usage
    // error and the other two returned.
    result.gbkText = backgroundEncoding == "gbk";
    const GbkText address = utf8ToGbk(backgroundAddress);
    const OwnerChoices choices = backgroundClassic ? classicChoices() : recommendedChoices();
    if (const std::optional<GbkText> refusal =
            checkBackgroundAddress(address, choices.acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused)) {
        result.exitStatus = 1;
        result.standardError = encoded(*refusal + "\n", backgroundEncoding);
        return result;
    }
    // The CSS rule for the checked GBK address, in the chosen encoding.
    result.standardOutput = encoded(backgroundCss(address), backgroundEncoding);
    return result;
}
