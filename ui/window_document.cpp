/*
 * Tracks the window's document state: the file in use, the content last saved, and the form's
 * current content. When no file is in use, the saved content is the start-up content. The title
 * shows the file name, with a trailing "*" while the content differs from the saved one. Changes
 * made through step are recorded in the history as before/after states. Undo and redo come back
 * through apply, which writes the content and restores the file and the saved content together.
 */
#include "ui/window_document.h"

#include "core/messages.h"
#include "ui/content_form.h"
#include "ui/qt_text.h"

#include <QFileInfo>
#include <QWidget>

WindowDocument::WindowDocument(QWidget* window, ContentForm& form, QString plainTitle)
    : QObject(window), window_(window), form_(form), plainTitle_(std::move(plainTitle)),
      history_(this, [this](const WindowState& state) { apply(state); })
{
    // startUp_ and the saved content both start from the form's first content, so a fresh window
    // is not modified.
    startUp_ = state_.saved = form_.read();
    connect(&form_, &ContentForm::changed, this, &WindowDocument::showTitle);
    showTitle();
}

void WindowDocument::startedWith(const CarouselContent& content)
{
    startUp_ = content;
    // While a file is in use, its saved content stays the reference. Only without a file does the
    // new start-up content become the saved one.
    if (state_.file.isEmpty())
        state_.saved = content;
    showTitle();
}

void WindowDocument::useFile(const QString& path, const CarouselContent& saved)
{
    // The absolute path is stored; the title shows only its file name.
    state_.file = QFileInfo(path).absoluteFilePath();
    state_.saved = saved;
    showTitle();
}

void WindowDocument::endFileInUse()
{
    state_.file.clear();
    // Once no file is in use, the start-up content becomes the reference for the modified mark
    // again.
    state_.saved = startUp_;
    showTitle();
}

bool WindowDocument::isModified() const { return form_.read() != state_.saved; }

WindowState WindowDocument::state() const { return {form_.read(), state_.file, state_.saved}; }

void WindowDocument::step(const QString& name, const std::function<void()>& change)
{
    WindowState before = state();
    change();
    WindowState after = state();
    // A change that leaves the content, the file and the saved content all equal records no
    // history step.
    if (after != before)
        history_.record(name, std::move(before), std::move(after));
}

void WindowDocument::apply(const WindowState& state)
{
    form_.write(state.content);
    state_.file = state.file;
    state_.saved = state.saved;
    showTitle();
}

void WindowDocument::showTitle()
{
    // A file's name is shown as it is: "[*]" in it is no placeholder of Qt's modified mark.
    const QString title = state_.file.isEmpty()
                              ? plainTitle_
                              : fromUtf8(messages::windowTitleWithFile) +
                                    QFileInfo(state_.file).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The title is recomputed on every change signal from the form, so the "*" follows each edit
    // and each undo.
    window_->setWindowTitle(isModified() ? title + QStringLiteral("*") : title);
}
