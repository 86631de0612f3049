#include "core/carousel_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view fileKind = "pelmora-carousel";

constexpr std::pair<std::string_view, CarouselStyle> styleNames[] = {
    {"handle", CarouselStyle::Handle}, {"arrows", CarouselStyle::Arrows}, {"thumbnails", CarouselStyle::Thumbnails}};
constexpr std::pair<std::string_view, CarouselEffect> effectNames[] = {
    {"scrollx", CarouselEffect::ScrollX}, {"scrolly", CarouselEffect::ScrollY}, {"fade", CarouselEffect::Fade},
    {"elastic", CarouselEffect::Elastic}, {"none", CarouselEffect::None}};
constexpr std::pair<std::string_view, ShopKind> shopNames[] = {{"taobao", ShopKind::Taobao}, {"tmall", ShopKind::Tmall}};

template <typename Value, std::size_t count>
std::string_view nameOf(const std::pair<std::string_view, Value> (&names)[count], Value value)
{
    for (const auto& [name, named] : names)
        if (named == value)
            return name;
    return {};
}

template <typename Value, std::size_t count>
std::optional<Value> valueNamed(const std::pair<std::string_view, Value> (&names)[count], std::string_view wanted)
{
    for (const auto& [name, value] : names)
        if (name == wanted)
            return value;
    return std::nullopt;
}

// The texts in the order the file holds them, with their item names.
template <typename File>
auto textsOf(File& file)
{
    std::vector<std::pair<std::string, decltype(&file.width)>> texts{
        {"width", &file.width}, {"height", &file.height}, {"gap", &file.gap}, {"interval", &file.interval}};
    for (int n = 0; n < slideCapacity; ++n) {
        texts.emplace_back("image" + std::to_string(n + 1), &file.images[n]);
        texts.emplace_back("link" + std::to_string(n + 1), &file.links[n]);
    }
    texts.emplace_back("left-arrow", &file.leftArrow);
    texts.emplace_back("right-arrow", &file.rightArrow);
    return texts;
}

// Length in UTF-16 units, as an edit box counts it, of well-formed UTF-8 (the JSON reader
// refuses any other).
std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1; // a four-byte sequence is a surrogate pair
    }
    return units;
}

