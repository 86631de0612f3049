#include "ui/usage_counter_part.h"

#include "jobs/jobs.h"
#include "ui/log_categories.h"
#include "ui/qt_text.h"
#include "web/announcement_page.h"

#include <QLabel>
#include <QTimer>

UsageCounterPart::UsageCounterPart(QLabel* countLabel, QTimer* refreshTimer, Jobs& jobs, QString announcementPage)
    : QObject(countLabel), countLabel_(countLabel), refreshTimer_(refreshTimer), jobs_(jobs),
      announcementPage_(std::move(announcementPage))
{
    // The count comes from the network: whatever it holds is shown as text.
    countLabel_->setTextFormat(Qt::PlainText);
    // Each tick starts one run and returns at once; a run of an earlier tick may still be on.
    connect(refreshTimer_, &QTimer::timeout, this, [this] { runUsageCounter(); });
}

UsageCounterPart::~UsageCounterPart() = default;

void UsageCounterPart::runUsageCounter()
{
    PageRequest request;
    request.url = toGbk(announcementPage_);
    request.method = PageMethod::Get;
    running_.push_back(nullptr);
    const auto self = std::prev(running_.end());
    *self = jobs_.startPage(request, [this, self](const PageAnswer& answer) {
        running_.erase(self);
        warnOfFailedPage("no count of uses", answer);
        // A page that cannot be read counts as empty: the label shows "次" alone.
        const std::string page = answer.outcome == JobOutcome::Done ? answer.text : std::string();
        show(fromGbk(usageCountLabel(page)));
        keepRefreshing();
    });
}

void UsageCounterPart::show(const QString& label) { countLabel_->setText(label); }

void UsageCounterPart::keepRefreshing()
{
    if (refreshTimer_->isActive() && refreshTimer_->interval() == refreshPeriodMs)
        return;
    refreshTimer_->start(refreshPeriodMs);
}
