#pragma once

// windows.h as the tests' helpers take it: without the min and max macros, which would break
// std::min and std::max, and without the parts of the API that none of them uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
