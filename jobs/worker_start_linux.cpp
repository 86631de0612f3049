#include "jobs/worker_start.h"

void prepareWorkerProcess() {}
