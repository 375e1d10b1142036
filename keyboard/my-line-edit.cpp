#include "keyboard/my-line-edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    event->accept();
}

void MyLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit clicked(this, text());
}

// The field still edits as usual; Return and Enter are reported on top.
void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
    } else {
        event->ignore();
    }
    QLineEdit::keyPressEvent(event);
}
