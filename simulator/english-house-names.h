/*
 * Holds one constant table from Polish names to English ones behind an inline function. The table
 * is built on the first call and then shared by reference, so several sources can include the
 * header without each getting a copy, and no start-up order matters. Lookups need the exact
 * spelling, with capitals and Polish letters.
 */
#pragma once

#include <QHash>
#include <QString>

// The sample house's Polish names (floors, rooms, zones, menu entries) as its
// English demo projects show them: drawn into the English floor pictures and
// sent in those projects' settings.
namespace EnglishHouseNames {

inline const QHash<QString, QString> &names()
{
    // Initialising a local static is thread-safe in C++, so first calls from two threads still
    // build one table. Looking up "Salon" gives "Living room"; a name that is not listed gives an
    // empty string from QHash::value, so callers need the original as a fallback.
    static const QHash<QString, QString> english = {
        {QStringLiteral("Parter"), QStringLiteral("Ground floor")},
        {QStringLiteral("Piętro"), QStringLiteral("First floor")},
        {QStringLiteral("Poddasze"), QStringLiteral("Attic")},
        {QStringLiteral("Ogród"), QStringLiteral("Garden")},
        {QStringLiteral("Salon"), QStringLiteral("Living room")},
        {QStringLiteral("Kuchnia"), QStringLiteral("Kitchen")},
        {QStringLiteral("Jadalnia"), QStringLiteral("Dining room")},
        {QStringLiteral("Przedpokój"), QStringLiteral("Entrance hall")},
        {QStringLiteral("Łazienka dolna"), QStringLiteral("Bathroom")},
        {QStringLiteral("Taras"), QStringLiteral("Terrace")},
        {QStringLiteral("Sypialnia"), QStringLiteral("Bedroom")},
        {QStringLiteral("Pokój dziecięcy"), QStringLiteral("Children's room")},
        {QStringLiteral("Gabinet"), QStringLiteral("Study")},
        {QStringLiteral("Łazienka górna"), QStringLiteral("Main bathroom")},
        {QStringLiteral("Hol"), QStringLiteral("Landing")},
        {QStringLiteral("Balkon"), QStringLiteral("Balcony")},
        {QStringLiteral("Strych"), QStringLiteral("Loft")},
        {QStringLiteral("Pralnia"), QStringLiteral("Laundry")},
        {QStringLiteral("Dom"), QStringLiteral("House")},
        {QStringLiteral("Trawnik"), QStringLiteral("Lawn")},
        {QStringLiteral("Warzywnik"), QStringLiteral("Vegetable patch")},
        {QStringLiteral("Rabaty"), QStringLiteral("Flower beds")},
        {QStringLiteral("Podjazd"), QStringLiteral("Driveway")},
        {QStringLiteral("Ogrzewanie"), QStringLiteral("Heating")},
        {QStringLiteral("Podlewanie"), QStringLiteral("Watering")},
        {QStringLiteral("Konfiguracja"), QStringLiteral("Configuration")},
    };
    return english;
}

} // namespace EnglishHouseNames
