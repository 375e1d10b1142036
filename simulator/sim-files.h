#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

// Files the simulator hands to a client inside documents: one file per
// document, as <root><module name="file"><TAG><file name="..">Base64</file></TAG></module></root>.
namespace SimFiles {

// The pictures of a house folder (its "pictures" folder), by name.
QStringList pictureNames(const QString &houseDir);

// One document carrying one file; prjId, when not empty, is the TAG's prj_id.
QDomDocument fileDocument(const QString &root, const QString &tag, const QString &name, const QByteArray &contents,
                          const QString &prjId = QString());

// A document per picture of the house; a picture of the variant's folder
// (pictures/<variant>/) takes the place of the one with its name.
QList<QDomDocument> pictureDocuments(const QString &houseDir, const QString &root, const QString &tag,
                                     const QString &prjId = QString(), const QString &variant = QString());

} // namespace SimFiles
