// Draws the pictures of the sample house that the controller simulator
// serves: one picture per floor ("1-<f_id>.jpg"), the icon pictures of the
// types the house uses and the standard pictures, into one directory.

#include "floors.h"
#include "icons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>


int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvo-housegen <picture dir>\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(pictures.path())) {
        std::fprintf(stderr, "cannot create the output directory\n");
        return 1;
    }
    int failures = 0;
    const QList<HouseFloor> floors = drawHouseFloors();
    for (const HouseFloor &floor : floors) {
        if (!floor.picture.save(pictures.filePath(QStringLiteral("1-%1.jpg").arg(floor.f_id)), "JPG", 90))
            ++failures;
    }
    const QMap<QString, QImage> icons = drawHouseIcons();
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        if (!it.value().save(pictures.filePath(it.key()), "PNG"))
            ++failures;
    }
    if (failures)
        std::fprintf(stderr, "%d files could not be written\n", failures);
    return failures ? 1 : 0;
}
