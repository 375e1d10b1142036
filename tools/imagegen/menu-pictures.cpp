/*
 * Builds the menu and tab pictures as SVG text and hands them to an ImageWriter. Small helpers
 * return single white shapes, the glyph functions join these into drawings in 0..100 coordinates,
 * and tile() sets a drawing on a coloured rounded square and wraps it as a document. Two tables
 * pair a file name or number with a colour and a glyph function, and Pictures::menuIcons() walks
 * them to write the files. A glyph may hold the word TILE in place of a colour, so it has to pass
 * through tile() before it is rendered.
 */
#include "image-writer.h"
#include "palette.h"
#include "pictures.h"

#include <QSize>
#include <QtMath>

namespace {

// Every menu and tab picture is a coloured rounded tile with a white glyph:
// it reads on the black side menu as well as on the tab bars.
QString tile(const char *colour, QString glyph)
{
    // A glyph does not know which tile it will land on, so parts that should look cut out carry
    // TILE as their colour. Each occurrence is replaced, so the word must not appear in a glyph
    // for another purpose.
    glyph.replace(QLatin1String("TILE"), QLatin1String(colour));
    // Both values go into one arg() call, which fills the markers in a single pass, so a percent
    // sign inside the glyph is not taken for a marker.
    return svgDocument(QStringLiteral("<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"20\" fill=\"%1\"/>%2")
                           .arg(QLatin1String(colour), glyph));
}

// The round caps add half the stroke width at each open end: the clock hand "M50 50 V30" at width
// 7 reaches up to y = 26.5.
QString line(const QString &path, int width = 7)
{
    // The path is already in the text when the second arg() runs, so it must not contain percent
    // markers of its own.
    return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%2\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(path)
        .arg(width);
}

QString solid(const QString &path)
{
    return QStringLiteral("<path d=\"%1\" fill=\"#ffffff\"/>").arg(path);
}

QString disc(int cx, int cy, int r, const char *colour = "#ffffff")
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>")
        .arg(cx)
        .arg(cy)
        .arg(r)
        .arg(QLatin1String(colour));
}

// An outline is centred on the rectangle's edge, so an unfilled box is larger than its numbers:
// 18, 24, 64, 60 at width 6 covers x 15..85 and y 21..87. The width has no effect on a filled box.
QString box(int x, int y, int w, int h, int rx, bool filled, int width = 6)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(rx)
        .arg(filled ? QStringLiteral("fill=\"#ffffff\"")
                    : QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%1\"").arg(width));
}

QString gear()
{
    // Eight teeth around a hub; the hole shows the tile colour.
    QString d;
    for (int k = 0; k < 8; ++k) {
        const double a = k * 45.0;
        // Corners of one tooth as radius and angle in degrees, from the root circle at 28 out to
        // 38 and back. A tooth spans 30 degrees at its foot, which leaves a gap of 15 before the
        // next one.
        const double pts[4][2] = {{28, a - 15}, {38, a - 9}, {38, a + 9}, {28, a + 15}};
        for (const auto &p : pts) {
            const double rad = qDegreesToRadians(p[1]);
            // Only the first point finds d empty and starts the path with M; the others continue
            // it with L. For k = 0 the first corner is at -15 degrees, which gives "M77.05 42.75".
            d += QStringLiteral("%1%2 %3 ")
                     .arg(d.isEmpty() ? QStringLiteral("M") : QStringLiteral("L"))
                     .arg(50 + p[0] * qCos(rad), 0, 'f', 2)
                     .arg(50 + p[0] * qSin(rad), 0, 'f', 2);
        }
    }
    // The Z joins the last tooth to the first. The hub circle has to come after the teeth, because
    // it is painted over them.
    return QStringLiteral("<path d=\"%1Z\" fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"3\" "
                          "stroke-linejoin=\"round\"/>")
               .arg(d) +
           QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"12\" fill=\"TILE\"/>");
}

QString clock()
{
    return QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"32\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"7\"/>") +
           line(QStringLiteral("M50 50 V30 M50 50 L64 58"));
}

QString calendar()
{
    // The header strip repeats the frame's corner radius of 8 in its two arcs, so both have to
    // change together.
    QString g = box(18, 24, 64, 60, 8, false) + solid(QStringLiteral("M18 32 A8 8 0 0 1 26 24 H74 A8 8 0 0 1 82 32 V40 H18 Z")) +
                line(QStringLiteral("M34 16 V30 M66 16 V30"));
    // Cells start at x 28, 45 and 62 and at y 50 and 66; the last ends at 72, 75, inside the
    // frame's inner edge at 79, 81.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            g += box(28 + col * 17, 50 + row * 16, 10, 9, 2, true);
    return g;
}

