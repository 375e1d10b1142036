#pragma once

#include <QMap>
#include <QString>

#include <memory>

// One sample installation the demo server offers in a language.
struct DemoProjectDataStruct
{
    int id = 0;
    QString name;
    QString desc;
    QString db;
    QString code;
};

// One language of the demo server with its projects by id.
struct DemoLangDataStruct
{
    int id = 0;
    QString code;
    QString name;
    QMap<int, std::shared_ptr<DemoProjectDataStruct>> projects;
};
