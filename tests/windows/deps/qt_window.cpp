// Shows a window as the program's are made (a Chinese label, an edit box, the stored pictures in
// the formats the window uses), waits until the platform has shown it, types into the edit box
// and quits. Exit status 0 only when all of that worked.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int failures = 0;
    auto fail = [&failures](const QString& what) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
        ++failures;
    };

    QWidget window;
    window.setWindowTitle(QStringLiteral("淘宝全屏轮播"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("亲，海报高度不是数字")));
    auto* edit = new QLineEdit;
    layout->addWidget(edit);

    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"about-logo.png", {100, 100}}, {"default-2.gif", {710, 187}}, {"default-3.jpg", {710, 185}}};
    for (const auto& picture : pictures) {
        const QImage image(QStringLiteral(":/pictures/") + QLatin1String(picture.name));
        if (image.size() != picture.size) {
            fail(QStringLiteral("%1 decoded as %2x%3").arg(picture.name).arg(image.width()).arg(image.height()));
            continue;
        }
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(image));
        layout->addWidget(label);
    }

    window.show();
    // A window that never appears ends the program rather than the wait.
    QTimer::singleShot(60000, &app, [] { std::_Exit(3); });
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        fail(QStringLiteral("the window was not shown"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("banner 1"));
    if (edit->text() != QStringLiteral("banner 1"))
        fail(QStringLiteral("the edit box holds \"%1\"").arg(edit->text()));

    std::printf("window shown on %s, %dx%d, %d failures\n", qPrintable(QGuiApplication::platformName()),
                window.width(), window.height(), failures);
    QTimer::singleShot(0, &app, &QApplication::quit);
    app.exec();
    return failures == 0 ? 0 : 1;
}
