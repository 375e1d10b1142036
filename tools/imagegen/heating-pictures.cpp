/*
 * Produces the heating pictures: a JPEG colour bar computed row by row, and SVG files for the room
 * and radiator states. heating() counts through the states and puts each number into the file
 * name, so the numbering in roomState() and radiatorState() must match whoever picks a file by
 * state. Those two join fragments from the smaller helpers and wrap them with doc128(). The SVG
 * text is stored as it is, while the bar goes through the image encoder.
 */
#include "image-writer.h"
#include "palette.h"
#include "pictures.h"

#include <QColor>
#include <QImage>
#include <QtMath>

namespace {

// Temperature colour scale, read by the program graphs in its second column:
// dark red (warm) at the top through yellow, green and cyan to violet (cold).
QImage temperatureBar()
{
    // A colour fixed at one pixel row; rows between two stops are blended. The table must be
    // sorted by row, since the search below stops at the first later row.
    struct Stop
    {
        int row;
        int r, g, b;
    };
    static const Stop stops[] = {
        {1, 45, 32, 31},     {12, 101, 18, 19},   {24, 149, 42, 30},   {35, 182, 68, 62},
        {45, 192, 124, 74},  {55, 225, 169, 94},  {65, 251, 238, 112}, {85, 187, 228, 102},
        {105, 126, 218, 90}, {125, 74, 202, 85},  {141, 90, 221, 213}, {160, 77, 180, 189},
        {220, 40, 81, 170},  {260, 7, 19, 139},   {320, 42, 14, 90},   {339, 70, 17, 89},
    };
    const int stopCount = int(sizeof(stops) / sizeof(stops[0]));

    QImage bar(20, 340, QImage::Format_RGB32);
    for (int y = 0; y < bar.height(); ++y) {
        // Finds the last stop at or above row y. For y = 75 that is the stop at row 65, because
        // the next one is at 85.
        int i = 0;
        while (i + 1 < stopCount && stops[i + 1].row <= y)
            ++i;
        const Stop &a = stops[i];
        // At the last stop there is no next one, so b becomes a, and the equal rows below then
        // avoid a division by zero.
        const Stop &b = stops[qMin(i + 1, stopCount - 1)];
        // Row 0 lies before the first stop and keeps that stop's colour. For y = 75, t is 10 / 20
        // = 0.5, which gives the colour 219, 233, 107.
        const double t = (b.row == a.row || y <= a.row) ? 0.0 : double(y - a.row) / (b.row - a.row);
        const QColor c(qRound(a.r + (b.r - a.r) * t), qRound(a.g + (b.g - a.g) * t), qRound(a.b + (b.b - a.b) * t));
        for (int x = 0; x < bar.width(); ++x)
            bar.setPixelColor(x, y, c);
    }
    return bar;
}

// Heating-page pictures are SVG files of 128 x 128 units drawn over a
// black-to-colour gradient, so they use light outlines.
QString doc128(const QString &body)
{
    return svgDocument(body, 128);
}

QString roomOutline()
{
    // The single arg() fills both %1 markers, so roof and walls share one colour.
    return QStringLiteral("<path d=\"M14 60 L64 18 L114 60\" fill=\"none\" stroke=\"%1\" stroke-width=\"7\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
                          "<path d=\"M28 50 V112 H100 V50\" fill=\"none\" stroke=\"%1\" stroke-width=\"7\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(QLatin1String(Palette::light));
}

QString snowflake(double cx, double cy, double r, const char *colour, int width)
{
    QString d;
    for (int k = 0; k < 6; ++k) {
        // The first arm points straight up and the others follow in steps of 60 degrees. The sine
        // is subtracted because y grows downwards in SVG: with centre 64, 82 and radius 21, the
        // first arm ends at 64, 61.
        const double a = qDegreesToRadians(90.0 + k * 60.0);
        const double ex = cx + r * qCos(a), ey = cy - r * qSin(a);
        // Fixed notation with two decimals also hides rounding noise, such as a cosine of 90
        // degrees that is not exactly zero.
        d += QStringLiteral("M%1 %2 L%3 %4 ").arg(cx).arg(cy).arg(ex, 0, 'f', 2).arg(ey, 0, 'f', 2);
        // A pair of short branches two thirds out on every arm.
        const double bx = cx + 0.62 * r * qCos(a), by = cy - 0.62 * r * qSin(a);
        for (int side : {-1, 1}) {
            // Each branch leans 45 degrees away from the arm's outward direction, one to either
            // side.
            const double ba = a + side * qDegreesToRadians(45.0);
            d += QStringLiteral("M%1 %2 L%3 %4 ")
                     .arg(bx, 0, 'f', 2)
                     .arg(by, 0, 'f', 2)
                     .arg(bx + 0.35 * r * qCos(ba), 0, 'f', 2)
                     .arg(by - 0.35 * r * qSin(ba), 0, 'f', 2);
        }
    }
    return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" stroke-linecap=\"round\"/>")
        .arg(d.trimmed(), QLatin1String(colour))
        .arg(width);
}

// The flame is drawn around the origin from y = -30 to 28. The scale acts before the shift, so dx
// and dy are plain picture units whatever the scale.
QString flame(double dx, double dy, double scale)
{
    return QStringLiteral("<g transform=\"translate(%1 %2) scale(%3)\">"
                          "<path d=\"M0 -30 C8 -16 20 -8 20 8 A20 20 0 0 1 -20 8 C-20 -4 -10 -10 -8 -20 "
                          "C-3 -13 -1 -10 0 -30 Z\" fill=\"%4\"/>"
                          "<path d=\"M0 -6 C4 0 10 4 10 12 A10 10 0 0 1 -10 12 C-10 6 -4 2 0 -6 Z\" fill=\"%5\"/></g>")
        .arg(dx)
        .arg(dy)
        .arg(scale)
        .arg(QLatin1String(Palette::orangeDark), QLatin1String(Palette::amber));
}

QString roomState(int mode)
{
    QString symbol;
    // Modes 0 to 3 have their own symbol; 4 and anything else get the open window.
    switch (mode) {
    case 0: // control off
        symbol = QStringLiteral("<path d=\"M52 70 A18 18 0 1 0 76 70 M64 62 V82\" fill=\"none\" stroke=\"%1\" "
                                "stroke-width=\"7\" stroke-linecap=\"round\"/>")
                     .arg(QLatin1String(Palette::grey));
        break;
    case 1: // optimal temperature
        symbol = QStringLiteral("<circle cx=\"64\" cy=\"82\" r=\"20\" fill=\"%1\"/>"
                                "<path d=\"M54 82 L61 89 L75 75\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\" "
                                "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
                     .arg(QLatin1String(Palette::green));
        break;
    case 2: // heating
        symbol = flame(64, 88, 1.0);
        break;
    case 3: // cooling
        symbol = snowflake(64, 82, 21, "#4fc3f7", 5);
        break;
    default: // windows open
        symbol = QStringLiteral("<rect x=\"50\" y=\"64\" width=\"32\" height=\"38\" fill=\"none\" stroke=\"%1\" "
                                "stroke-width=\"5\"/>"
                                "<path d=\"M50 64 L36 72 L36 108 L50 102 Z\" fill=\"#4fc3f7\" fill-opacity=\"0.6\" "
                                "stroke=\"#4fc3f7\" stroke-width=\"4\" stroke-linejoin=\"round\"/>")
                     .arg(QLatin1String(Palette::light));
        break;
    }
    // The symbol follows the outline in the text and is therefore painted over it.
    return doc128(roomOutline() + symbol);
}

// Radiator, heat zone and HRV tiles: 0 idle, 1 heating, 2 cooling.
QString radiatorState(int state)
{
    // A state other than 1 or 2 is shown as idle grey.
    const char *fill = state == 1 ? Palette::red : state == 2 ? Palette::blue : Palette::grey;
    QString body = QStringLiteral("<path d=\"M14 58 H114 M14 102 H114\" stroke=\"%1\" stroke-width=\"6\" "
                                  "stroke-linecap=\"round\"/>")
                       .arg(QLatin1String(Palette::slate));
    // The ribs are 16 wide and start every 17 units, at 23, 40, 57, 74 and 91. They come after the
    // pipes and cover them.
    for (int i = 0; i < 5; ++i)
        body += QStringLiteral("<rect x=\"%1\" y=\"46\" width=\"16\" height=\"68\" rx=\"7\" fill=\"%2\" stroke=\"%3\" "
                               "stroke-width=\"3\"/>")
                    .arg(23 + i * 17)
                    .arg(QLatin1String(fill), QLatin1String(Palette::light));
    if (state == 1) {
        // Three wavy lines centred on x = 42, 64 and 86. Their control points lie 6 to either
        // side, for the first one at 36 and 48.
        for (int i = 0; i < 3; ++i)
            body += QStringLiteral("<path d=\"M%1 38 C%2 32 %3 26 %1 18 C%2 12 %3 8 %1 4\" fill=\"none\" stroke=\"%4\" "
                                   "stroke-width=\"5\" stroke-linecap=\"round\"/>")
                        .arg(42 + i * 22)
                        .arg(36 + i * 22)
                        .arg(48 + i * 22)
                        .arg(QLatin1String(Palette::orange));
    } else if (state == 2) {
        // With radius 17 around y = 22 the snowflake ends at 39, above the ribs that start at 46.
        body += snowflake(64, 22, 17, "#4fc3f7", 4);
    }
    return doc128(body);
}

} // namespace

void Pictures::heating(ImageWriter &out)
{
    out.image(QStringLiteral("temp_bar.jpg"), temperatureBar());
    for (int mode = 0; mode <= 4; ++mode)
        out.svgFile(QStringLiteral("room_state%1.svg").arg(mode), roomState(mode));
    for (int state = 0; state <= 2; ++state)
        out.svgFile(QStringLiteral("radiator_state%1.svg").arg(state), radiatorState(state));
}
