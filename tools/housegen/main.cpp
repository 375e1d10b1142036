// Draws the sample house that the controller simulator serves: one picture
// per floor ("1-<f_id>.jpg"), the icon pictures of the types the house uses,
// the standard pictures, and the "floorMgr" and "menu" modules.

#include "floors.h"
#include "icons.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <functional>

#include <cstdio>

namespace {

bool writeModule(const QString &path, const std::function<void(QXmlStreamWriter &)> &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    return true;
}

struct MenuEntry
{
    int order_id;
    int tab_id;
    int f_id;
    int icon_id;
    const char *name;
};

// Floors first, then the heating page (1), the watering plan (2) and the
// configuration page (4) of the main window.
const MenuEntry menuEntries[] = {
    {1, 0, 1, 1, "Parter"},        {2, 0, 2, 2, "Piętro"},      {3, 0, 3, 3, "Piwnica"},
    {4, 0, 4, 4, "Ogród"},         {5, 1, 0, 5, "Ogrzewanie"},  {6, 2, 0, 6, "Podlewanie"},
    {7, 4, 0, 7, "Konfiguracja"},
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvo-housegen <picture dir> [<module dir>]\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    const QDir modules(QString::fromLocal8Bit(argc > 2 ? argv[2] : argv[1]));
    if (!QDir().mkpath(pictures.path()) || !QDir().mkpath(modules.path())) {
        std::fprintf(stderr, "cannot create the output directories\n");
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
    const bool floorsWritten = writeModule(modules.filePath(QStringLiteral("floorMgr.xml")), [&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("module"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("floorMgr"));
        xml.writeStartElement(QStringLiteral("floorsConfig"));
        for (const HouseFloor &floor : floors) {
            xml.writeEmptyElement(QStringLiteral("floor"));
            xml.writeAttribute(QStringLiteral("f_id"), QString::number(floor.f_id));
            xml.writeAttribute(QStringLiteral("name"), floor.name);
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
    const bool menuWritten = writeModule(modules.filePath(QStringLiteral("menu.xml")), [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("module"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("menu"));
        xml.writeStartElement(QStringLiteral("menuConfig"));
        for (const MenuEntry &e : menuEntries) {
            xml.writeEmptyElement(QStringLiteral("item"));
            xml.writeAttribute(QStringLiteral("order_id"), QString::number(e.order_id));
            xml.writeAttribute(QStringLiteral("tab_id"), QString::number(e.tab_id));
            xml.writeAttribute(QStringLiteral("f_id"), QString::number(e.f_id));
            xml.writeAttribute(QStringLiteral("icon_id"), QString::number(e.icon_id));
            xml.writeAttribute(QStringLiteral("name"), QString::fromUtf8(e.name));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
    if (!floorsWritten || !menuWritten)
        ++failures;
    if (failures)
        std::fprintf(stderr, "%d files could not be written\n", failures);
    return failures ? 1 : 0;
}
