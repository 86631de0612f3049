/*
 * Shows a QImage in a label and draws the loading cue. A ticket counter ties each finishLoading to
 * the startLoading that issued it; setPicture and startLoading both advance the counter, so an
 * older ticket fails isCurrent and its picture is dropped.
 */
#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

PictureBox::PictureBox(Fit fit, QWidget* parent) : QLabel(parent)
{
    // Stretch scales the pixmap to the label; OwnSize shows it unscaled from the top-left.
    setScaledContents(fit == Fit::Stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    cueTimer_.setInterval(300);
    connect(&cueTimer_, &QTimer::timeout, this, [this] {
        // Moves the darker dot through 0, 1, 2, 0 every 300 ms while loading.
        cueStep_ = (cueStep_ + 1) % 3;
        update();
    });
}

void PictureBox::setPicture(const QImage& picture)
{
    ++ticket_;
    display(picture);
}

PictureBox::Ticket PictureBox::startLoading()
{
    setLoading(true);
    return ++ticket_;
}

void PictureBox::finishLoading(Ticket ticket, const QImage& picture)
{
    if (isCurrent(ticket))
        display(picture);
}

void PictureBox::display(const QImage& picture)
{
    setLoading(false);
    picture_ = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(picture));
}

void PictureBox::setLoading(bool loading)
{
    // With no change, the timer keeps running and the step is not reset.
    if (loading == loading_)
        return;
    loading_ = loading;
    cueStep_ = 0;
    if (loading)
        cueTimer_.start();
    else
        cueTimer_.stop();
    update();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!loading_)
        return;
    // Three small dots in the middle, one of them darker in turn, over a light veil.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(255, 255, 255, 90));
    // A 120x40 box gives a dot of 40/6 = 6, a row width of 3*6 + 2*6 = 30, left 45 and top 17; a
    // 300x300 box clamps 50 to 7.
    const int dot = std::clamp(std::min(width(), height()) / 6, 2, 7);
    const int gap = dot;
    const int left = (width() - 3 * dot - 2 * gap) / 2;
    const int top = (height() - dot) / 2;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(i == cueStep_ ? QColor(90, 90, 90, 200) : QColor(150, 150, 150, 140));
        painter.drawEllipse(QRect(left + i * (dot + gap), top, dot, dot));
    }
}
