#include "ui/update_check_part.h"

#include "core/messages.h"
#include "ui/desktop.h"
#include "jobs/jobs.h"
#include "ui/log_categories.h"
#include "ui/qt_text.h"
#include "web/announcement_page.h"

UpdateCheckPart::UpdateCheckPart(QObject* owner, Desktop& desktop, Jobs& jobs, QString announcementPage)
    : QObject(owner), desktop_(desktop), jobs_(jobs), announcementPage_(std::move(announcementPage))
{
}

UpdateCheckPart::~UpdateCheckPart() = default;

void UpdateCheckPart::checkUpdateAtStart() { check({.atStart = true}); }

void UpdateCheckPart::checkUpdateOnRequest() { check({.onRequest = true}); }

void UpdateCheckPart::check(Askers askers)
{
    // While an answer is shown, the owner is looking at it.
    if (answering_)
        return;
    // A check on its way takes the new asker in and answers once for all.
    if (fetch_) {
        askers_.atStart |= askers.atStart;
        askers_.onRequest |= askers.onRequest;
        return;
    }
    askers_ = askers;
    PageRequest request;
    request.url = toGbk(announcementPage_);
    request.method = PageMethod::Post;
    fetch_ = jobs_.startPage(request, [this](const PageAnswer& answer) {
        // The job, and this callback with it, ends here: what follows uses locals only.
        UpdateCheckPart& part = *this;
        warnOfFailedPage("no newest version", answer);
        const NewestVersion version = newestVersion(answer.outcome == JobOutcome::Done ? answer.text : std::string());
        part.fetch_.reset();
        part.answering_ = true;
        part.answerCheck(version);
        part.answering_ = false;
    });
}

void UpdateCheckPart::answerCheck(const NewestVersion& version)
{
    const Askers askers = askers_;
    if (askers.atStart)
        emit startUpPageRead();
    if (askers.onRequest) {
        // On request there is always an answer.
        if (version.isCurrent())
            desktop_.showMessage(fromGbk(latestVersionMessage()), fromUtf8(messages::latestVersionTitle));
        else if (version.isAnother())
            offerUpdate(version);
        else
            desktop_.showMessage(fromUtf8(messages::noVersionInformation), fromUtf8(messages::updateCheckTitle));
    } else if (version.isAnother()) {
        // A page that cannot be read, or names no version, claims nothing: start-up stays silent.
        offerUpdate(version);
    }
}

void UpdateCheckPart::offerUpdate(const NewestVersion& version)
{
    if (desktop_.showMessage(fromGbk(newVersionQuestion(version)), QString(), Desktop::Buttons::OkCancel) ==
        Desktop::Answer::Ok)
        desktop_.openAddress(fromGbk(updatePageAddress(toGbk(announcementPage_))));
}
