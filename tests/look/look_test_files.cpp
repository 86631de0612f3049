/*
 * Finds a file the tests carry by its name. "engine" and, on Windows, the throwing module are each
 * the first entry of their own list. Any other name is searched in the skins and then in the
 * fixtures, and the first match wins.
 */
#include "tests/look/look_test_files.h"

#include "assets/embedded_file.h"

std::span<const EmbeddedFile> lookTestSkins();
std::span<const EmbeddedFile> lookTestEngine();
std::span<const EmbeddedFile> lookTestFixtures();
#if defined(_WIN32)
std::span<const EmbeddedFile> lookTestThrowing();
#endif

std::string lookTestFile(std::string_view name)
{
    if (name == "engine")
        return std::string(lookTestEngine().front().bytes);
#if defined(_WIN32)
    if (name == "module_that_throws.dll")
        return std::string(lookTestThrowing().front().bytes);
#endif
    for (const auto& files : {lookTestSkins(), lookTestFixtures()})
        for (const EmbeddedFile& file : files)
            if (file.name == name)
                return std::string(file.bytes);
    return {};
}
