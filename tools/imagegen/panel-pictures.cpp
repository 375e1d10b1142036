/*
 * Produces the rocker buttons, the window icon, the transparency tile and the first-page banners.
 * Rockers and icon are SVG text given to ImageWriter::svg(), while the tile and the banners are
 * painted in callbacks given to ImageWriter::paint(). A banner uses both ways: its house is SVG
 * text that a QSvgRenderer draws through the painter, with the greeting set beside it.
 * Pictures::panel() starts all of it.
 */
#include "image-writer.h"
#include "palette.h"
#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Rocker of a wall panel or remote: "left" is the upper half, "right" the
// lower half. State 1: the press has commands (green); state 3: it has none
// (grey); state 0: neutral plate with the stop mark.
QString rocker(int state, bool upper)
{
    const QString plate = QStringLiteral("<rect x=\"10\" y=\"10\" width=\"108\" height=\"108\" rx=\"20\" fill=\"%1\"/>")
                              .arg(QLatin1String(Palette::light));
    // The single arg() fills both %1 markers, so the border and the dividing line share one
    // colour.
    const QString outline = QStringLiteral("<rect x=\"10\" y=\"10\" width=\"108\" height=\"108\" rx=\"20\" fill=\"none\" "
                                           "stroke=\"%1\" stroke-width=\"5\"/>"
                                           "<path d=\"M12 64 H116\" stroke=\"%1\" stroke-width=\"4\"/>")
                                .arg(QLatin1String(Palette::slate));
    const QString upChevron = QStringLiteral("M46 46 L64 30 L82 46");
    const QString downChevron = QStringLiteral("M46 82 L64 98 L82 82");
    // Kept as a template: path and colour are filled in at each use.
    const QString chevron = QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"10\" "
                                           "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    // The neutral plate looks the same for both halves, so upper is ignored here. The stop mark
    // spans 50..78 and is centred on the dividing line at 64.
    if (state == 0) {
        return svgDocument(plate + outline + chevron.arg(upChevron, QLatin1String(Palette::grey)) +
                               chevron.arg(downChevron, QLatin1String(Palette::grey)) +
                               QStringLiteral("<rect x=\"50\" y=\"50\" width=\"28\" height=\"28\" rx=\"4\" fill=\"%1\"/>")
                                   .arg(QLatin1String(Palette::slateDark)),
                           128);
    }
    // Any state other than 0 and 1 ends up grey.
    const char *active = state == 1 ? Palette::green : Palette::grey;
    // The arcs use the plate's corner radius of 20, so the coloured half fills its corners
    // exactly. The lower half is traced the other way round, hence its sweep flag of 0.
    const QString half = upper ? QStringLiteral("M10 64 V30 A20 20 0 0 1 30 10 H98 A20 20 0 0 1 118 30 V64 Z")
                               : QStringLiteral("M10 64 V98 A20 20 0 0 0 30 118 H98 A20 20 0 0 0 118 98 V64 Z");
    // Order matters: the outline follows the coloured half, which would otherwise cover the inner
    // part of the border and half of the dividing line.
    return svgDocument(plate + QStringLiteral("<path d=\"%1\" fill=\"%2\"/>").arg(half, QLatin1String(active)) +
                           outline + chevron.arg(upper ? upChevron : downChevron, QLatin1String(Palette::white)) +
                           chevron.arg(upper ? downChevron : upChevron, QLatin1String("#b0bec5")),
                       128);
}

QString houseTile()
{
    // Repeats the tile and house outline of the garage-side menu's house picture with a heavier
    // stroke and a wider door. The helpers there are local to their own source, so a change to one
    // drawing does not reach the other.
    return svgDocument(QStringLiteral("<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"20\" fill=\"%1\"/>"
                                      "<path d=\"M16 50 L50 20 L84 50 M26 44 V82 H74 V44\" fill=\"none\" "
                                      "stroke=\"#ffffff\" stroke-width=\"8\" stroke-linecap=\"round\" "
                                      "stroke-linejoin=\"round\"/>"
                                      "<rect x=\"43\" y=\"58\" width=\"14\" height=\"24\" rx=\"2\" fill=\"#ffffff\"/>")
                           .arg(QLatin1String(Palette::blue)));
}

// Illustration of the first page: a lit house on a round backdrop.
QString houseScene()
{
    // Later shapes cover earlier ones: the roof hides the foot of the chimney, and windows and
    // door lie on the wall. The colours are matched to %1..%6 by their order in arg().
    return svgDocument(QStringLiteral(
        "<circle cx=\"50\" cy=\"50\" r=\"47\" fill=\"#16324a\"/>"
        "<rect x=\"63\" y=\"26\" width=\"8\" height=\"16\" fill=\"%1\"/>"
        "<path d=\"M15 51 L50 20 L85 51 Z\" fill=\"%2\" stroke=\"%2\" stroke-width=\"3\" stroke-linejoin=\"round\"/>"
        "<rect x=\"24\" y=\"48\" width=\"52\" height=\"34\" fill=\"%3\"/>"
        "<rect x=\"30\" y=\"56\" width=\"13\" height=\"11\" rx=\"1\" fill=\"%4\"/>"
        "<rect x=\"57\" y=\"56\" width=\"13\" height=\"11\" rx=\"1\" fill=\"%4\"/>"
        "<rect x=\"44.5\" y=\"64\" width=\"11\" height=\"18\" rx=\"1\" fill=\"%1\"/>"
        "<rect x=\"12\" y=\"81\" width=\"76\" height=\"4\" rx=\"2\" fill=\"%5\"/>"
        "<path d=\"M40 12 A14 14 0 0 1 60 12 M35 7 A21 21 0 0 1 65 7\" fill=\"none\" stroke=\"%6\" "
        "stroke-width=\"2.5\" stroke-linecap=\"round\"/>")
                           .arg(QLatin1String(Palette::slate), QLatin1String(Palette::orange),
                                QLatin1String(Palette::light), QLatin1String(Palette::amber),
                                QLatin1String(Palette::green), QLatin1String(Palette::blue)));
}

