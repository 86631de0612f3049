#pragma once

#include <QString>

// Where the worker program `name` of a program kept in `programFolder` is: beside the program in
// a build folder, else in the private folder of the installed tree (PELMORA_WORKERS_FROM_BIN, as
// "../libexec/pelmora", seen from the program's folder). When neither holds it, the path beside
// the program, for the failure to name.
QString workerProgramPath(const QString& programFolder, const char* name);

// The worker program `name` of this process's own executable, found as above.
QString workerOfThisProgram(const char* name);
