#pragma once

#include "core/random_token.h"

#include <QObject>
#include <QString>

class Desktop;
class GenerateCommand;

// Keeps the code in a file: the code Generate would write now (the same checks and refusals, no
// clipboard, no usage count) written as UTF-8 into an `.html` file the owner chooses, whole or
// not at all.
class ExportCommand final : public QObject {
public:
    ExportCommand(QObject* parent, GenerateCommand& generate, Desktop& desktop, TickSource ticks);

    // False when nothing was written: a refusal, a cancelled dialog or a failed write (said).
    bool exportCode();

private:
    GenerateCommand& generate_;
    Desktop& desktop_;
    RandomToken randomToken_;
    QString folder_; // where the last code went
};
