#pragma once

#include <string>
#include <string_view>

// "call: the system's reason for error", the reason in the system's language as UTF-8, without
// the line end and blanks the system puts after it; "call: error N" when the system has no text
// for the number.
std::string windowsFailure(std::string_view call, unsigned long error);
