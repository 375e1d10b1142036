#pragma once

#include <QDomNode>
#include <QObject>

class DovantaConfig;
class DovantaMgr;

// Entry of module "dovanta": settings go to the model; each confirming
// update goes to the model, then the page, then is announced.
class Dovanta : public QObject
{
    Q_OBJECT

public:
    Dovanta(QObject *parent, DovantaMgr *dovantaMgr, DovantaConfig *dovantaConfig);

public slots:
    void settingsDovantaConfig(QDomNode node);
    void updateDovantaInfo(QDomNode node);

signals:
    void updateRgbColors();
    void updateRgbPrograms();
    void updateLedPrograms();

private:
    DovantaMgr *dovantaMgr;
    DovantaConfig *dovantaConfig;
};
