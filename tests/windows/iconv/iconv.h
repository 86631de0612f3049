#pragma once

#include <cstddef>

// The part of iconv the GBK tests use, for Windows, where the C library has none: "GBK" and
// "UTF-8" in either direction, through the system's code page 936 less its private use
// mappings (GBK as glibc has it). A call converts all of its input or, with EILSEQ, nothing.
using iconv_t = struct PelmoraIconv*;

iconv_t iconv_open(const char* to, const char* from);
std::size_t iconv(iconv_t handle, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft);
int iconv_close(iconv_t handle);
