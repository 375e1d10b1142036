/*
 * Composes SVG text for arrows, chevrons and the check tick, which ImageWriter::svg() turns into
 * image files. The helpers only return text; arrows() chooses colours, angle, file name and pixel
 * size. Single arrows and chevrons are drawn pointing up and turned around the point 50 50, so one
 * drawing serves several directions. Results of the svg() calls are not checked here, because
 * ImageWriter counts failures itself.
 */
#include "image-writer.h"
#include "palette.h"
#include "pictures.h"

#include <QSize>

namespace {

// Output size in pixels. The drawings keep their own units and are scaled to it, so this can
// change without touching a path.
const QSize arrowSize(128, 128);

struct Direction
{
    // Becomes part of the file name, so changing it renames a picture.
    const char *name;
    int angle; // rotation of the upward drawing
};

// SVG angles run clockwise on screen, so 90 turns the upward arrow to the right and 270 to the
// left.
const Direction directions[] = {{"up", 0}, {"right", 90}, {"down", 180}, {"left", 270}};

// A solid block arrow with a darker rim, legible on light and dark buttons.
QString blockArrow(const char *fill, const char *rim, int angle)
{
    // Markers are filled by number, not by place in the text. The first arg() takes the colours
    // for %1 and %2, and the angle then fills %3, although that stands first.
    return svgDocument(QStringLiteral("<g transform=\"rotate(%3 50 50)\">"
                                      "<path d=\"M50 7 L91 49 L66 49 L66 92 L34 92 L34 49 L9 49 Z\" fill=\"%1\" "
                                      "stroke=\"%2\" stroke-width=\"4\" stroke-linejoin=\"round\"/></g>")
                           .arg(QLatin1String(fill), QLatin1String(rim))
                           .arg(angle));
}

// A round badge with a white glyph pointing up, rotated as asked.
QString badge(const char *fill, const char *rim, const QString &glyph, int angle)
{
    // The circle stays outside the rotated group. The glyph must not contain markers such as %1,
    // because the later arg(angle) searches the combined text, glyph included.
    return svgDocument(QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"45\" fill=\"%1\" stroke=\"%2\" stroke-width=\"4\"/>"
                                      "<g transform=\"rotate(%4 50 50)\">%3</g>")
                           .arg(QLatin1String(fill), QLatin1String(rim), glyph)
                           .arg(angle));
}

// The chevron spans 37 to 61 in height, nearly centred on 50, so it stays in the middle of the
// badge when turned by 180 degrees.
const QString chevron = QStringLiteral("<path d=\"M27 61 L50 37 L73 61\" fill=\"none\" stroke=\"#ffffff\" "
                                       "stroke-width=\"13\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
const QString smallArrow = QStringLiteral("<path d=\"M50 18 L77 47 L61 47 L61 80 L39 80 L39 47 L23 47 Z\" "
                                          "fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"3\" "
                                          "stroke-linejoin=\"round\"/>");

// Short-press arrows: an arrow in a ring on a full blue tile (JPEG has no alpha).
QString roundedArrow(int angle)
{
    return svgDocument(QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"39\" fill=\"none\" stroke=\"#ffffff\" "
                                      "stroke-width=\"7\"/><g transform=\"rotate(%1 50 50)\">"
                                      "<path d=\"M50 24 L71 47 L58 47 L58 74 L42 74 L42 47 L29 47 Z\" fill=\"#ffffff\" "
                                      "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\"/></g>")
                           .arg(angle));
}

// Two chevrons pointing left, mirrored for right; the floor plan's page arrows.
QString doubleChevron(bool right)
{
    const QString path = QStringLiteral("M54 18 L22 50 L54 82 M82 18 L50 50 L82 82");
    // Used twice with the same path, first 19 wide in dark blue and then 12 wide in blue on top.
    // The difference leaves a dark rim of 3.5 units on each side.
    const QString stroke = QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    // The mirror maps x to 100 - x, so the outer tip at 22 moves to 78.
    return svgDocument(QStringLiteral("<g transform=\"%1\">%2%3</g>")
                           .arg(right ? QStringLiteral("translate(100 0) scale(-1 1)") : QString(),
                                stroke.arg(path, QLatin1String(Palette::blueDark)).arg(19),
                                stroke.arg(path, QLatin1String(Palette::blue)).arg(12)));
}

} // namespace

void Pictures::arrows(ImageWriter &out)
{
    for (const Direction &d : directions)
        out.svg(QStringLiteral("arrow_blue_%1.png").arg(QLatin1String(d.name)),
                blockArrow(Palette::blue, Palette::blueDark, d.angle), arrowSize);
    out.svg(QStringLiteral("arrow_red_up.png"), blockArrow(Palette::red, Palette::redDark, 0), arrowSize);
    out.svg(QStringLiteral("arrow_green_down.png"), blockArrow(Palette::green, Palette::greenDark, 180), arrowSize);

    out.svg(QStringLiteral("red-go-up-md.png"), badge(Palette::red, Palette::redDark, chevron, 0), arrowSize);
    out.svg(QStringLiteral("go-down-md.png"), badge(Palette::blue, Palette::blueDark, chevron, 180), arrowSize);
    out.svg(QStringLiteral("temp_arrow_up.png"), badge(Palette::red, Palette::redDark, smallArrow, 0), arrowSize);

    // The blue background fills the area around the ring. ImageWriter drops the alpha channel for
    // .jpg names, so transparent corners could not survive.
    out.svg(QStringLiteral("arrow-blue-rounded-up.jpg"), roundedArrow(0), arrowSize, Palette::blue);
    out.svg(QStringLiteral("arrow-blue-rounded-down.jpg"), roundedArrow(180), arrowSize, Palette::blue);

    out.svg(QStringLiteral("blue_left_double_arrow.png"), doubleChevron(false), QSize(96, 96));
    out.svg(QStringLiteral("blue_right_double_arrow.png"), doubleChevron(true), QSize(96, 96));

    // The tick of a checked box: dark on the box's light fill, so that a
    // checked box never reads as a disabled one.
    out.svg(QStringLiteral("check-tick.png"),
            svgDocument(QStringLiteral("<path d=\"M20 52 L41 73 L81 28\" fill=\"none\" stroke=\"%1\" "
                                       "stroke-width=\"14\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
                            .arg(QLatin1String(Palette::slateDark))),
            QSize(56, 56));
}
