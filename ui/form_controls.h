#pragma once

#include <QLabel>
#include <QString>

// How the forms place their controls: each gets its object name and its place and size in the
// window, by hand.
template <typename Control>
Control* place(Control* control, const char* objectName, int x, int y, int width, int height)
{
    control->setObjectName(QString::fromUtf8(objectName));
    control->setGeometry(x, y, width, height);
    return control;
}

// A caption, its text on the left and centred from top to bottom. Its text is plain text
// whatever it holds; a link sets rich text itself.
inline QLabel* caption(QWidget* parent, const char* objectName, const QString& text, int x, int y, int width, int height)
{
    auto* control = place(new QLabel(parent), objectName, x, y, width, height);
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return control;
}
