#pragma once

#include <QString>

// Where the worker program `name` is for the program whose own executable is `programPath`:
// beside it in a build folder, else in the private folder of the installed tree seen from it
// (PELMORA_WORKERS_FROM_BIN, as "../libexec/pelmora"). When the program's own path is unknown
// (empty, or not absolute), only in the installed folder of the build's install prefix
// (PELMORA_INSTALLED_WORKERS, as "/usr/libexec/pelmora"): never by a bare name, which would run
// a program of the current folder or the PATH. Always an absolute path; when no folder holds
// the worker, the first place it was looked for, for the failure to name.
// On Windows the worker is `name` with ".exe" beside the program; when the program's own path
// is unknown, nothing (an empty path, which no worker start accepts).
QString workerProgramPath(const QString& programPath, const char* name);

// This process's own executable; empty when the system does not say (no /proc). On Windows
// from GetModuleFileNameW, a long path included.
QString thisProgramPath();

// The worker program `name` of this process's own executable, found as above.
QString workerOfThisProgram(const char* name);
