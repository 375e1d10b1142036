#include "keyboard/text-field-watcher.h"

#include "keyboard/text-field.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

TextFieldWatcher::TextFieldWatcher(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

// The application's filter sees every event: anything but a left button on
// a text field passes at the cost of a type check.
bool TextFieldWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    QWidget *field = TextField::at(watched);
    if (type == QEvent::MouseButtonPress) {
        pressed = field;
        return false;
    }
    if (!field)
        return false;
    // A press that began elsewhere (a swipe over a page) is no tap.
    const auto *target = static_cast<QWidget *>(watched);
    const bool tap = pressed == field && target->rect().contains(static_cast<QMouseEvent *>(event)->pos());
    pressed = nullptr;
    if (tap && TextField::takesTypedText(field))
        emit fieldTapped(field, TextField::text(field));
    return false;
}
