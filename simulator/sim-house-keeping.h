#pragma once

#include <QDomDocument>
#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>

// Keeps in the house what the simulator confirms, for the rest of its run:
// the settings of every later connection carry it, as the controller keeps
// its configuration and state. Each keep rule says where the records of one
// kind of confirming document land (rule files, beside the rules):
//   <keep module="watering" update="planModified" list="config/schedule"
//         record="plan" key="w_id" action="put"/>
// module, update: the confirming document's module and command element (of
//   an update or a settings document);
// list: the path below the house's module element to the element holding
//   the records; its first step picks the house document;
// record: the tag of the records inside the command element (none: the
//   command element itself is the one record);
// key: the attributes, comma-separated, that find the house's record (none:
//   the list element itself is the record);
// action: "put" sets the record's attributes and, when the confirmation has
//   child elements, replaces the record's with them, adding a record not
//   found; "merge" does the same to a record found only; "drop" removes it;
// attrs: for put and merge, only these attributes ("house=sent" when the
//   confirmation names one otherwise), and no child elements;
// as: the tag of a record that put adds (default: the confirmation's).
class SimHouseKeeping
{
public:
    enum Action { Put, Merge, Drop };

    struct Rule
    {
        QString module;
        QString update;
        QStringList path;
        QString record;
        QStringList key;
        Action action = Merge;
        QList<QPair<QString, QString>> attrs; // house name, sent name
        QString as;
    };

    // A <keep> element of a rule file; false with *error set when it is
    // incomplete.
    bool add(const QDomElement &keep, QString *error);
    void add(const Rule &rule);
    bool isEmpty() const { return m_rules.isEmpty(); }

    // The rules whose list the house lacks (module, update and list of each).
    QStringList unplaced(const QList<QDomDocument> &house) const;

    // Applies a document the simulator sends to the house documents.
    void keep(const QDomDocument &confirmed, const QList<QDomDocument> &house) const;

private:
    void apply(const Rule &rule, QDomElement list, const QDomElement &record) const;

    QMultiHash<QString, Rule> m_rules; // by module and command
};
