#pragma once

#include <QImage>
#include <QLabel>
#include <QTimer>

// A picture box: shows a picture, either stretched to fill the box or at its own size; an empty
// picture shows nothing, and `picture` gives back the picture last set.
//
// A picture that has to be fetched first is loaded in two halves: `startLoading` hands out a
// ticket and shows a quiet loading cue over the box, `finishLoading` with that ticket shows the
// result. A later start or a direct `setPicture` takes the box over, so a result that arrives
// after it is dropped: the box always ends with the picture of the last step that wrote it.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    enum class Fit { Stretch, OwnSize };

    PictureBox(Fit fit, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // The size pictures are fetched at for this box: its own, unless it hands its picture on to
    // a larger box.
    QSize fetchSize() const { return fetchSize_.isValid() ? fetchSize_ : size(); }
    void setFetchSize(QSize size) { fetchSize_ = size; }

    using Ticket = quint64;
    Ticket startLoading();
    // False when the box was taken over since the ticket was handed out.
    bool isCurrent(Ticket ticket) const { return ticket == ticket_; }
    void finishLoading(Ticket ticket, const QImage& picture);
    bool isLoading() const { return loading_; }

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // A click on a picture box inside another is its own, not the outer box's.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const QImage& picture);
    void setLoading(bool loading);

    QImage picture_;
    QSize fetchSize_;
    Ticket ticket_ = 0;
    bool loading_ = false;
    int cueStep_ = 0;
    QTimer cueTimer_;
};
