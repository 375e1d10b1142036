/*
 * Composes four round message icons as SVG text and has ImageWriter::svg() render them.
 * whiteStroke() makes the line part of a glyph, and roundIcon() lays the finished glyph over a
 * coloured disc with a darker rim.
 */
#include "image-writer.h"
#include "palette.h"
#include "pictures.h"

#include <QSize>

namespace {

QString roundIcon(const char *fill, const char *rim, const QString &glyph)
{
    // The glyph is inserted in the same arg() call as the colours and comes last in the document,
    // so it is painted over the disc.
    return svgDocument(QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"45\" fill=\"%1\" stroke=\"%2\" "
                                      "stroke-width=\"4\"/>%3")
                           .arg(QLatin1String(fill), QLatin1String(rim), glyph));
}

QString whiteStroke(const QString &path, int width = 12)
{
    // With no fill, open paths such as the tick stay plain lines.
    return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%2\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(path)
        .arg(width);
}

} // namespace

void Pictures::dialogIcons(ImageWriter &out)
{
    // 64 px: shown at their own size in popups and scaled down in list rows.
    const QSize size(64, 64);
    out.svg(QStringLiteral("icon-ok.png"),
            roundIcon(Palette::green, Palette::greenDark, whiteStroke(QStringLiteral("M28 52 L44 67 L73 36"))), size);
    out.svg(QStringLiteral("icon-error.png"),
            roundIcon(Palette::red, Palette::redDark, whiteStroke(QStringLiteral("M33 33 L67 67 M67 33 L33 67"))),
            size);
    // The dot is a circle of its own because whiteStroke() cannot produce filled shapes.
    out.svg(QStringLiteral("icon-info.png"),
            roundIcon(Palette::blue, Palette::blueDark,
                      whiteStroke(QStringLiteral("M50 46 L50 73")) +
                          QStringLiteral("<circle cx=\"50\" cy=\"29\" r=\"7.5\" fill=\"#ffffff\"/>")),
            size);
    out.svg(QStringLiteral("icon-question.png"),
            roundIcon(Palette::orange, Palette::orangeDark,
                      whiteStroke(QStringLiteral("M36 38 C36 21 64 21 64 37 C64 48 50 49 50 61"), 11) +
                          QStringLiteral("<circle cx=\"50\" cy=\"76\" r=\"7\" fill=\"#ffffff\"/>")),
            size);
}
