#include "keyboard/text-field-watcher.h"

#include "keyboard/tarvo-keyboard.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

TextFieldWatcher::TextFieldWatcher(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TextFieldWatcher::takesTypedText(const QLineEdit *edit)
{
    if (!edit || !edit->isEnabled() || edit->isReadOnly())
        return false;
    for (const QWidget *w = edit->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const TarvoKeyboard *>(w))
            return false;
    }
    return !qobject_cast<const QAbstractSpinBox *>(edit->parentWidget());
}

// The application's filter sees every event: anything but a left button on
// a line edit passes at the cost of a type check.
bool TextFieldWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        pressed = edit;
        return false;
    }
    // A press that began elsewhere (a swipe over a page) is no tap.
    const bool tap = pressed == edit && edit->rect().contains(static_cast<QMouseEvent *>(event)->pos());
    pressed = nullptr;
    if (tap && takesTypedText(edit))
        emit fieldTapped(edit, edit->text());
    return false;
}
