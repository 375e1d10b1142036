#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Reports taps on the text fields of every window of the application, so
// that the on-screen keyboard opens for any field a user must type into,
// with no list of fields to keep. A field is one that takes typed text (see
// TextField). A tap is a press and a release of the left button on the field.
class TextFieldWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application while it exists.
    explicit TextFieldWatcher(QObject *parent = nullptr);

signals:
    void fieldTapped(QWidget *field, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> pressed;
};
