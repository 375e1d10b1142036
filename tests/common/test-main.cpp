/*
 * Runs one registered test class by name, or all in name order, and exits with 0 without failures,
 * 1 with some and 2 for an unknown name.
 */
#include "test-registry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <memory>

namespace TestRegistry {
std::map<QString, Factory> &classes()
{
    // Built at the first call, so static registrars in other source files can add their classes
    // before main in any initialisation order.
    static std::map<QString, Factory> registry;
    return registry;
}
} // namespace TestRegistry

// Usage: <program> [ClassName [QtTest arguments...]]
// Without a class name every registered class runs in turn.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    const auto &registry = TestRegistry::classes();
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        // Taken out so that QtTest sees only the program name and its own arguments.
        only = args.takeAt(1);
        if (registry.find(only) == registry.end()) {
            std::fprintf(stderr, "unknown test class: %s\n", qPrintable(only));
            return 2;
        }
    }

    int failures = 0;
    for (const auto &entry : registry) {
        if (!only.isEmpty() && entry.first != only)
            continue;
        std::unique_ptr<QObject> test(entry.second());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
