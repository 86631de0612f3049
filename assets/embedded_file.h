#pragma once

#include <span>
#include <string_view>

// A file the build carries inside the program, named by its path under the folder it came from.
struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};
