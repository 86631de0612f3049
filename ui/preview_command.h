#pragma once

#include "core/random_token.h"

#include <QObject>
#include <QString>

class Desktop;
class GenerateCommand;

// Shows the carousel moving before it is pasted: writes a page with the code Generate would
// write now (the same checks and refusals, no clipboard, no usage count) next to the cache files
// and hands it to the browser.
class PreviewCommand final : public QObject {
public:
    PreviewCommand(QObject* parent, GenerateCommand& generate, Desktop& desktop, QString pagePath,
                   TickSource ticks);

    // False when the page is not in the browser: a refusal, a page that could not be written, or a
    // browser that could not be asked (the page's path is said then).
    bool previewCarousel();

    const QString& pagePath() const { return pagePath_; }

private:
    GenerateCommand& generate_;
    Desktop& desktop_;
    QString pagePath_;
    RandomToken randomToken_;
};
