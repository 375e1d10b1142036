#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

// Test classes register themselves so that one program per folder can run
// any of them by name (CTest runs each class as its own test).
namespace TestRegistry {

using Factory = std::function<QObject *()>;

std::map<QString, Factory> &classes();

struct Registrar
{
    Registrar(const char *name, Factory factory) { classes().emplace(QString::fromLatin1(name), std::move(factory)); }
};

} // namespace TestRegistry

#define TARVO_TEST(Class) \
    static TestRegistry::Registrar registrar_##Class(#Class, [] { return static_cast<QObject *>(new Class); });
