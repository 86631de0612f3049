/*
 * Converts between UTF-8 strings and filesystem paths, and writes each picture that
 * previewRuntime() holds into a folder, naming each file by its address without the leading seven
 * bytes. The export stops at the first write that fails and reports the full path with its reason,
 * so the written list holds only the files finished before it.
 */
#include "cli/file_output.h"

#include "assets/preview/preview_runtime.h"
#include "files/whole_file.h"

#include <system_error>

std::filesystem::path pathFromUtf8(const std::string& utf8)
{
    // Building the path from a char8_t string makes its bytes read as UTF-8 rather than in the
    // system's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

ExportResult exportSitePictures(const std::filesystem::path& folder)
{
    constexpr std::string_view scheme = "http://";
    ExportResult result;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.failure = utf8Of(folder) + ": " + error.message();
        return result;
    }
    for (const PreviewPicture& picture : previewRuntime().pictures) {
        const std::string relative(picture.address.substr(scheme.size()));
        if (std::optional<FileFailure> failure = writeWholeFileWithin(folder, pathFromUtf8(relative), picture.bytes)) {
            result.failure = utf8Of(folder / pathFromUtf8(relative)) + ": " + failure->reason;
            return result;
        }
        result.written.push_back(relative);
    }
    return result;
}
