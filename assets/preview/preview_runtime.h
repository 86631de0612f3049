#pragma once

#include "core/preview_page.h"

// The runtime and pictures the program carries for its preview page; the views stay valid for
// the program's life.
const PreviewRuntime& previewRuntime();
