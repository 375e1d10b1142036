#pragma once

#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

// In-window message box: covers its parent with a transparent layer and shows
// an icon, a text and "Ok"/"Anuluj" in a raised panel; closes itself after an
// answer.
class OverlayDialogBox : public QWidget
{
    Q_OBJECT

public:
    explicit OverlayDialogBox(QWidget *parent);

    QPushButton *okButton() const { return ok; }
    QPushButton *cancelButton() const { return cancel; }
    QLabel *textLabel() const { return text; }
    QLabel *iconLabel() const { return icon; }

signals:
    void accepted();
    void rejected();
    void accepted(int id);
    void rejected(int id);

public slots:
    void showInfo(const QString &message);
    void showWarning(const QString &message);
    void showQuestion(const QString &message);
    void setId(int id);
    void okClicked();
    void cancelClicked();

private:
    void setContent(const QString &iconPath, const QString &message);

    QGridLayout *outerLayout;
    QGridLayout *innerLayout;
    QFrame *panel;
    QPushButton *ok;
    QPushButton *cancel;
    QLabel *icon;
    QLabel *text;
    QTimer *closeTimer;
    int id = 0;
    bool answered = false;
};
