#pragma once

#include "jobs/worker_start_failure.h"

#include <QObject>

class Desktop;

// Tells the owner, once, that a worker program could not be started: the previews, the poster
// size and the count of uses stay empty without it, and the box names the file that could not
// be run or says that the system refused. Every later failure of the kind stays in the log.
class WorkerStartNotice final : public QObject {
public:
    WorkerStartNotice(QObject* owner, Desktop& desktop);

    void workerCannotStart(const WorkerStartFailure& failure);

private:
    Desktop& desktop_;
    bool told_ = false;
};
