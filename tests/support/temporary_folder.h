#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when it goes.
class TemporaryFolder final {
public:
    explicit TemporaryFolder(std::string_view prefix = "pelmora-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
