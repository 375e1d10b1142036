/*
 * Checks the pictures and the click sound compiled into the client as Qt resources, by decoding
 * them instead of only looking for their paths. The picture tests are data-driven: a slot ending
 * in _data fills a table, and Qt Test runs the slot of the same name once for each row, which
 * reads its columns with QFETCH. The helpers in the unnamed namespace count visible pixels,
 * compare colours and read little-endian numbers. The sound test walks the chunks of the WAV file
 * by hand and then judges its samples. No state passes from one test to another.
 */
#include "common/test-registry.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>
#include <QtEndian>

namespace {

// The proportions that a row of pictureLoads demands: equal sides, wider than high, or nothing
// beyond the size limits.
enum class Shape { Square, Landscape, Any };

int visiblePixels(const QImage &image)
{
    // Gives the loop one known 32-bit format. A picture without an alpha channel converts to
    // opaque pixels, so each of them counts; a null image has no rows and yields 0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                ++visible;
    return visible;
}

// The tolerance bounds red, green and blue separately, and alpha plays no part. With a tolerance
// of 10, a red of 45 matches 55 but not 56.
bool sameColour(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Reads four bytes from the offset, lowest byte first, whatever the byte order of the host. The
// caller must make sure that at + 4 does not pass the end of the array.
quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

} // namespace

// Lets QTest carry a Shape in a data column, which goes through the meta-type system. The macro
// has to stand at global scope, outside the namespace that holds the enum.
Q_DECLARE_METATYPE(Shape)

// The compiled-in pictures and sounds that the pages load by resource path.
class ResourceImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureLoads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Shape>("shape");

