#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A path typed as UTF-8, whatever the system's own encoding of file names is.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string utf8Of(const std::filesystem::path& path);

// Writes every picture of the maker's site the program carries into `folder`, each under its
// host and the path of its address (`folder`/www.<site>/images/handle-1.png), ready to upload.
// `folder` is made when missing; the folders below it are the export's own, and a link among
// them is refused rather than followed. The files written, relative to `folder`; the reason
// when one could not be written.
struct ExportResult {
    std::vector<std::string> written;
    std::optional<std::string> failure;
};
ExportResult exportSitePictures(const std::filesystem::path& folder);
