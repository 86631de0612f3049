#pragma once

#include "core/carousel_generators.h"
#include "core/carousel_request.h"
#include "core/gbk_text.h"

#include <string>
#include <string_view>
#include <vector>

// A picture the program carries in place of the one at `address` on the maker's host.
struct PreviewPicture {
    std::string_view address;
    std::string_view mediaType; // "image/png", "image/jpeg"
    std::string_view bytes;
};

// What the preview page runs and shows besides the code: the widget library's scripts in load
// order, the stylesheets, our initialiser and the maker's pictures.
struct PreviewRuntime {
    std::vector<std::string_view> scripts;
    std::vector<std::string_view> stylesheets;
    std::string_view initialiser;
    std::vector<PreviewPicture> pictures;
};

// The preview page, UTF-8, a file that works alone: a neutral shop page whose column (the width
// of the request's shop kind) receives `code` unchanged when the page starts. Only the
// pictures of the maker's host that the code names are carried, inlined; every other address
// in the code is left to the browser. Only the runtime's scripts run, each marked with
// `scriptNonce`: base64 of at least 128 random bits, fresh for every page. `options` are those
// the code was written with; the page's top bar tells how its arrows come up.
std::string previewPage(const CarouselRequest& request, const LayoutValues& layout, const GbkText& code,
                        const PreviewRuntime& runtime, std::string_view scriptNonce, CodeOptions options = {});

// The text as a JSON string, safe inside a <script> element: "<", ">" and "&" are escaped too.
std::string jsonString(std::string_view utf8);

std::string base64(std::string_view bytes);
