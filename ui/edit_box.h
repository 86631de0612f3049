#pragma once

#include <QLineEdit>

// An edit box whose change handling runs for typing and for every write by the program:
// `write` puts the text in place and then raises `changed` once, synchronously, also when the
// text is the same as before (QLineEdit's own textChanged stays silent then).
//
// A write is a step of the box's undo history, so Ctrl+Z brings back the text it replaced. A
// write made by the change handling of the user's own edit (a refused address emptied, a pasted
// address tidied) joins that edit: one Ctrl+Z takes back both, and the text from before the edit
// comes back. (The box's history keeps an emptying write and the write that follows it as one
// step: a refused address emptied and then put back is taken back by one undo as well.)
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

    // About what the program's writes may hold in a box's history, in characters of the texts they
    // replaced and put in.
    static constexpr qsizetype historyBytes = 512 * 1024;

    void write(const QString& text);
    // Puts the text in place as a fresh start of the box's history, then raises `changed` once.
    void replace(const QString& text);

    // Counts the changes so far, typed or written: a value taken before some work tells
    // afterwards whether the text was changed meanwhile.
    quint64 revision() const { return revision_; }

    // Ctrl+Z, as the box's key and menu do it.
    void undoLastStep();

signals:
    void changed();
    // The left mouse button was released over the box, after the box handled it itself.
    void leftButtonReleased();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void userEdited();
    void raiseChanged();

    quint64 revision_ = 0;
    bool writing_ = false;         // the box's own edit commands, not the user's
    bool handlingUserEdit_ = false;
    bool lastWriteJoinsEdit_ = false;
    qsizetype historyHeld_ = 0; // the bytes of text the program's writes put into the history, about
};
