#pragma once

#include <optional>
#include <string>

// A nonce for the scripts of one preview page: 128 bits from the system's random source, as
// base64. Nothing when the system gives no random numbers.
std::optional<std::string> freshScriptNonce();
