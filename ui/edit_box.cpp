#include "ui/edit_box.h"

#include <QMouseEvent>

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    // Typing, pasting, cutting and undo all arrive here; programmatic setText does not.
    connect(this, &QLineEdit::textEdited, this, [this] { emit changed(); });
}

void EditBox::write(const QString& text)
{
    setText(text);
    home(false); // a long address shows from its start, like one typed from the beginning
    emit changed();
}

void EditBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    QLineEdit::mouseReleaseEvent(event);
    if (left)
        emit leftButtonReleased();
}
