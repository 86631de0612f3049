#pragma once

#include <cstddef>
#include <string>

// A response body as libcurl hands it over, kept up to a cap.
struct CappedBody {
    std::string bytes;
    std::size_t cap = 0;
    bool overCap = false; // a piece arrived that did not fit: the transfer was ended
};

// libcurl's write callback for a CappedBody. Taking fewer bytes than offered ends the transfer
// with a write error, which is how a body past the cap fails. The buffer grows in powers of
// two: with a cap that is one (the picture cap) its last step lands on the cap instead of
// doubling past it.
std::size_t appendToCappedBody(char* data, std::size_t size, std::size_t count, void* body);
