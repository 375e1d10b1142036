/*
 * Creates the scene page as its child, so both go together.
 */
#include "rules/scene.h"

#include "rules/scene-config.h"

Scene::Scene(QObject *parent, Ui::MainWindow *ui, SceneMgr *sceneMgr)
    : QObject(parent)
    , sceneConfig(new SceneConfig(this, ui, sceneMgr))
    , sceneMgr(sceneMgr)
{
}
