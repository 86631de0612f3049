#include "assets/licences/licences.h"

#include "assets/embedded_file.h"

std::span<const EmbeddedFile> licencesFiles(); // generated from the licences text

std::string_view licencesText() { return licencesFiles().front().bytes; }
