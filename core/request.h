#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// One request to the controller: the envelope <request><module name="…"/>
// </request> made by Helper::createModuleDoc, with one command element in the
// module element. The two handshake requests of the main window carry their
// command directly under <request> and have no module (handshake()).
//
// Senders fill the command and emit document() through their
// sendToServer(QDomDocument) signal. A QDomDocument shares its nodes: the
// request and every copy of its document are one tree.
class Request
{
public:
    // <request><module name="module"><command/></module></request>
    Request(const QString &module, const QString &command);

    // <request><command/></request>: getDateTime and settingsComplete.
    static Request handshake(const QString &command);

    // The module's name; empty for a handshake request.
    QString module() const { return moduleName; }
    bool hasModule() const { return withModule; }

    QDomElement &command() { return commandElement; }
    const QDomElement &command() const { return commandElement; }

    // Attributes of the command element, in the order they are set.
    Request &setAttribute(const QString &name, const QString &value);
    Request &setAttribute(const QString &name, int value);

    // A new element appended to parent (the command by default), returned
    // for its own attributes and children.
    QDomElement appendElement(const QString &tagName);
    QDomElement appendElement(QDomElement &parent, const QString &tagName);

    const QDomDocument &document() const { return doc; }

private:
    Request() = default;

    QString moduleName;
    bool withModule = false;
    QDomDocument doc;
    QDomElement commandElement;
};
