/*
 * Stores the form and the model it is given, owning neither.
 */
#include "rules/scene-config.h"

SceneConfig::SceneConfig(QObject *parent, Ui::MainWindow *ui, SceneMgr *sceneMgr)
    : QObject(parent)
    , ui(ui)
    , sceneMgr(sceneMgr)
{
}
