#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPixmap>

PictureBox::PictureBox(Fit fit, QWidget* parent) : QLabel(parent)
{
    setScaledContents(fit == Fit::Stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
}

void PictureBox::setPicture(const QByteArray& bytes)
{
    bytes_ = bytes;
    QPixmap pixmap;
    if (bytes.isEmpty() || !pixmap.loadFromData(bytes))
        clear();
    else
        setPixmap(pixmap);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