QString house()
{
    return line(QStringLiteral("M16 50 L50 20 L84 50")) + line(QStringLiteral("M26 44 V82 H74 V44")) +
           box(44, 60, 12, 22, 2, true);
}

QString upperFloor()
{
    QString g = line(QStringLiteral("M18 40 L50 14 L82 40")) + line(QStringLiteral("M26 34 V86 H74 V34"));
    // Windows start at x 35 and 55 and at y 44 and 64.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            g += box(35 + col * 20, 44 + row * 20, 10, 11, 2, true);
    return g;
}

QString garage()
{
    return line(QStringLiteral("M12 44 L50 18 L88 44")) + line(QStringLiteral("M22 38 V84 H78 V38")) +
           line(QStringLiteral("M34 56 H66 M34 66 H66 M34 76 H66"), 5);
}

QString garden()
{
    // The trunk starts at y = 54, above the lower edge of the middle disc at 58, so no gap shows
    // below the crown.
    return disc(50, 36, 22) + disc(33, 48, 15) + disc(67, 48, 15) + box(45, 54, 10, 28, 2, true) +
           line(QStringLiteral("M24 84 H76"), 6);
}

QString thermometer()
{
    return box(41, 14, 18, 56, 9, false) + disc(50, 72, 14) + box(46, 36, 8, 36, 3, true) +
           line(QStringLiteral("M66 26 H74 M66 38 H74 M66 50 H74"), 5);
}

QString drop()
{
    return solid(QStringLiteral("M50 12 C50 12 24 44 24 62 A26 26 0 0 0 76 62 C76 44 50 12 50 12 Z")) +
           QStringLiteral("<path d=\"M38 62 A12 12 0 0 0 50 74\" fill=\"none\" stroke=\"TILE\" stroke-width=\"5\" "
                          "stroke-linecap=\"round\"/>");
}

QString sliders()
{
    return line(QStringLiteral("M20 30 H80 M20 50 H80 M20 70 H80"), 6) + disc(36, 30, 9) + disc(64, 50, 9) +
           disc(44, 70, 9);
}

QString bulb()
{
    return line(QStringLiteral("M37 62 C22 50 26 20 50 20 C74 20 78 50 63 62 V68 H37 Z"), 6) +
           line(QStringLiteral("M40 78 H60 M44 87 H56"), 6);
}

QString blinds()
{
    return box(20, 16, 60, 68, 4, false) + line(QStringLiteral("M28 28 H72 M28 39 H72 M28 50 H72"), 6) +
           line(QStringLiteral("M66 56 V74"), 4);
}

QString weather()
{
    return disc(38, 40, 13) +
           line(QStringLiteral("M38 14 V20 M14 40 H20 M21 23 L25 27 M55 23 L51 27 M21 57 L25 53"), 5) +
           QStringLiteral("<path d=\"M40 80 H76 A12 12 0 0 0 75 56 A17 17 0 0 0 44 58 A11 11 0 0 0 40 80 Z\" "
                          "fill=\"#ffffff\" stroke=\"TILE\" stroke-width=\"4\"/>");
}

QString bolt()
{
    return solid(QStringLiteral("M57 10 L25 56 H46 L40 90 L75 40 H54 Z"));
}

QString power()
{
    return line(QStringLiteral("M35 31 A26 26 0 1 0 65 31"), 8) + line(QStringLiteral("M50 16 V48"), 8);
}

QString logic()
{
    return line(QStringLiteral("M50 12 L66 28 L50 44 L34 28 Z"), 6) +
           line(QStringLiteral("M50 44 V52 M28 52 H72 M28 52 V60 M72 52 V60"), 6) + box(15, 60, 26, 20, 3, false) +
           box(59, 60, 26, 20, 3, false);
}

QString motion()
{
    // A walking figure with speed lines.
    return disc(60, 20, 9) + line(QStringLiteral("M56 34 L50 58 M50 58 L62 70 L60 86 M50 58 L40 72 L28 78"), 8) +
           line(QStringLiteral("M55 40 L67 50 L77 48 M55 40 L42 46 L36 56"), 7) +
           line(QStringLiteral("M12 40 H26 M8 54 H22 M14 68 H24"), 5);
}

QString remote()
{
    return box(34, 12, 32, 76, 10, false) + disc(50, 29, 7) + box(42, 44, 16, 12, 3, true) +
           box(42, 62, 16, 12, 3, true);
}

QString wallPanel()
{
    return box(22, 22, 56, 56, 10, false) + line(QStringLiteral("M34 50 H66"), 5) +
           solid(QStringLiteral("M50 30 L59 41 H41 Z")) + solid(QStringLiteral("M50 70 L59 59 H41 Z"));
}

