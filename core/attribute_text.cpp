#include "core/attribute_text.h"

GbkText attributeText(const GbkText& text)
{
    // Byte by byte: a `"` is never the second byte of a GBK character, so no character is split,
    // and no `"` byte is left whatever the text holds.
    if (text.find('"') == GbkText::npos)
        return text;
    GbkText written;
    written.reserve(text.size() + 16);
    for (const char c : text) {
        if (c == '"')
            written += "&quot;";
        else
            written += c;
    }
    return written;
}
