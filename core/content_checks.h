#pragma once

#include "core/address_rules.h"
#include "core/carousel_content.h"

#include <string>
#include <vector>

// What the address checks of the window would say about a whole content before it is put into
// the window (a carousel file opened, the last content brought back): every address they would
// refuse or warn about, at once, so that the owner decides once instead of a box per field and
// no field is emptied behind the owner's back.
struct ContentProblem {
    std::string field; // as the window labels it: "图片3地址", "链接2地址", "左箭头地址" (UTF-8)
    std::string value; // the text the content holds
    std::string why;   // UTF-8
    bool refused;      // the field would refuse it; otherwise it would only be warned about

    bool operator==(const ContentProblem&) const = default;
};

// Image and arrow addresses the fields refuse under `https`, then link addresses they warn
// about, each in the window's order.
std::vector<ContentProblem> addressProblems(const CarouselContent& content, HttpsAddresses https);

// The fields of the content whose text holds a control character (a tab, a line break, a NUL),
// which no field should and no carousel file may hold; by the names the window gives them.
std::vector<std::string> fieldsWithControlCharacters(const CarouselContent& content);
