#include "cli/file_output.h"

#include "assets/preview/preview_runtime.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

std::filesystem::path pathFromUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, const std::string& content)
{
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return std::strerror(errno);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        file.close();
        if (!file) {
            const std::string reason = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return reason;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error.message();
    }
    return std::nullopt;
}

ExportResult exportSitePictures(const std::filesystem::path& folder)
{
    constexpr std::string_view scheme = "http://";
    ExportResult result;
    for (const PreviewPicture& picture : previewRuntime().pictures) {
        const std::string relative(picture.address.substr(scheme.size()));
        const std::filesystem::path target = folder / pathFromUtf8(relative);
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) {
            result.failure = utf8Of(target.parent_path()) + ": " + error.message();
            return result;
        }
        if (std::optional<std::string> failure = writeWholeFile(target, std::string(picture.bytes))) {
            result.failure = utf8Of(target) + ": " + *failure;
            return result;
        }
        result.written.push_back(relative);
    }
    return result;
}
