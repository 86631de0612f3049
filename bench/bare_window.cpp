// The yardstick of the start-up measurement: a bare Qt Widgets window of the main window's size,
// started and ended the same way.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(705, 664);
    window.show();
    if (qEnvironmentVariableIsSet("PELMORA_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
