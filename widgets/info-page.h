#pragma once

#include <QMainWindow>

class PopupFader;

namespace Ui {
class InfoPage;
}

// Fading message popup with an icon by type (0 success, 1 error, 2 and any
// other information) and a single "OK".
class InfoPage : public QMainWindow
{
    Q_OBJECT

public:
    InfoPage(QObject *owner, QWidget *parent);
    ~InfoPage() override;

    PopupFader *fader() const { return fading; }

    static QString iconPath(int type);

signals:
    void okClicked();
    void okClicked(int id);

public slots:
    void setContent(const QString &message, int type);
    void setId(int id);
    void calcPosition(QWidget *stop_item, int x_offset);
    void start(bool show);
    void setStyles();
    void setAnimation();
    void okButtonClicked();
    void closeFinished();

private:
    Ui::InfoPage *ui;
    PopupFader *fading;
    int id = 0;
    int fadeInDuration = 300;
    int fadeOutDuration = 200;
    bool answered = false;
};