struct Greeting
{
    // Goes into the file name: "pl" gives fp_image_pl.jpg.
    const char *language;
    const char *title;
    const char *subtitle;
};

// Height of the first page's subtitle in its picture.
const int subtitlePixels = 46;

// Titles and subtitles are UTF-8 and must be decoded as such before they are drawn.
const Greeting greetings[] = {
    {"pl", "Witaj w domu", "Twój dom na wyciągnięcie ręki"},
    {"en", "Welcome home", "Your home at your fingertips"},
    {"de", "Willkommen zu Hause", "Ihr Zuhause auf einen Fingertipp"},
};

void firstPage(ImageWriter &out, const Greeting &g)
{
    // A wide banner with large type: on a small panel the page shows it at a
    // third of its size or less, and the subtitle must stay readable there.
    // The page takes the colour of the corner pixel for the area around the
    // scaled picture, so the edges stay one plain colour.
    const QSize size(1024, 400);
    // The callback below holds the renderer, the greeting and the size by reference, so it may run
    // only while this function is active.
    QSvgRenderer scene(houseScene().toUtf8());
    out.paint(QStringLiteral("fp_image_%1.jpg").arg(QLatin1String(g.language)), size,
              [&](QPainter &p) {
                  // The 320 square leaves 40 pixels above, below and to its left, and 40 more
                  // before the text column at 400.
                  scene.render(&p, QRectF(40, 40, 320, 320));
                  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
                  // The height of 400 serves for measuring; the text is drawn in boxes of the
                  // measured heights.
                  const QRectF column(400, 0, 590, 400);
                  QFont title(QStringLiteral("DejaVu Sans"));
                  // Sizes in pixels keep the layout independent of the screen's resolution.
                  title.setPixelSize(72);
                  title.setBold(true);
                  QFont sub(QStringLiteral("DejaVu Sans"));
                  sub.setPixelSize(subtitlePixels);
                  const QString titleText = QString::fromUtf8(g.title);
                  const QString subText = QString::fromUtf8(g.subtitle);
                  const int gap = 24;
                  // Measured with the same font, width and flags as the drawing below, so that the
                  // lines wrap at the same places.
                  const QRectF titleBox = QFontMetricsF(title).boundingRect(column, flags, titleText);
                  const QRectF subBox = QFontMetricsF(sub).boundingRect(column, flags, subText);
                  // Centres title, gap and subtitle as one block: heights of 170 and 108 give (400
                  // - 170 - 24 - 108) / 2 = 49. Text taller than the picture would make this
                  // negative and start above its edge.
                  const qreal top = (size.height() - titleBox.height() - gap - subBox.height()) / 2;
                  p.setFont(title);
                  p.setPen(QColor(Palette::white));
                  p.drawText(QRectF(column.left(), top, column.width(), titleBox.height()), flags, titleText);
                  p.setFont(sub);
                  p.setPen(QColor(QStringLiteral("#90caf9")));
                  p.drawText(QRectF(column.left(), top + titleBox.height() + gap, column.width(), subBox.height()),
                             flags, subText);
              },
              Palette::night);
}

} // namespace

void Pictures::panel(ImageWriter &out)
{
    const QSize rockerSize(128, 128);
    // One file serves state 0, since rocker() draws the same plate for either half.
    out.svg(QStringLiteral("button-1-state-0-left.png"), rocker(0, true), rockerSize);
    for (int state : {1, 3}) {
        out.svg(QStringLiteral("button-1-state-%1-left.png").arg(state), rocker(state, true), rockerSize);
        out.svg(QStringLiteral("button-1-state-%1-right.png").arg(state), rocker(state, false), rockerSize);
    }

    out.svg(QStringLiteral("home-icon.ico"), houseTile(), QSize(64, 64));

    // Tile behind colour swatches: a light checkerboard shows transparency.
    out.paint(QStringLiteral("alpha.png"), QSize(16, 16), [](QPainter &p) {
        // White first, then two grey squares on the diagonal; copies laid side by side continue
        // the pattern without a seam.
        p.fillRect(0, 0, 16, 16, QColor(Palette::white));
        p.fillRect(0, 0, 8, 8, QColor(QStringLiteral("#cfd8dc")));
        p.fillRect(8, 8, 8, 8, QColor(QStringLiteral("#cfd8dc")));
    });

    for (const Greeting &g : greetings)
        firstPage(out, g);
}
