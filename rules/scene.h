#pragma once

#include <QObject>

class SceneConfig;
class SceneMgr;

namespace Ui {
class MainWindow;
}

// The front object of the scene feature: it owns the scene page.
class Scene : public QObject
{
    Q_OBJECT

public:
    Scene(QObject *parent, Ui::MainWindow *ui, SceneMgr *sceneMgr);

private:
    SceneConfig *sceneConfig;
    SceneMgr *sceneMgr;
};
