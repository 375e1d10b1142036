/*
 * Adds two signals to a line edit: clicked follows the base class's handling of a release, while
 * enterPressed precedes its handling of the key.
 */
#include "keyboard/mylineedit.h"

#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void MyLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit clicked(this, text());
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
    }
    QLineEdit::keyPressEvent(event);
}
