#pragma once

#include <QString>

#include <filesystem>

// A path of the window's as the file system names it, for the plain C++ file code (files/):
// on Linux the bytes QFile would open (QFile::encodeName); on Windows the UTF-16 path itself,
// never the ANSI code page, which lacks most characters a folder or file name may hold.
std::filesystem::path fileSystemPath(const QString& path);
