/*
 * Builds program XML from short strings and parses XML text into elements that tests can pass to
 * the managers.
 */
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace HeatingFixture {

// The document element of xml; the document stays alive for the whole run.
inline QDomElement element(const QString &xml)
{
    // One list for the whole test binary, as the function is inline; it only grows.
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    // QDomDocument copies share one tree, so this entry keeps the returned element's document
    // alive after doc is gone.
    keep.append(doc);
    return doc.documentElement();
}

// <program> with the given segments "num:from:to:askedTemp;…".
inline QString programXml(int sp_id, int strict, const QString &name, int currSeq, int currTemp,
                          const QString &segments)
{
    // The name goes in unescaped, so it must hold no quotes, ampersands or place markers.
    QString xml = QStringLiteral("<program sp_id=\"%1\" sp_strict=\"%2\" sp_name=\"%3\" currSpSeq=\"%4\" "
                                 "currSpTemp=\"%5\"><programData>")
                      .arg(sp_id)
                      .arg(strict)
                      .arg(name)
                      .arg(currSeq)
                      .arg(currTemp);
    for (const QString &s : segments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Fields are parted by slashes because the times contain colons; a field left out becomes
        // an empty attribute.
        const QStringList f = s.split(QLatin1Char('/'));
        xml += QStringLiteral("<spSeq num=\"%1\" from=\"%2\" to=\"%3\" askedTemp=\"%4\"/>")
                   .arg(f.value(0), f.value(1), f.value(2), f.value(3));
    }
    return xml + QStringLiteral("</programData></program>");
}

} // namespace HeatingFixture
