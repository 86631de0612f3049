#pragma once

#include <QObject>
#include <QString>

#include <list>
#include <memory>

class Desktop;
class Job;
class Jobs;
struct NewestVersion;

// The update check: reads the newest version from the announcement page and, when it names
// another version than this one, asks whether to open the page. At start-up it also runs the
// usage counter (through startUpPageRead) and says nothing otherwise; on request it always
// answers. Nothing waits for the fetch: the answer comes when it ends, and the window responds
// meanwhile.
class UpdateCheckPart final : public QObject {
    Q_OBJECT

public:
    UpdateCheckPart(QObject* owner, Desktop& desktop, Jobs& jobs, QString announcementPage);
    ~UpdateCheckPart() override;

    void checkUpdateAtStart();
    void checkUpdateOnRequest();

signals:
    // The start-up check has its answer; the usage counter runs before any question is asked.
    void startUpPageRead();

private:
    // Fetches the page with a POST and hands over the newest version it names.
    void fetchNewestVersion(std::function<void(const NewestVersion&)> then);
    void offerUpdate(const NewestVersion& version);

    Desktop& desktop_;
    Jobs& jobs_;
    QString announcementPage_;
    std::list<std::unique_ptr<Job>> running_;
};
