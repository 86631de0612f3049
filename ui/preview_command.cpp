#include "ui/preview_command.h"

#include "assets/preview/preview_runtime.h"
#include "core/carousel_generators.h"
#include "core/messages.h"
#include "core/preview_page.h"
#include "ui/desktop.h"
#include "ui/generate_command.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"

#include <QDir>
#include <QRandomGenerator>
#include <QUrl>

#include <array>

namespace {

// A nonce for the page's scripts: 128 bits from the system's random source, as base64.
std::string freshScriptNonce()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    return base64(std::string_view(reinterpret_cast<const char*>(words.data()), sizeof words));
}

} // namespace

PreviewCommand::PreviewCommand(QObject* parent, GenerateCommand& generate, Desktop& desktop, QString pagePath,
                               TickSource ticks)
    : QObject(parent), generate_(generate), desktop_(desktop), pagePath_(std::move(pagePath)),
      randomToken_(std::move(ticks))
{
}

bool PreviewCommand::previewCarousel()
{
    const std::optional<CarouselRequest> accepted = generate_.acceptedRequest();
    if (!accepted)
        return false;
    const CarouselRequest& request = *accepted;
    // Derived the way Generate derives them, on a copy: with no effect box checked the code keeps
    // the effect of the last Generate, and a preview leaves that record as it was.
    LayoutValues layout = generate_.layoutValues();
    const GbkText code = generate_.carouselCode(request, layout, randomToken_);
    const std::string page =
        previewPage(request, layout, code, previewRuntime(), freshScriptNonce(), generate_.codeOptions());

    if (const std::optional<QString> failure = writeWholeFile(pagePath_, page)) {
        desktop_.showMessage(fromUtf8(messages::previewNotWritten) + QDir::toNativeSeparators(pagePath_) +
                                 QStringLiteral("\n") + *failure,
                             fromUtf8(messages::previewTitle));
        return false;
    }
    if (!desktop_.openAddress(QUrl::fromLocalFile(pagePath_).toString(QUrl::FullyEncoded))) {
        // The page is there all the same, for the owner to open by hand.
        desktop_.showMessage(fromUtf8(messages::browserNotOpened) + QDir::toNativeSeparators(pagePath_),
                             fromUtf8(messages::previewTitle));
        return false;
    }
    return true;
}
