/*
 * Walks two element trees in step, depth first, and stops at the first difference, so a test can
 * print the result as its failure message. Text content is not compared, since the walk goes from
 * element to element. The document overload parses the expected text and hands both roots to the
 * element overload.
 */
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QMap>
#include <QString>

// Structural comparison of XML: element names, attribute sets (in any order)
// and child elements in order. Returns an empty text when equal, else where
// the two differ.
namespace XmlCompare {

// path holds the ancestors' names, so a difference two levels down reads like "/a/b: attributes
// {x=1} vs {x=2}".
inline QString diff(const QDomElement &a, const QDomElement &b, const QString &path = QString())
{
    const QString here = path + QLatin1Char('/') + a.tagName();
    if (a.tagName() != b.tagName())
        return here + QStringLiteral(": element ") + a.tagName() + QStringLiteral(" vs ") + b.tagName();
    // QMap sorts by name, which makes the comparison independent of attribute order and keeps the
    // message stable.
    auto attributes = [](const QDomElement &e) {
        QMap<QString, QString> map;
        const QDomNamedNodeMap attrs = e.attributes();
        for (int i = 0; i < attrs.count(); ++i)
            map.insert(attrs.item(i).nodeName(), attrs.item(i).nodeValue());
        return map;
    };
    const auto attrsA = attributes(a);
    const auto attrsB = attributes(b);
    if (attrsA != attrsB) {
        QStringList lines;
        for (auto it = attrsA.cbegin(); it != attrsA.cend(); ++it)
            lines << it.key() + QLatin1Char('=') + it.value();
        QStringList other;
        for (auto it = attrsB.cbegin(); it != attrsB.cend(); ++it)
            other << it.key() + QLatin1Char('=') + it.value();
        return here + QStringLiteral(": attributes {") + lines.join(QLatin1Char(' ')) + QStringLiteral("} vs {")
            + other.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    QDomElement childA = a.firstChildElement();
    QDomElement childB = b.firstChildElement();
    while (!childA.isNull() && !childB.isNull()) {
        const QString d = diff(childA, childB, here);
        if (!d.isEmpty())
            return d;
        childA = childA.nextSiblingElement();
        childB = childB.nextSiblingElement();
    }
    // Reached when the shared leading children are equal and one side has more. A child missing in
    // the middle shows up earlier: q, r against r gives "element q vs r".
    if (!childA.isNull() || !childB.isNull())
        return here + QStringLiteral(": different number of children");
    return QString();
}

inline QString diff(const QDomDocument &actual, const QString &expectedXml)
{
    QDomDocument expected;
    // The message is not empty, so a typing error in the expected text fails the test instead of
    // comparing against an empty document.
    if (!expected.setContent(expectedXml))
        return QStringLiteral("expected XML is malformed");
    return diff(actual.documentElement(), expected.documentElement());
}

} // namespace XmlCompare
