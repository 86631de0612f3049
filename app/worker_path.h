#pragma once

#include <QString>

// The worker program beside this program's own executable.
QString workerPath();
