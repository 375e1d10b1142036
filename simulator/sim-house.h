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
    // Grows the loaded house for load tests: floors up to the given number,
    // then per floor heated rooms with their temperature icon, and light
    // circuits with their icon spread over those rooms, until circuits and
    // rooms together number `actors`. The new records copy the house's first
    // ones; false with *error set when the house lacks one to copy.
    bool grow(int actors, int floors, QString *error);
    // Grows the loaded house's rules for load tests: `rules` timed rules,
    // half as many logic rules and a quarter as many wall-panel functions
    // in all, the new ones copying the house's own in turn (so they target
    // its actors and carry its commands). False with *error set when the
    // house lacks one to copy.
    bool growRules(int rules, QString *error);
    const QList<QDomDocument> &settings() const { return m_settings; }
    QString dir() const { return m_dir; }

private:
    QString m_dir;
    QList<QDomDocument> m_settings;
};
