/*
 * Builds the documents that offer the demo projects and start one of them, and renames a house to
 * suit the chosen project. Everything is driven by one fixed project table: the config document
 * lists its ids under their languages, a start request names one of those ids, and the renaming
 * looks up the same id again. An unknown id yields no start documents and leaves a house
 * unchanged. The only state that changes between calls is the counter for new client ids.
 */
#include "simulator/sim-demo.h"

#include "simulator/english-house-names.h"
#include "simulator/sim-files.h"

#include <QDebug>
#include <QHash>

namespace {

// The langId must match the id of an entry in languages, otherwise the project is listed under
// none of them. Texts are UTF-8.
struct Project
{
    int id;
    int langId;
    const char *name;
    const char *desc;
    // Floor and menu names that differ from the sample house.
    QHash<QString, QString> names;
};

struct Language
{
    int id;
    const char *code;
    const char *name;
};

const int englishId = 2;

const Language languages[] = {
    {1, "pl", "Polski"},
    {englishId, "en", "English"},
};


// Built once, on the first call, and never changed afterwards, so pointers to its entries stay
// valid.
const QList<Project> &projects()
{
    static const QList<Project> list = {
        {1, 1, "Dom jednorodzinny", "Dom z ogrodem: trzy kondygnacje, ogrzewanie, światła, rolety i podlewanie.", {}},
        {2, 1, "Dom z poddaszem użytkowym", "Ten sam dom z poddaszem użytkowym i tarasem w ogrodzie.",
         {{QStringLiteral("Poddasze"), QStringLiteral("Poddasze użytkowe")},
          {QStringLiteral("Ogród"), QStringLiteral("Ogród i taras")}}},
        {3, 2, "Family house", "A house with a garden: three storeys, heating, lights, blinds and watering.",
         EnglishHouseNames::names()},
        {4, 2, "House with a loft", "The same house with a loft and a garden terrace.",
         [] {
             // Starts from a copy of the English names; inserting under an existing key replaces
             // its value, so the two names below win over the general ones.
             QHash<QString, QString> names = EnglishHouseNames::names();
             names.insert(QStringLiteral("Poddasze"), QStringLiteral("Loft"));
             names.insert(QStringLiteral("Ogród"), QStringLiteral("Garden and terrace"));
             return names;
         }()},
    };
    return list;
}

// Answers null for an unknown id, which callers must check before use.
const Project *findProject(int id)
{
    for (const Project &project : projects()) {
        if (project.id == id)
            return &project;
    }
    return nullptr;
}

// The tag's element is the root's only child, so callers reach it with firstChildElement() to fill
// it in.
QDomDocument demoDocument(const QString &tag)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("demo"));
    doc.appendChild(root);
    root.appendChild(doc.createElement(tag));
    return doc;
}

// Walks the whole subtree; the element is a handle, so the document itself changes. Only a full
// match counts: with project 2 "Ogród" becomes "Ogród i taras", while "Ogród 2" would stay.
void renameAll(QDomElement e, const QHash<QString, QString> &names)
{
    const QString name = e.attribute(QStringLiteral("name"));
    if (names.contains(name))
        e.setAttribute(QStringLiteral("name"), names.value(name));
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        renameAll(child, names);
}

} // namespace

QDomDocument SimDemo::configDocument()
{
    QDomDocument doc = demoDocument(QStringLiteral("config"));
    QDomElement config = doc.documentElement().firstChildElement();
    for (const Language &language : languages) {
        QDomElement lang = doc.createElement(QStringLiteral("language"));
        lang.setAttribute(QStringLiteral("id"), language.id);
        // Code and name are read as Latin-1, unlike the project texts, so entries in languages
        // need to keep to plain ASCII.
        lang.setAttribute(QStringLiteral("code"), QLatin1String(language.code));
        lang.setAttribute(QStringLiteral("name"), QLatin1String(language.name));
        QDomElement list = doc.createElement(QStringLiteral("projects"));
        for (const Project &project : projects()) {
            // A language without projects still gets its element, with an empty project list.
            // Project 3, for example, goes under English with code "house3" and db "demo_3".
            if (project.langId != language.id)
                continue;
            QDomElement e = doc.createElement(QStringLiteral("project"));
            e.setAttribute(QStringLiteral("id"), project.id);
            e.setAttribute(QStringLiteral("code"), QStringLiteral("house%1").arg(project.id));
            e.setAttribute(QStringLiteral("db"), QStringLiteral("demo_%1").arg(project.id));
            e.setAttribute(QStringLiteral("desc"), QString::fromUtf8(project.desc));
            e.setAttribute(QStringLiteral("name"), QString::fromUtf8(project.name));
            list.appendChild(e);
        }
        lang.appendChild(list);
        config.appendChild(lang);
    }
    return doc;
}

QList<QDomDocument> SimDemo::startDocuments(const QDomElement &request, const QString &houseDir)
{
    // A missing or non-numeric prj_id becomes 0, which no project uses, so it is turned away by
    // the same check.
    const int prjId = request.attribute(QStringLiteral("prj_id")).toInt();
    if (!findProject(prjId)) {
        qWarning() << "SimDemo: start request for an unknown project" << request.attribute(QStringLiteral("prj_id"));
        return {};
    }
    bool known = false;
    int cdId = request.attribute(QStringLiteral("cd_id")).toInt(&known);
    // A client that sends a positive id keeps it and the counter does not move. One that sends
    // none, text, zero or a negative number gets the next free count: 41 for the first, then 42.
    if (!known || cdId <= 0)
        cdId = m_nextCdId++;

    QList<QDomDocument> docs;
    docs << demoDocument(QStringLiteral("initializing"));
    QDomDocument install = demoDocument(QStringLiteral("module"));
    QDomElement module = install.documentElement().firstChildElement();
    module.setAttribute(QStringLiteral("name"), QStringLiteral("install"));
    QDomElement client = install.createElement(QStringLiteral("client"));
    client.setAttribute(QStringLiteral("cd_id"), cdId);
    module.appendChild(client);
    docs << install;
    // A project in English shows its floors with the names drawn in English.
    const QString variant = findProject(prjId)->langId == englishId ? QStringLiteral("en") : QString();
    // Appends a whole list, so the number of documents between the install and starting ones
    // varies with the pictures.
    docs << SimFiles::pictureDocuments(houseDir, QStringLiteral("demo"), QStringLiteral("demoFiles"),
                                       QString::number(prjId), variant);
    QDomDocument starting = demoDocument(QStringLiteral("starting"));
    starting.documentElement().firstChildElement().setAttribute(QStringLiteral("prj_id"), prjId);
    docs << starting;
    qDebug() << "SimDemo: starting project" << prjId << "for client" << cdId;
    return docs;
}

// The list is const, but its documents share their trees with the caller's, so the new names
// appear there. A project without names of its own, such as project 1, keeps those of the sample
// house.
void SimDemo::nameHouse(int prjId, const QList<QDomDocument> &house)
{
    const Project *project = findProject(prjId);
    if (!project || project->names.isEmpty())
        return;
    for (const QDomDocument &doc : house) {
        const QString module = doc.documentElement().firstChildElement(QStringLiteral("module")).attribute(
            QStringLiteral("name"));
        // Limited to these modules, so an element elsewhere that happens to be called "Ogród"
        // keeps its name.
        if (module == QLatin1String("floorMgr") || module == QLatin1String("menu") || module == QLatin1String("roomMgr"))
            renameAll(doc.documentElement(), project->names);
    }
}
