#include "ui/edit_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    // Typing, pasting, cutting, undo and redo all arrive here; programmatic setText does not.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!writing_)
            userEdited();
    });
}

void EditBox::replace(const QString& text)
{
    // setText starts the history anew.
    lastWriteJoinsEdit_ = false;
    historyHeld_ = 0;
    setText(text);
    home(false);
    raiseChanged();
}

void EditBox::write(const QString& text)
{
    // Replacing the whole text through the edit commands keeps it undoable; setText would
    // clear the history.
    const bool joinsEdit = handlingUserEdit_;
    // An unchanged text leaves the history alone: Ctrl+Z should not spend a step on it, nor take
    // it for a joined write.
    const bool step = text != this->text();
    if (step) {
        historyHeld_ += this->text().size() + text.size();
        writing_ = true;
        selectAll();
        insert(text);
        writing_ = false;
        // Past its bound the history starts anew from the text shown: a field written again and
        // again with long texts (a file of 32767-character addresses opened many times) never
        // holds them all.
        if (historyHeld_ > historyBytes && !joinsEdit) {
            historyHeld_ = 0;
            lastWriteJoinsEdit_ = false;
            const int cursor = cursorPosition();
            setText(text);
            setCursorPosition(cursor);
        }
    }
    if (!joinsEdit)
        lastWriteJoinsEdit_ = false; // a step of its own
    else if (step)
        lastWriteJoinsEdit_ = true;
    home(false); // a long address shows from its start, like one typed from the beginning
    raiseChanged();
}

void EditBox::userEdited()
{
    lastWriteJoinsEdit_ = false;
    const bool outer = handlingUserEdit_;
    handlingUserEdit_ = true;
    raiseChanged();
    handlingUserEdit_ = outer;
}

void EditBox::raiseChanged()
{
    ++revision_;
    emit changed();
}

void EditBox::undoLastStep()
{
    if (lastWriteJoinsEdit_) {
        // The write goes back silently, then the user's edit, as the change it is.
        lastWriteJoinsEdit_ = false;
        writing_ = true;
        undo();
        writing_ = false;
    }
    undo();
}

bool EditBox::event(QEvent* event)
{
    // Undo and redo with nothing left in the box are the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key == QKeySequence::Undo && !isUndoAvailable()) || (key == QKeySequence::Redo && !isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Undo && !isReadOnly()) {
        undoLastStep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The box's own edit menu, with its undo taking back a joined step whole.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &EditBox::undoLastStep);
        }
    }
    menu->popup(event->globalPos());
}

void EditBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    QLineEdit::mouseReleaseEvent(event);
    if (left)
        emit leftButtonReleased();
}
