/*
 * Turns the pictures of a house folder into XML documents, with the bytes of each file as Base64
 * text. pictureDocuments leads: it takes the names from pictureNames, picks the file to read for
 * each and passes the contents to fileDocument. Nothing is kept between calls, so each call reads
 * the disk again.
 */
#include "simulator/sim-files.h"

#include <QDir>
#include <QFile>

namespace SimFiles {

QStringList pictureNames(const QString &houseDir)
{
    // QDir::Files leaves subfolders out, the variants' among them. A missing folder gives an empty
    // list.
    return QDir(houseDir + QStringLiteral("/pictures"))
        .entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

QDomDocument fileDocument(const QString &root, const QString &tag, const QString &name, const QByteArray &contents,
                          const QString &prjId)
{
    QDomDocument doc;
    QDomElement rootElement = doc.createElement(root);
    doc.appendChild(rootElement);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("file"));
    rootElement.appendChild(module);
    QDomElement files = doc.createElement(tag);
    if (!prjId.isEmpty())
        files.setAttribute(QStringLiteral("prj_id"), prjId);
    module.appendChild(files);
    QDomElement file = doc.createElement(QStringLiteral("file"));
    file.setAttribute(QStringLiteral("name"), name);
    file.appendChild(doc.createTextNode(QString::fromLatin1(contents.toBase64())));
    files.appendChild(file);
    return doc;
}

QList<QDomDocument> pictureDocuments(const QString &houseDir, const QString &root, const QString &tag,
                                     const QString &prjId, const QString &variant)
{
    const QString pictures = houseDir + QStringLiteral("/pictures/");
    QList<QDomDocument> docs;
    // The names come from the main folder alone, so a picture found only in the variant's folder
    // is not sent.
    for (const QString &name : pictureNames(houseDir)) {
        const QString own = pictures + variant + QLatin1Char('/') + name;
        QFile file(!variant.isEmpty() && QFile::exists(own) ? own : pictures + name);
        // A file that cannot be opened is skipped, so there may be fewer documents than names.
        if (file.open(QIODevice::ReadOnly))
            docs << fileDocument(root, tag, name, file.readAll(), prjId);
    }
    return docs;
}

} // namespace SimFiles
