#include "ui/kept_content.h"

#include "core/carousel_file.h"
#include "core/content_checks.h"
#include "core/messages.h"
#include "files/small_file.h"
#include "ui/carousel_files.h"
#include "ui/content_form.h"
#include "ui/desktop.h"
#include "ui/file_system_path.h"
#include "ui/log_categories.h"
#include "ui/owner_settings.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"
#include "ui/window_addresses.h"
#include "ui/window_defaults.h"
#include "ui/window_document.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

KeptContent::KeptContent(QWidget* window, ContentForm& form, WindowDocument& document, const OwnerSettings& settings,
                         Desktop& desktop, const WindowAddresses& addresses, QString path)
    : QObject(window), window_(window), form_(form), document_(document), settings_(settings), desktop_(desktop),
      addresses_(addresses), path_(std::move(path))
{
    window->installEventFilter(this);
    soon_.setSingleShot(true);
    soon_.setInterval(keepAfterMs);
    connect(&soon_, &QTimer::timeout, this, &KeptContent::keep);
    connect(&form_, &ContentForm::changed, &soon_, qOverload<>(&QTimer::start));
}

QString KeptContent::previousPath() const
{
    QFileInfo file(path_);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".previous.") + file.suffix());
}

bool KeptContent::isOwners(const CarouselContent& content) const
{
    // What Reset or Clear alone made is not the owner's work, and no tab or line break can be
    // saved in a carousel file.
    return content != resetContent(content, addresses_) && content != clearedContent(content) &&
           fieldsWithControlCharacters(content).empty();
}

void KeptContent::keep()
{
    soon_.stop();
    const CarouselContent content = form_.read();
    if (!isOwners(content))
        return;
    if (!kept_ && !rotated_) {
        QString problem;
        kept_ = read(problem); // moves an unreadable file aside, so it is never written over
        if (!problem.isEmpty())
            say(problem);
    }
    if (kept_ == content || blocked_)
        return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Once a run, the content of the run before goes to the previous file.
    if (!rotated_ && kept_) {
        const std::string before = carouselFileBytes(*kept_);
        writeWholeFile(previousPath(), QByteArrayView(before.data(), static_cast<qsizetype>(before.size())));
    }
    rotated_ = true;
    const std::string bytes = carouselFileBytes(content);
    if (writeWholeFile(path_, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        return; // a copy kept for safety: one that cannot be written leaves the owner's work alone (and is logged)
    kept_ = content;
}

std::optional<CarouselContent> KeptContent::read(QString& problem)
{
    const SmallFileRead file = readSmallFile(fileSystemPath(path_), carouselFileCapacity);
    if (file.failure) {
        if (file.failure->problem != FileProblem::Missing)
            problem = fileReasonToShow("not read", path_, *file.failure);
        return std::nullopt;
    }
    std::variant<CarouselContent, CarouselFileRefusal> content = readCarouselFile(file.bytes);
    if (auto* read = std::get_if<CarouselContent>(&content))
        return std::move(*read);
    // A file this program cannot read (cut short, or of a newer program) may still be the owner's
    // work: it goes aside under a name of its own, never to be written over.
    const QString aside = path_ + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(path_, aside))
        problem = fromUtf8(messages::keptContentMovedAside) + QDir::toNativeSeparators(aside);
    else
        qCWarning(filesLog).noquote() << "the unreadable kept content" << path_ << "could not be moved aside";
    // Never written over, also when it could not be moved.
    blocked_ = QFile::exists(path_);
    return std::nullopt;
}

void KeptContent::bringBack(const CarouselContent& content, QString& problem)
{
    // The owner's own content comes back as it was; what the checks would say is said once.
    const std::vector<ContentProblem> problems =
        addressProblems(content, settings_.choices().acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused);
    if (!problems.empty())
        problem = fromUtf8(messages::keptContentWarnings) + QStringLiteral("\n\n") + problemLines(problems);
    document_.step(fromUtf8(messages::keptContentStep), [&] { form_.write(content); });
}

void KeptContent::restoreAtStartUp()
{
    if (!settings_.choices().restoreLast)
        return;
    QString problem;
    kept_ = read(problem);
    if (kept_)
        bringBack(*kept_, problem);
    if (!problem.isEmpty())
        say(problem);
}

bool KeptContent::restore()
{
    QString problem;
    const std::optional<CarouselContent> content = read(problem);
    if (content) {
        kept_ = content;
        bringBack(*content, problem);
    } else if (problem.isEmpty()) {
        problem = fromUtf8(messages::noKeptContent);
    }
    if (!problem.isEmpty())
        say(problem);
    return content.has_value();
}

void KeptContent::say(const QString& text)
{
    // Nothing is asked or told before the window is on the screen.
    if (shown_) {
        desktop_.showMessage(text, fromUtf8(messages::keptContentTitle));
        return;
    }
    toSayWhenShown_ += (toSayWhenShown_.isEmpty() ? QString() : QStringLiteral("\n\n")) + text;
}

bool KeptContent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close)
        keep();
    if (watched == window_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        if (!toSayWhenShown_.isEmpty()) {
            // Once the window is drawn: the box belongs to it on the screen.
            QTimer::singleShot(0, this, [this] {
                const QString text = std::exchange(toSayWhenShown_, QString());
                desktop_.showMessage(text, fromUtf8(messages::keptContentTitle));
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
