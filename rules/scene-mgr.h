#pragma once

#include <QObject>

// The model of the scene feature; scenes carry no data yet.
class SceneMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
