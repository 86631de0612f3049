#pragma once

#include <QObject>
#include <QString>

#include <list>
#include <memory>

class Job;
class Jobs;
class QLabel;
class QTimer;

// The usage counter: fetches the announcement page, shows its count of uses in the count label
// followed by "次", and keeps the timer refreshing it every 131.4 s. A run starts its fetch and
// returns; the label changes when the fetch ends, on the user-interface thread. Runs may
// overlap (the timer, a Generate command): the last to finish sets the label.
class UsageCounterPart final : public QObject {
public:
    static constexpr int refreshPeriodMs = 131400;

    UsageCounterPart(QLabel* countLabel, QTimer* refreshTimer, Jobs& jobs, QString announcementPage);
    ~UsageCounterPart() override;

    void runUsageCounter();

private:
    void show(const QString& label);
    // Setting the period it already has leaves a running timer's countdown alone.
    void keepRefreshing();

    QLabel* countLabel_;
    QTimer* refreshTimer_;
    Jobs& jobs_;
    QString announcementPage_;
    std::list<std::unique_ptr<Job>> running_;
};
