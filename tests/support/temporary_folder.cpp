/*
 * Creates a new, uniquely named folder under the temporary directory. Windows tries random names,
 * and POSIX uses mkdtemp. The destructor deletes the whole tree.
 */
#include "tests/support/temporary_folder.h"

#include <stdlib.h>

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

TemporaryFolder::TemporaryFolder(std::string_view prefix)
{
#ifdef _WIN32
    // No mkdtemp: a random name, made only where nothing is yet.
    std::random_device random;
    // create_directory returns false for a name that already exists, so a taken name is never
    // reused. After 100 failed names the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder for " + std::string(prefix));
#else
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp rewrites the six X characters in place, so the pattern string then holds the created
    // path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder: " + pattern);
    path_ = pattern;
#endif
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Errors are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}
