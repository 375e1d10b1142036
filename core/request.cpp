/*
 * Builds the XML tree of a request up front, with or without a module element, and afterwards
 * edits it in place through commandElement, a handle into that same tree.
 */
#include "core/request.h"

#include "core/helper.h"

namespace {

const QString requestRoot = QStringLiteral("request");

} // namespace

Request::Request(const QString &module, const QString &command)
    : moduleName(module)
    , withModule(true)
    , doc(Helper::createModuleDoc(requestRoot, module))
{
    commandElement = doc.createElement(command);
    // The command has to land in an element named module directly under the root; with no such
    // child the append would hit a null element and document() would lack the command.
    doc.documentElement().firstChildElement(QStringLiteral("module")).appendChild(commandElement);
}

Request Request::handshake(const QString &command)
{
    Request request;
    QDomElement root = request.doc.createElement(requestRoot);
    request.doc.appendChild(root);
    request.commandElement = request.doc.createElement(command);
    root.appendChild(request.commandElement);
    // The returned doc and commandElement still point into one tree, so later setAttribute calls
    // show up in document().
    return request;
}

Request &Request::setAttribute(const QString &name, const QString &value)
{
    commandElement.setAttribute(name, value);
    return *this;
}

Request &Request::setAttribute(const QString &name, int value)
{
    commandElement.setAttribute(name, value);
    return *this;
}

QDomElement Request::appendElement(const QString &tagName)
{
    return appendElement(commandElement, tagName);
}

QDomElement Request::appendElement(QDomElement &parent, const QString &tagName)
{
    QDomElement element = doc.createElement(tagName);
    parent.appendChild(element);
    return element;
}