// Every text of the file fills a one-line field: a C0 control character (U+0000 to U+001F, line
// breaks and tabs among them), which JSON can carry as an escape, is none that a field holds, and
// a NUL would end up raw in the generated code. UTF-8 never uses these bytes inside a character.
bool holdsControlCharacter(std::string_view utf8)
{
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// True when the JSON text opens an object: cut short, it is an object that ended early.
bool opensAnObject(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

CarouselFileRefusal refusal(CarouselFileProblem problem, std::string item = {}) { return {problem, std::move(item)}; }

// What the reader keeps of an item of the file's object.
struct Item {
    enum class Kind { Text, Whole, OtherNumber, Null, Other } kind;
    std::string text;
    std::uint64_t whole = 0;
};

// Collects the items of the file's object as the JSON reader meets them, without building a
// document: the value of an item this program does not know is passed over, and one nested deeper
// than any file of ours could hold ends the reading.
class ItemCollector final : public nlohmann::json_sax<Json> {
public:
    static constexpr int deepest = 32;

    std::map<std::string, Item, std::less<>> items;
    std::string givenTwice; // the first item met twice
    std::optional<std::size_t> errorAt; // where the JSON reader stopped on an error

    bool null() override { return value({Item::Kind::Null, {}}); }
    bool boolean(bool) override { return value({Item::Kind::Other, {}}); }
    bool number_integer(number_integer_t) override { return value({Item::Kind::OtherNumber, {}}); } // below 0
    bool number_unsigned(number_unsigned_t number) override { return value({Item::Kind::Whole, {}, number}); }
    bool number_float(number_float_t, const string_t&) override { return value({Item::Kind::OtherNumber, {}}); }
    bool string(string_t& text) override { return value({Item::Kind::Text, std::move(text)}); }
    bool binary(binary_t&) override { return value({Item::Kind::Other, {}}); }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return depth_ > 0 && open(); } // the file is an object
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override
    {
        if (depth_ == 1)
            key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        errorAt = position;
        return false;
    }

private:
    bool value(Item item)
    {
        if (depth_ == 1 && !items.try_emplace(key_, std::move(item)).second && givenTwice.empty())
            givenTwice = key_;
        return depth_ > 0;
    }
    bool open()
    {
        if (depth_ == 1 && !value({Item::Kind::Other, {}}))
            return false;
        return ++depth_ <= deepest;
    }
    bool close()
    {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

// Reads the items of a format 1 file into `file`; the first item refused, in the file's order.
std::optional<CarouselFileRefusal> readItems(const std::map<std::string, Item, std::less<>>& items, CarouselContent& file)
{
    const auto item = [&items](const std::string& name) -> const Item* {
        const auto found = items.find(name);
        return found == items.end() ? nullptr : &found->second;
    };
    const auto choice = [&item](const std::string& name, const auto& names, auto& out) -> std::optional<CarouselFileRefusal> {
        const Item* value = item(name);
        if (value == nullptr)
            return refusal(CarouselFileProblem::Incomplete, name);
        const auto named = value->kind == Item::Kind::Text ? valueNamed(names, value->text) : std::nullopt;
        if (!named)
            return refusal(CarouselFileProblem::BadValue, name);
        out = *named;
        return std::nullopt;
    };

    if (auto refused = choice("shop", shopNames, file.shop))
        return refused;
    for (const auto& [name, text] : textsOf(file)) {
        const Item* value = item(name);
        if (value == nullptr)
            return refusal(CarouselFileProblem::Incomplete, name);
        if (value->kind != Item::Kind::Text)
            return refusal(CarouselFileProblem::BadValue, name);
        if (utf16Length(value->text) > carouselTextCapacity)
            return refusal(CarouselFileProblem::TextTooLong, name);
        if (holdsControlCharacter(value->text))
            return refusal(CarouselFileProblem::BadValue, name);
        *text = value->text;
    }
    if (auto refused = choice("style", styleNames, file.style))
        return refused;
    if (const Item* effect = item("effect"); effect != nullptr && effect->kind == Item::Kind::Null) {
        file.effect.reset();
    } else {
        CarouselEffect named{};
        if (auto refused = choice("effect", effectNames, named))
            return refused;
        file.effect = named;
    }
    const Item* handle = item("handle");
    if (handle == nullptr)
        return refusal(CarouselFileProblem::Incomplete, "handle");
    if (handle->kind != Item::Kind::Whole || handle->whole < 1 || handle->whole > handleLookCount)
        return refusal(CarouselFileProblem::BadValue, "handle");
    file.handle = static_cast<int>(handle->whole);
    return std::nullopt;
}

} // namespace

std::string_view carouselStyleName(CarouselStyle style) { return nameOf(styleNames, style); }
std::string_view carouselEffectName(CarouselEffect effect) { return nameOf(effectNames, effect); }
std::string_view shopKindName(ShopKind kind) { return nameOf(shopNames, kind); }

std::variant<CarouselContent, CarouselFileRefusal> readCarouselFile(std::string_view bytes)
{
    if (bytes.size() > carouselFileCapacity)
        return refusal(CarouselFileProblem::TooLarge);

    ItemCollector collector;
    bool read = false;
    try {
        read = Json::sax_parse(bytes.begin(), bytes.end(), &collector);
    } catch (const Json::exception&) {
        // The reader reports a malformed text through parse_error; whatever else it throws on is
        // no file of ours either.
    }
    if (!read) {
        // An object whose text ends before it closes was cut short (a copy broken off, a full disk).
        const bool endedEarly = collector.errorAt && *collector.errorAt > bytes.size();
        return refusal(endedEarly && opensAnObject(bytes) ? CarouselFileProblem::Incomplete : CarouselFileProblem::NotOurs);
    }

    const auto& items = collector.items;
    const auto kind = items.find("kind");
    if (kind == items.end() || kind->second.kind != Item::Kind::Text || kind->second.text != fileKind)
        return refusal(CarouselFileProblem::NotOurs);
    const auto format = items.find("format");
    if (format == items.end())
        return refusal(CarouselFileProblem::Incomplete, "format");
    // A format is a whole number from 1; a newer file may hold anything, so it is refused first.
    if (format->second.kind != Item::Kind::Whole || format->second.whole == 0)
        return refusal(CarouselFileProblem::BadValue, "format");
    if (format->second.whole > static_cast<std::uint64_t>(carouselFileFormat))
        return refusal(CarouselFileProblem::NewerFormat);
    // The JSON reader would take the last of an item given twice; such a file was not written by
    // this program, and which value the owner meant is unknown.
    if (!collector.givenTwice.empty())
        return refusal(CarouselFileProblem::BadValue, collector.givenTwice);

    CarouselContent file;
    if (std::optional<CarouselFileRefusal> refused = readItems(items, file))
        return *refused;
    return file;
}

std::string carouselFileBytes(const CarouselContent& file)
{
    Json document;
    document["kind"] = fileKind;
    document["format"] = carouselFileFormat;
    document["shop"] = shopKindName(file.shop);
    for (const auto& [name, text] : textsOf(file))
        document[name] = *text;
    document["style"] = carouselStyleName(file.style);
    document["effect"] = file.effect ? Json(carouselEffectName(*file.effect)) : Json(nullptr);
    document["handle"] = file.handle;
    // Texts from the window are well-formed UTF-8; anything else would be written as U+FFFD.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
