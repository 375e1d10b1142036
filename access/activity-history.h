#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

class ActorMgr;
class QComboBox;
class QDateTimeEdit;

// The activity history pages that the device and the account tabs share:
// the search form, the request it sends and the command text of a found
// entry. Each tab keeps its own who-filter and its table's columns.
class ActivityHistory
{
public:
    // The last 30 days: from the start of that day to the end of today.
    static void setLastMonth(QDateTimeEdit *from, QDateTimeEdit *to);
    // The activity kinds of the login data; replaces the earlier ones.
    static void fillActivities(QComboBox *combo, const QDomNode &node);
    // The search of a module's history for the one whose id attribute
    // idName is chosen in who.
    static QDomDocument searchRequest(const QString &module, const QString &command, const QString &idName,
                                      const QComboBox *who, const QDateTimeEdit *from, const QDateTimeEdit *to,
                                      const QComboBox *activity);
    // What a found entry did, in words where the actors are known.
    static QString commandText(ActorMgr *actorMgr, const QDomElement &entry);
};
