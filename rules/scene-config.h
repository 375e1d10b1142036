#pragma once

#include <QObject>

class SceneMgr;

namespace Ui {
class MainWindow;
}

// The page of the scene feature; it has no widgets yet.
class SceneConfig : public QObject
{
    Q_OBJECT

public:
    SceneConfig(QObject *parent, Ui::MainWindow *ui, SceneMgr *sceneMgr);

private:
    Ui::MainWindow *ui;
    SceneMgr *sceneMgr;
};
