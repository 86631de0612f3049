/*
 * Stands in for the desktop without showing anything: each call appends what it was asked to a
 * public record and returns an answer the test queued beforehand. An empty title is recorded as
 * defaultMessageTitle(). Queued choices and file names are used front first; once a queue runs
 * dry, a question gets 0 (its first button) and a file dialog gets an empty name.
 */
#include "tests/ui/recording_desktop.h"

Desktop::Answer RecordingDesktop::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    messages.push_back({text, title.isEmpty() ? defaultMessageTitle() : title, buttons});
    // With only OK there is nothing else to answer, so nextAnswer decides only boxes that also
    // offer Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : nextAnswer;
}

int RecordingDesktop::askChoice(const QString& text, const QString& title, const QStringList& buttons)
{
    choices.push_back({text, title.isEmpty() ? defaultMessageTitle() : title, buttons});
    if (nextChoices.empty())
        return 0;
    const int answer = nextChoices.front();
    nextChoices.erase(nextChoices.begin());
    return answer;
}

bool RecordingDesktop::openFolder(const QString& path)
{
    openedFolders.append(path);
    return !fileManagerFails;
}

bool RecordingDesktop::setClipboardText(const QString& text)
{
    // Counted before the failure check, so a failed write still counts.
    ++clipboardWrites;
    if (clipboardFails)
        return false;
    clipboard = text;
    return true;
}

bool RecordingDesktop::openAddress(const QString& address)
{
    openedAddresses.append(address);
    return !browserFails;
}

QString RecordingDesktop::chooseFileToOpen(const QString& title, const QString& place, const QString& filter)
{
    return answerFileQuestion({false, title, place, filter});
}

QString RecordingDesktop::chooseFileToSave(const QString& title, const QString& place, const QString& filter)
{
    return answerFileQuestion({true, title, place, filter});
}

QString RecordingDesktop::answerFileQuestion(FileQuestion question)
{
    fileQuestions.push_back(std::move(question));
    return nextFileNames.isEmpty() ? QString() : nextFileNames.takeFirst();
}
