#include "edit_box.h"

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
