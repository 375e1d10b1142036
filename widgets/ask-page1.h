#pragma once

#include <QMainWindow>

namespace Ui {
class AskPage1;
}

// Plain modal yes/no question: a title line, two content lines, "OK" and
// "Anuluj". Its creator places and shows it; any answer closes it.
class AskPage1 : public QMainWindow
{
    Q_OBJECT

public:
    AskPage1();
    ~AskPage1() override;

    // A question shown in the middle of area; the caller takes its answer.
    static AskPage1 *askOver(const QWidget *area, const QString &title, const QString &ctx1,
                             const QString &ctx2 = QString());

signals:
    void okClicked();
    void okClicked(int id);
    void cancelClicked();

public slots:
    void setTitle(const QString &windowTitle, const QString &title);
    void setContent(const QString &ctx1, const QString &ctx2);
    void setId(int id);
    void setStyles();
    void okButtonClicked();
    void cancelButtonClicked();

protected:
    // A question closed without an answer (a login taking the screen) was
    // declined: it says so once and takes no answer afterwards.
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::AskPage1 *ui;
    int id = 0;
    bool answered = false;
};