        const char *squares[] = {
            "alpha.png",
            "arrow-blue-rounded-down.jpg",
            "arrow-blue-rounded-up.jpg",
            "arrow_blue_down.png",
            "arrow_blue_left.png",
            "arrow_blue_right.png",
            "arrow_blue_up.png",
            "arrow_green_down.png",
            "arrow_red_up.png",
            "blue_left_double_arrow.png",
            "blue_right_double_arrow.png",
            "button-1-state-0-left.png",
            "button-1-state-1-left.png",
            "button-1-state-1-right.png",
            "button-1-state-3-left.png",
            "button-1-state-3-right.png",
            "go-down-md.png",
            "red-go-up-md.png",
            "temp_arrow_up.png",
            "home-icon.ico",
            "icon-ok.png",
            "icon-error.png",
            "icon-info.png",
            "icon-question.png",
            "menu8-small.png",
            "menu_clock.png",
            "menu_devices.png",
            "menu_logic.png",
            "menu_motion.png",
            "menu_panel.png",
            "menu_pilot.png",
            "menu_profile.png",
            "menu_settings.png",
            "menu_users.png",
            "menu_exit.png",
            "menu_exit-small.png",
        };
        // The file name doubles as the row name, so a failure names the picture.
        for (const char *name : squares)
            QTest::newRow(name) << QStringLiteral(":/images/") + QLatin1String(name) << Shape::Square;
        // Side-menu entries are chosen by the controller's icon number.
        for (int iconId = 1; iconId <= 12; ++iconId) {
            // Icon 7, for example, needs both menu7.png and menu7-small.png.
            const QString large = QStringLiteral("menu%1.png").arg(iconId);
            const QString small = QStringLiteral("menu%1-small.png").arg(iconId);
            QTest::newRow(qPrintable(large)) << QStringLiteral(":/images/") + large << Shape::Square;
            QTest::newRow(qPrintable(small)) << QStringLiteral(":/images/") + small << Shape::Square;
        }
        for (const char *lang : {"pl", "en", "de"})
            QTest::newRow(qPrintable(QStringLiteral("fp_image_%1").arg(QLatin1String(lang))))
                << QStringLiteral(":/images/fp_image_%1.jpg").arg(QLatin1String(lang)) << Shape::Landscape;
        QTest::newRow("temp_bar.jpg") << QStringLiteral(":/images/temp_bar.jpg") << Shape::Any;
        // Some pages name their pictures without the slash after the colon.
        QTest::newRow("short temp_bar") << QStringLiteral(":images/temp_bar.jpg") << Shape::Any;
        QTest::newRow("short arrow_red_up") << QStringLiteral(":images/arrow_red_up.png") << Shape::Square;
        QTest::newRow("short arrow_green_down") << QStringLiteral(":images/arrow_green_down.png") << Shape::Square;
    }

    void pictureLoads()
    {
        QFETCH(QString, path);
        QFETCH(Shape, shape);

        const QPixmap pixmap(path);
        QVERIFY2(!pixmap.isNull(), qPrintable(path));
        const QSize size = pixmap.size();
        // The shorter side must reach 16 and the longer must not pass 2048: 16 x 2048 is accepted,
        // 15 x 15 is not.
        QVERIFY2(qMin(size.width(), size.height()) >= 16 && qMax(size.width(), size.height()) <= 2048,
                 qPrintable(QStringLiteral("%1 is %2 x %3").arg(path).arg(size.width()).arg(size.height())));
        if (shape == Shape::Square)
            QCOMPARE(size.width(), size.height());
        if (shape == Shape::Landscape)
            QVERIFY(size.width() > size.height());
        // A picture that rendered to nothing would load but show an empty button.
        QVERIFY2(visiblePixels(pixmap.toImage()) * 20 > size.width() * size.height(), qPrintable(path));
    }

    void statePictures_data()
    {
        QTest::addColumn<QString>("path");
        for (int mode = 0; mode <= 4; ++mode)
            QTest::newRow(qPrintable(QStringLiteral("room %1").arg(mode)))
                << QStringLiteral(":images/room_state%1.svg").arg(mode);
        for (int state = 0; state <= 2; ++state)
            QTest::newRow(qPrintable(QStringLiteral("radiator %1").arg(state)))
                << QStringLiteral(":images/radiator_state%1.svg").arg(state);
    }

    void statePictures()
    {
        QFETCH(QString, path);

        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        // The default size is how large the drawing asks to be, the view box the coordinates it is
        // drawn in. With both at 128 x 128, one drawing unit is one pixel and nothing is
        // stretched.
        QCOMPARE(renderer.defaultSize(), QSize(128, 128));
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 128, 128));
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so without the fill leftover bits could count
        // as visible pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        // More than one pixel in twenty must be visible. Of the 4096 pixels here 205 are enough
        // (205 * 20 = 4100), while 204 are not (4080).
        QVERIFY(visiblePixels(image) * 20 > 64 * 64);
    }

    void colourBar_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        // Each entry is a pixel row of the bar, then the red, green and blue expected there. The
        // bar is 340 high, so 339 is the last row that exists.
        const struct
        {
            int row, r, g, b;
        } stops[] = {
            {1, 45, 32, 31},     {12, 101, 18, 19},   {24, 149, 42, 30},   {35, 182, 68, 62},
            {45, 192, 124, 74},  {55, 225, 169, 94},  {65, 251, 238, 112}, {85, 187, 228, 102},
            {105, 126, 218, 90}, {125, 74, 202, 85},  {141, 90, 221, 213}, {160, 77, 180, 189},
            {220, 40, 81, 170},  {260, 7, 19, 139},   {320, 42, 14, 90},   {339, 70, 17, 89},
        };
        for (const auto &s : stops)
            QTest::newRow(qPrintable(QStringLiteral("row %1").arg(s.row))) << s.row << QColor(s.r, s.g, s.b);
    }

    void colourBar()
    {
        QFETCH(int, row);
        QFETCH(QColor, colour);

        const QImage bar(QStringLiteral(":/images/temp_bar.jpg"));
        // A wrong size ends the test here, which keeps the pixel read below inside the picture.
        QCOMPARE(bar.size(), QSize(20, 340));
        const QColor actual = bar.pixelColor(1, row);
        // JPEG is lossy, so a colour seldom comes back exactly; each channel may be off by up to
        // 10.
        QVERIFY2(sameColour(actual, colour, 10), qPrintable(actual.name() + QStringLiteral(" != ") + colour.name()));
    }

    void firstPageEdges_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("pl") << QStringLiteral(":/images/fp_image_pl.jpg");
        QTest::newRow("en") << QStringLiteral(":/images/fp_image_en.jpg");
    }

    // The first page paints the area around the scaled picture in the colour of
    // pixel (1, 1); the other corners must match it or the picture shows a seam.
    void firstPageEdges()
    {
        QFETCH(QString, path);

        const QImage image(path);
        QVERIFY(!image.isNull());
        const QColor corner = image.pixelColor(1, 1);
        const int w = image.width(), h = image.height();
        // The points lie one pixel in from the edges, like the reference. For an 800 x 600 picture
        // they are (798, 1), (1, 598), (798, 598) and the middle of the top edge, (400, 1).
        for (const QPoint &p : {QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2), QPoint(w / 2, 1)})
            QVERIFY2(sameColour(image.pixelColor(p), corner, 4), qPrintable(image.pixelColor(p).name()));
    }

    void clickSound()
    {
        QFile file(QStringLiteral(":/sounds/pop.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        // A plain header takes 44 bytes: 12 for the RIFF part, 24 for the format chunk and 8 for
        // the head of the data chunk. A file no longer than that has no room for samples.
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The size field leaves out the first eight bytes, that is the tag and the field itself: a
        // file of 1000 bytes must say 992.
        QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));

        int pos = 12;
        bool haveFormat = false;
        quint16 channels = 0, bits = 0;
        quint32 rate = 0;
        QByteArray samples;
        // A chunk is a four-byte id, a four-byte length and the body. The condition makes sure
        // that a whole chunk head is left before it is read.
        while (pos + 8 <= wav.size()) {
            const QByteArray id = wav.mid(pos, 4);
            const quint32 length = le32(wav, pos + 4);
            // The sum is done in 64 bits, so a huge length cannot wrap round and pass. Once it
            // holds, the casts of length to int below lose nothing.
            QVERIFY2(pos + 8 + qint64(length) <= wav.size(), id.constData());
            if (id == "fmt ") {
                // The fields read below end 16 bytes into the body, at pos + 24, so a shorter
                // chunk would be read past its end.
                QVERIFY(length >= 16);
                QCOMPARE(le16(wav, pos + 8), quint16(1)); // PCM
                channels = le16(wav, pos + 10);
                rate = le32(wav, pos + 12);
                // The factor 2 is the bytes in a 16-bit sample, a width that is itself checked
                // after the loop. Stereo at 44100 must give 176400.
                QCOMPARE(le32(wav, pos + 16), rate * channels * 2); // byte rate
                QCOMPARE(le16(wav, pos + 20), quint16(channels * 2)); // block align
                bits = le16(wav, pos + 22);
                haveFormat = true;
            } else if (id == "data") {
                samples = wav.mid(pos + 8, int(length));
            }
            // Chunk bodies are padded to an even length, and the pad byte is not counted in
            // length: a body of 5 bytes moves pos by 8 + 5 + 1 = 14.
            pos += 8 + int(length) + int(length & 1);
        }
        QVERIFY(haveFormat);
        QCOMPARE(bits, quint16(16));
        // These limits also keep the divisions by channels and rate below from dividing by zero,
        // as a failed QVERIFY leaves the test.
        QVERIFY(channels >= 1 && channels <= 2);
        QVERIFY(rate >= 8000 && rate <= 96000);
        QVERIFY(!samples.isEmpty());
        QCOMPARE(samples.size() % (channels * 2), 0);

        // A short audible click: tens of milliseconds, not silence, not clipped.
        const int frames = samples.size() / (channels * 2);
        // Whole milliseconds: 2205 frames at 44100 per second make 50.
        QVERIFY(frames * 1000 / int(rate) >= 10 && frames * 1000 / int(rate) <= 300);
        int peak = 0;
        // Goes through the samples of all channels alike. Each is widened to int before qAbs, so
        // that -32768 becomes 32768 and fails the upper limit instead of overflowing.
        for (int i = 0; i + 1 < samples.size(); i += 2)
            peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(reinterpret_cast<const uchar *>(samples.constData() + i)))));
        QVERIFY(peak > 3000);
        QVERIFY(peak < 32767);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
TARVO_TEST(ResourceImagesTest)
#include "resource-images-test.moc"
