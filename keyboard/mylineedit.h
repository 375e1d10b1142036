#pragma once

#include <QLineEdit>

// Line edit of the forms that tells the on-screen keyboard it was tapped.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget *parent = nullptr);

signals:
    void clicked(QLineEdit *pointer, QString text);
    void enterPressed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