QString devices()
{
    // The smaller device is filled with the tile colour and comes second, so it hides the part of
    // the larger outline behind it. Its own dot must follow it.
    return box(14, 18, 48, 64, 6, false) +
           QStringLiteral("<rect x=\"52\" y=\"36\" width=\"34\" height=\"52\" rx=\"6\" fill=\"TILE\" "
                          "stroke=\"#ffffff\" stroke-width=\"6\"/>") +
           disc(69, 78, 3) + disc(38, 72, 3);
}

QString chip()
{
    return box(30, 30, 40, 40, 6, false) + box(42, 42, 16, 16, 2, true) +
           line(QStringLiteral("M40 17 V30 M50 17 V30 M60 17 V30 M40 70 V83 M50 70 V83 M60 70 V83 "
                               "M17 40 H30 M17 50 H30 M17 60 H30 M70 40 H83 M70 50 H83 M70 60 H83"),
                5);
}

QString users()
{
    // The figure behind is faded and comes first. The front figure's outline in the tile colour
    // then separates the two where their bodies overlap.
    return QStringLiteral("<g opacity=\"0.75\">") + disc(66, 34, 11) +
           solid(QStringLiteral("M46 76 C46 56 86 56 86 76 Z")) + QStringLiteral("</g>") +
           QStringLiteral("<circle cx=\"40\" cy=\"38\" r=\"14\" fill=\"#ffffff\" stroke=\"TILE\" stroke-width=\"4\"/>"
                          "<path d=\"M14 84 C14 58 66 58 66 84 Z\" fill=\"#ffffff\" stroke=\"TILE\" "
                          "stroke-width=\"4\" stroke-linejoin=\"round\"/>");
}

struct MenuEntry
{
    // Becomes the number in the file name, so it must be unique in the table: 5 gives menu5.png
    // and menu5-small.png.
    int iconId;
    const char *colour;
    QString (*glyph)();
};

// Pictures of the controller's side-menu entries, chosen by "icon_id":
// 1 ground floor, 2 upper floor, 3 garage, 4 garden, 5 heating, 6 watering,
// 7 configuration, 8 schedule, 9 lighting, 10 blinds, 11 weather, 12 energy.
const MenuEntry menuEntries[] = {
    {1, Palette::blue, house},         {2, Palette::blue, upperFloor}, {3, Palette::slate, garage},
    {4, Palette::green, garden},       {5, Palette::red, thermometer}, {6, Palette::teal, drop},
    {7, Palette::slate, sliders},      {8, Palette::purple, calendar}, {9, Palette::amber, bulb},
    {10, Palette::orange, blinds},     {11, Palette::teal, weather},   {12, Palette::green, bolt},
};

struct TabIcon
{
    // File name without the suffix.
    const char *name;
    const char *colour;
    QString (*glyph)();
};

const TabIcon tabIcons[] = {
    {"menu_clock", Palette::purple, clock},   {"menu_logic", Palette::slate, logic},
    {"menu_motion", Palette::orange, motion}, {"menu_pilot", Palette::teal, remote},
    {"menu_panel", Palette::blue, wallPanel}, {"menu_devices", Palette::teal, devices},
    {"menu_profile", Palette::green, chip},   {"menu_users", Palette::blue, users},
    {"menu_settings", Palette::slate, gear},
};

// The menu shows the small picture at rest and scales the large one between
// 0.8 and 1.0 while hovered or selected.
const QSize largeSize(100, 100);
// This is 0.8 of the large size, so the large picture at its lowest scale covers the same area as
// the small one. Change both together.
const QSize smallSize(80, 80);
const QSize tabSize(96, 96);

void menuPair(ImageWriter &out, const QString &stem, const QString &svg)
{
    // Both sizes are rendered from the same SVG text, so neither is a scaled copy of the other.
    out.svg(stem + QStringLiteral(".png"), svg, largeSize);
    out.svg(stem + QStringLiteral("-small.png"), svg, smallSize);
}

} // namespace

void Pictures::menuIcons(ImageWriter &out)
{
    // The results of svg() are not looked at here; main() asks the writer's ok() once the pictures
    // are done.
    for (const MenuEntry &e : menuEntries)
        menuPair(out, QStringLiteral("menu%1").arg(e.iconId), tile(e.colour, e.glyph()));
    menuPair(out, QStringLiteral("menu_exit"), tile(Palette::red, power()));
    // Tab pictures come in one size, without a "-small" partner.
    for (const TabIcon &t : tabIcons)
        out.svg(QLatin1String(t.name) + QStringLiteral(".png"), tile(t.colour, t.glyph()), tabSize);
}
