#include "assets/preview/preview_runtime.h"

#include "assets/embedded_file.h"
#include "core/fixed_addresses.h"

#include <deque>
#include <string>

std::span<const EmbeddedFile> previewFiles(); // generated from the embedded files

namespace {

constexpr std::string_view kissyFolder = "kissy/build/";
constexpr std::string_view siteFolder = "site/";

std::string_view mediaTypeOf(std::string_view name)
{
    if (name.ends_with(".png"))
        return "image/png";
    if (name.ends_with(".gif"))
        return "image/gif";
    return "image/jpeg";
}

PreviewRuntime collect()
{
    // Owns the picture addresses the runtime's views point into; a deque keeps them in place.
    static std::deque<std::string> addresses;
    PreviewRuntime runtime;
    for (const EmbeddedFile& file : previewFiles()) {
        if (file.name == "preview/initialiser.js") {
            runtime.initialiser = file.bytes;
        } else if (file.name == "preview/shop.css") {
            runtime.stylesheets.push_back(file.bytes);
        } else if (file.name.starts_with(kissyFolder)) {
            if (file.name.ends_with(".css"))
                runtime.stylesheets.insert(runtime.stylesheets.begin(), file.bytes); // ours override it
            else if (file.name == "kissy/build/seed-min.js")
                runtime.scripts.insert(runtime.scripts.begin(), file.bytes); // the loader comes first
            else
                runtime.scripts.push_back(file.bytes);
        } else if (file.name.starts_with(siteFolder)) {
            // Kept under the host's first label and the path of the address.
            const std::string& address = addresses.emplace_back(makerSiteAddress(file.name.substr(siteFolder.size())));
            runtime.pictures.push_back({address, mediaTypeOf(file.name), file.bytes});
        }
    }
    return runtime;
}

} // namespace

const PreviewRuntime& previewRuntime()
{
    static const PreviewRuntime runtime = collect();
    return runtime;
}
