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

void UpdateCheckPart::fetchNewestVersion(std::function<void(const NewestVersion&)> then)
{
    PageRequest request;
    request.url = toGbk(announcementPage_);
    request.method = PageMethod::Post;
    running_.push_back(nullptr);
    const auto self = std::prev(running_.end());
    *self = jobs_.startPage(request, [this, self, then = std::move(then)](const PageAnswer& answer) {
        const auto done = std::move(then);
        running_.erase(self);
        warnOfFailedPage("no newest version", answer);
        done(newestVersion(answer.outcome == JobOutcome::Done ? answer.text : std::string()));
    });
}

void UpdateCheckPart::checkUpdateAtStart()
{
    fetchNewestVersion([this](const NewestVersion& version) {
        emit startUpPageRead();
        // A page that cannot be read, or names no version, claims nothing: start-up stays silent.
        if (version.isAnother())
            offerUpdate(version);
    });
}

void UpdateCheckPart::checkUpdateOnRequest()
{
    fetchNewestVersion([this](const NewestVersion& version) {
        if (version.isCurrent())
            desktop_.showMessage(fromGbk(latestVersionMessage()), fromUtf8(messages::latestVersionTitle));
        else if (version.isAnother())
            offerUpdate(version);
        else
            desktop_.showMessage(fromUtf8(messages::noVersionInformation), fromUtf8(messages::updateCheckTitle));
    });
}

void UpdateCheckPart::offerUpdate(const NewestVersion& version)
{
    if (desktop_.showMessage(fromGbk(newVersionQuestion(version)), QString(), Desktop::Buttons::OkCancel) ==
        Desktop::Answer::Ok)
        desktop_.openAddress(fromGbk(updatePageAddress(toGbk(announcementPage_))));
}
