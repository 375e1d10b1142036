#pragma once

#include <QDomDocument>
#include <QList>

// The demo server's side: its languages and projects (small variants of the
// sample house in Polish and English), and what starting a project sends.
class SimDemo
{
public:
    // <demo><config> with every language and its projects.
    static QDomDocument configDocument();

    // The answer to a start request: initializing, the client id, one
    // document per picture and starting. Empty when the project is unknown.
    QList<QDomDocument> startDocuments(const QDomElement &request, const QString &houseDir);

    // Gives a house the project's names (floors, rooms, menu), in place.
    static void nameHouse(int prjId, const QList<QDomDocument> &house);

private:
    int m_nextCdId = 41;
};
