#pragma once

#include <QByteArray>
#include <QLabel>

// A picture box: holds the bytes of an encoded image and shows it, either stretched to fill
// the box or at its own size. Empty or undecodable bytes show nothing; `picture` gives back
// exactly the bytes last set.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    enum class Fit { Stretch, OwnSize };

    PictureBox(Fit fit, QWidget* parent = nullptr);

    void setPicture(const QByteArray& bytes);
    const QByteArray& picture() const { return bytes_; }

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // A click on a picture box inside another is its own, not the outer box's.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QByteArray bytes_;
};
