#include "app/program.h"

#include <QTimer>

int main(int argc, char** argv)
{
    Program program(argc, argv);
    // For start-up measurements: leave as soon as the window is on screen.
    if (qEnvironmentVariableIsSet("PELMORA_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &program.application(), &QCoreApplication::quit);
    return program.application().exec();
}
