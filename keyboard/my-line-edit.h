#pragma once

#include <QLineEdit>

// Line edit of the forms that reports taps (so that the on-screen keyboard can
// be opened for it) and the Return and Enter keys.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget *parent = nullptr);

signals:
    void clicked(QLineEdit *pointer, const QString &text);
    void enterPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
