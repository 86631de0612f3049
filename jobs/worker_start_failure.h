#pragma once

#include <string>

// Why a worker program could not be started.
struct WorkerStartFailure {
    std::string program; // the path it was asked for
    // The file is at fault: not an absolute path, missing, or no program this system runs.
    // Otherwise the system refused: no anonymous memory file, no pipe, no new process.
    bool programUnusable = false;
    std::string reason; // the system's word for it, for the log ("memfd_create: Function not implemented")
};
