#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

// Reports taps on the text fields of every window of the application, so
// that the on-screen keyboard opens for any field a user must type into,
// with no list of fields to keep. A field is one that takes typed text:
// an enabled, editable line edit, not the keyboard's own edit line and not
// the inner line of a spin box or a date or time edit (their arrows set
// those). A tap is a press and a release of the left button on the field.
class TextFieldWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application while it exists.
    explicit TextFieldWatcher(QObject *parent = nullptr);

    static bool takesTypedText(const QLineEdit *edit);

signals:
    void fieldTapped(QLineEdit *field, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> pressed;
};
