#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Desktop;
class Job;
class Jobs;
struct NewestVersion;

// The update check: reads the newest version from the announcement page and, when it names
// another version than this one, asks whether to open the page. At start-up it also runs the
// usage counter (through startUpPageRead) and says nothing otherwise; on request it always
// answers. Nothing waits for the fetch: the answer comes when it ends, and the window responds
// meanwhile. One check runs at a time: a check asked for while the page is on its way joins
// that fetch and is answered with it, once (a 检测更新 during the start-up check gets the answer
// of a check on request, and the start-up question is not asked besides); a check asked for
// while an answer is shown starts nothing.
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
    // Who is waiting for the check under way.
    struct Askers {
        bool atStart = false;
        bool onRequest = false;
    };

    // Fetches the page with a POST, unless a check is under way already, which `askers` join.
    void check(Askers askers);
    void answerCheck(const NewestVersion& version);
    void offerUpdate(const NewestVersion& version);

    Desktop& desktop_;
    Jobs& jobs_;
    QString announcementPage_;
    std::unique_ptr<Job> fetch_; // the page on its way
    Askers askers_;
    bool answering_ = false;
};
