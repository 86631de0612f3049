#pragma once

#include <QString>

// A program beside this program's own executable.
QString besideThisProgram(const char* name);
