#pragma once

#include <QList>
#include <QMainWindow>

class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class TempProgMgr;

// The program editor's popup that picks the other programs a saved program
// is copied to: one tick box per program; "Zamknij" hands back the ticked
// ids, fades out and deletes the popup.
class CopyToSpIds : public QMainWindow
{
    Q_OBJECT

public:
    CopyToSpIds(QObject *editor, QWidget *parent);

    QGridLayout *programTable() const { return grid; }
    QPushButton *closeButton() const { return closeBtn; }

signals:
    void closeClicked(QList<int> spIds);

public slots:
    void setProgramList(TempProgMgr *tempProgMgr, int sp_id);
    void calcPosition(QWidget *stop_item, int x_offset);
    void start(bool show);
    void setAnimation();
    void setStyles();
    void closeButtonClicked();
    void closeFinished();

private:
    QWidget *central = nullptr;
    QLabel *label = nullptr;
    QScrollArea *scrollArea = nullptr;
    QPushButton *closeBtn = nullptr;
    QWidget *content = nullptr;
    QGridLayout *grid = nullptr;
    QPropertyAnimation *fadeIn = nullptr;
    QPropertyAnimation *fadeOut = nullptr;
    int fadeInMs = 300;
    int fadeOutMs = 200;
};
