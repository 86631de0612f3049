#pragma once

#include "core/gbk_text.h"

// An owner's text as it stands inside a double-quoted attribute of the generated code: each `"`
// written as `&quot;`, so that the text can never end the attribute; every other byte as it is.
GbkText attributeText(const GbkText& text);
