#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

// The installation the simulator serves: every *.xml file of the house
// folder is one `settings` document, sent in file-name order at each
// handshake. Subsystems add their module's data as new files.
class SimHouse
{
public:
    bool load(const QString &dir, QString *error);
    const QList<QDomDocument> &settings() const { return m_settings; }
    QString dir() const { return m_dir; }

private:
    QString m_dir;
    QList<QDomDocument> m_settings;
};
