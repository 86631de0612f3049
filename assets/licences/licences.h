#pragma once

#include <string_view>

// The licences of the programs and of every library they carry, each with its version, then the
// full texts of the common licences named: UTF-8 plain text, valid for the program's life.
std::string_view licencesText();
