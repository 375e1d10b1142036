/*
 * Checks how a label scales and centres its picture, judged by the pixels it paints. The tests set
 * a solid picture, have drawnRect render the label, and compare the rectangle found with the
 * expected one and with displaySize. The picture keeps its shape, grows or shrinks until it meets
 * the label's width or height, and is centred in the room left over.
 */
#include "widgets/picture-label.h"

#include "common/test-registry.h"

#include <QPainter>
#include <QtTest>

// The picture is drawn in red on a label painted white, so the drawn
// rectangle can be read back from a grab of the label.
class PictureLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void scaling_data();
    void scaling();
    void copyIsKeptOnceItFits();
    void resizeRescalesFromSource();
    void nothingWithoutPicture();

private:
    static QPixmap red(const QSize &size);
    static QRect drawnRect(PictureLabel &label);
};

QPixmap PictureLabelTest::red(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::red);
    return pixmap;
}

// Returns the bounding box of the pure red pixels; blended ones do not count. grab() paints the
// label even though it is never shown. With no red pixel the result stays the null QRect, which
// nothingWithoutPicture relies on.
QRect PictureLabelTest::drawnRect(PictureLabel &label)
{
    const QImage image = label.grab().toImage();
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

void PictureLabelTest::scaling_data()
{
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");

    // The smaller of the two ratios decides: 800/1600 = 0.5 against 600/900 = 0.67 gives 800x450,
    // and (600 - 450) / 2 = 75 is left above.
    QTest::newRow("wide picture") << QSize(800, 600) << QSize(1600, 900) << QRect(0, 75, 800, 450);
    QTest::newRow("wider picture") << QSize(800, 600) << QSize(1600, 800) << QRect(0, 100, 800, 400);
    QTest::newRow("exact size") << QSize(800, 600) << QSize(800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("same width taller") << QSize(800, 600) << QSize(800, 1200) << QRect(200, 0, 400, 600);
    QTest::newRow("tall picture") << QSize(800, 600) << QSize(300, 900) << QRect(300, 0, 200, 600);
    QTest::newRow("small wide picture") << QSize(800, 600) << QSize(200, 50) << QRect(0, 200, 800, 200);
    // Small pictures are enlarged by the same rule: 800/50 = 16 against 600/100 = 6 gives 300x600,
    // with 250 left on either side.
    QTest::newRow("small tall picture") << QSize(800, 600) << QSize(50, 100) << QRect(250, 0, 300, 600);
    QTest::newRow("small same shape") << QSize(800, 600) << QSize(400, 300) << QRect(0, 0, 800, 600);
    QTest::newRow("narrower same height") << QSize(800, 600) << QSize(400, 600) << QRect(200, 0, 400, 600);
}

void PictureLabelTest::scaling()
{
    QFETCH(QSize, label);
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);

    PictureLabel pictureLabel;
    pictureLabel.setStyleSheet(QStringLiteral("background: white"));
    pictureLabel.resize(label);
    pictureLabel.setPixmap(red(picture));
    QCOMPARE(drawnRect(pictureLabel), drawn);
    QCOMPARE(pictureLabel.displaySize(), drawn.size());
}

void PictureLabelTest::copyIsKeptOnceItFits()
{
    PictureLabel label;
    label.resize(800, 600);
    label.setPixmap(red(QSize(1600, 900)));
    label.grab();
    QCOMPARE(label.displaySize(), QSize(800, 450));
    // Painting again with nothing changed must leave the fitted size as it was.
    label.grab();
    QCOMPARE(label.displaySize(), QSize(800, 450));
}

void PictureLabelTest::resizeRescalesFromSource()
{
    PictureLabel label;
    label.setStyleSheet(QStringLiteral("background: white"));
    label.resize(800, 600);
    label.setPixmap(red(QSize(1600, 800)));
    QCOMPARE(drawnRect(label), QRect(0, 100, 800, 400));
    // The label grows past the 800x400 drawn before: 1000/1600 = 0.625 gives 1000x500, 100 from
    // the top.
    label.resize(1000, 700);
    QCOMPARE(drawnRect(label), QRect(0, 100, 1000, 500));
    label.resize(400, 600);
    QCOMPARE(drawnRect(label), QRect(0, 200, 400, 200));
}

void PictureLabelTest::nothingWithoutPicture()
{
    PictureLabel label;
    label.setStyleSheet(QStringLiteral("background: white"));
    label.resize(100, 100);
    QCOMPARE(drawnRect(label), QRect());
    // An empty label reports 0x0, which differs from a default QSize() of -1x-1.
    QCOMPARE(label.displaySize(), QSize(0, 0));
}

TARVO_TEST(PictureLabelTest)
#include "picture-label-test.moc"
