#pragma once

#include <QMainWindow>

class PopupFader;

namespace Ui {
class AskPage;
}

// Fading yes/no question popup with a question icon, "OK" and "Anuluj".
class AskPage : public QMainWindow
{
    Q_OBJECT

public:
    AskPage(QObject *owner, QWidget *parent);
    ~AskPage() override;

    PopupFader *fader() const { return fading; }

signals:
    void okClicked();
    void okClicked(int id);
    void cancelClicked();

public slots:
    void setContent(const QString &message);
    void setId(int id);
    void calcPosition(QWidget *stop_item, int x_offset);
    void start(bool show);
    void setStyles();
    void setAnimation();
    void okButtonClicked();
    void cancelButtonClicked();
    void closeFinished();

private:
    Ui::AskPage *ui;
    PopupFader *fading;
    int id = 0;
    int fadeInDuration = 300;
    int fadeOutDuration = 200;
    bool answered = false;
};
