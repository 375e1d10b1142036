/*
 * Decides which field a mouse event belongs to, whether that field may be typed into, and how its
 * text is read and replaced. The class of the widget is tested with qobject_cast, so a null or
 * unsupported one ends in null, false, an empty string or no edit.
 */
#include "keyboard/text-field.h"

#include "keyboard/tarvo-keyboard.h"
#include "widgets/page-scroll-watcher.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QWidget *TextField::at(QObject *watched)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched))
        return edit;
    auto *viewport = qobject_cast<QWidget *>(watched);
    QWidget *owner = viewport ? viewport->parentWidget() : nullptr;
    // Scroll bars and other children of the edit are not its viewport, so a press on them finds no
    // field.
    if (auto *edit = qobject_cast<QTextEdit *>(owner); edit && edit->viewport() == viewport)
        return edit;
    if (auto *edit = qobject_cast<QPlainTextEdit *>(owner); edit && edit->viewport() == viewport)
        return edit;
    return nullptr;
}

bool TextField::takesTypedText(const QWidget *field)
{
    if (!field || !field->isEnabled() || !field->isVisible())
        return false;
    if (const auto *edit = qobject_cast<const QTextEdit *>(field))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(field))
        return !edit->isReadOnly();
    const auto *edit = qobject_cast<const QLineEdit *>(field);
    if (!edit || edit->isReadOnly())
        return false;
    // Walks up all parents because the keyboard's own line may sit at any depth inside it; a spin
    // box is tested only as the direct parent.
    for (const QWidget *w = edit->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const TarvoKeyboard *>(w))
            return false;
    }
    return !qobject_cast<const QAbstractSpinBox *>(edit->parentWidget());
}

QString TextField::text(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->toPlainText();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(field))
        return edit->toPlainText();
    return QString();
}

void TextField::type(QWidget *field, const QString &text)
{
    PageScrollWatcher::userTyped();
    if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        edit->selectAll();
        edit->insertPlainText(text);
        return;
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field)) {
        edit->selectAll();
        edit->insertPlainText(text);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        return;
    // With everything selected the insert replaces the old text instead of adding to it.
    edit->selectAll();
    edit->insert(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack, and the field
    // needs no focus.
    QCoreApplication::sendEvent(edit, &enter);
}
