#pragma once

#include <QLineEdit>

// An edit box whose change handling runs for typing and for every write by the program:
// `write` puts the text in place and then raises `changed` once, synchronously, also when
// the text is the same as before (QLineEdit's own textChanged stays silent then).
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

    void write(const QString& text);

signals:
    void changed();
    // The left mouse button was released over the box, after the box handled it itself.
    void leftButtonReleased();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
