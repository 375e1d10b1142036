/*
 * Sends simulated touches to the popup button layer and compares the signals it emits, its
 * geometry, outline colours and closing animation with fixed expectations. init() provides
 * pictures, panel size and a scene; openLayer() builds a layer with one row, puts it by hand into
 * its open state and connects its signals to the shared event list. Touch tests press and release
 * at scene points from centreOf() and then read that list. Layout tests build a bare layer and
 * call setupCompleted() after addItem() before they read sizes or positions.
 */
#include "common/test-registry.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "picture-fixture.h"
#include "scene-touch.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The popup button layer on an 800 x 480 panel view with 80 x 80 side
// buttons; long presses are driven by hand instead of waiting 500 ms.
class ButtonsLayerTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each test function and also around each data row of
    // pressMatrix(), so a row starts with a new scene and an empty event list.
    void init();
    void cleanup();
    void pressMatrix_data();
    void pressMatrix();
    void stopCellLightsWhilePressed();
    void rowsShareReferenceWidthAndFont();
    void layoutIsTheSameWhenCompletedAfterEachRow();
    void manyRowsAreCappedAndMarkedForScrolling();
    void duplicateOrderIdReplacesTheRow();
    void textsAndClearing();
    void fontShrinkStopsAtOne();
    void closingReportsTheLayer();

private:
    // The flags are, in order, up short, up long, down short, down long and stop. They are read by
    // index, so the list must hold five.
    ButtonsLayer *openLayer(const QList<int> &flags, const QString &text = QStringLiteral("Roleta salon 40%"));
    QStringList record(ButtonsLayer *layer);
    QPoint centreOf(QGraphicsItem *item, qreal fx = 0.5) const;

    PictureFixture *pictures = nullptr;
    QGraphicsScene *scene = nullptr;
    QStringList events;
};

void ButtonsLayerTest::init()
{
    pictures = new PictureFixture;
    for (const char *side : {"left", "right"}) {
        for (int s = 0; s < 4; ++s)
            pictures->add(QStringLiteral("button-1-state-%1-%2").arg(s).arg(QLatin1String(side)), QSize(80, 80));
        for (int s = 0; s < 2; ++s)
            pictures->add(QStringLiteral("button-2-state-%1-%2").arg(s).arg(QLatin1String(side)), QSize(80, 80));
    }
    // The singleton outlives a test, so its sizes are written again before each one;
    // fontShrinkStopsAtOne() leaves a view width of 3 behind.
    Singleton *s = Singleton::getInstance();
    s->viewWidth = 800;
    s->viewHeight = 480;
    s->cdType = Singleton::cdTypePanelPc;
    scene = new QGraphicsScene(0, 0, 800, 480);
    events.clear();
}

void ButtonsLayerTest::cleanup()
{
    // The scene goes first: it deletes the items added to it while the pictures still exist, and
    // its destroyed signal schedules the deletion of the layer.
    delete scene;
    delete pictures;
}

ButtonsLayer *ButtonsLayerTest::openLayer(const QList<int> &f, const QString &text)
{
    auto *layer = new ButtonsLayer(1);
    // The layer gets no parent and the scene owns just the frame, so the layer's deletion is tied
    // to the scene's end. deleteLater() puts it off until events are processed.
    connect(scene, &QObject::destroyed, layer, &QObject::deleteLater);
    layer->init();
    layer->addItem(7, 7, text, 1, f.at(0), f.at(1), f.at(2), f.at(3), f.at(4));
    layer->setupCompleted();
    scene->addItem(layer->frame);
    // The state at the end of the opening animation.
    layer->frame->setGeometry(QRectF(0, 0, layer->layerWidth(), layer->layerHeight()));
    layer->frame->setOpacity(0.5);
    layer->rowsItem->setOpacity(1);
    layer->layerActive = true;
    record(layer);
    return layer;
}

// Call it once per layer: a second call would connect the lambdas again and enter each signal
// twice. openLayer() ignores the returned copy.
QStringList ButtonsLayerTest::record(ButtonsLayer *layer)
{
    const QList<QPair<QString, void (ButtonsLayer::*)(int)>> withId{
        {"upShortClicked", &ButtonsLayer::upShortClicked},     {"downShortClicked", &ButtonsLayer::downShortClicked},
        {"upLongPressed", &ButtonsLayer::upLongPressed},       {"downLongPressed", &ButtonsLayer::downLongPressed},
        {"upLongReleased", &ButtonsLayer::upLongReleased},     {"downLongReleased", &ButtonsLayer::downLongReleased},
        {"stopClicked", &ButtonsLayer::stopClicked}};
    for (const auto &entry : withId) {
        const QString name = entry.first;
        connect(layer, entry.second, this, [this, name](int id) { events << QStringLiteral("%1(%2)").arg(name).arg(id); });
    }
    connect(layer, &ButtonsLayer::closeButtonLayer, this, [this] { events << QStringLiteral("close"); });
    return events;
}

// fx is the share of the width counted from the left: 0.1 on a 200 px wide item lies 20 px in. The
// scene point is rounded to whole pixels.
QPoint ButtonsLayerTest::centreOf(QGraphicsItem *item, qreal fx) const
{
    const QRectF r = item->boundingRect();
    return item->mapToScene(QPointF(r.left() + r.width() * fx, r.center().y())).toPoint();
}

void ButtonsLayerTest::pressMatrix_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("expected");

    const QList<int> blind{1, 1, 1, 1, 1};
    // Without long presses a held button still ends as a short click; longOnly below is the
    // reverse, so there a tap yields no signal.
    const QList<int> window{1, 0, 1, 0, 1};
    const QList<int> none{0, 0, 0, 0, 0};
    const QList<int> longOnly{0, 1, 0, 1, 0};
    // gestures: tap, hold (long-press timer fires), drag (21 px before the
    // timer), holddrag (30 px after the timer), jitter (5 px, then release),
    // jitterhold (5 px, then the timer)
    QTest::newRow("blind up tap") << blind << "up" << "tap" << "upShortClicked(7)";
    QTest::newRow("blind down tap") << blind << "down" << "tap" << "downShortClicked(7)";
    QTest::newRow("blind up hold") << blind << "up" << "hold" << "upLongPressed(7) upLongReleased(7)";
    QTest::newRow("blind down hold") << blind << "down" << "hold" << "downLongPressed(7) downLongReleased(7)";
    QTest::newRow("blind down drag cancels") << blind << "down" << "drag" << "";
    QTest::newRow("blind jitter still taps") << blind << "up" << "jitter" << "upShortClicked(7)";
    QTest::newRow("blind hold then drag still stops") << blind << "down" << "holddrag"
                                                      << "downLongPressed(7) downLongReleased(7)";
    QTest::newRow("blind stop middle") << blind << "stop50" << "tap" << "stopClicked(7)";
    QTest::newRow("blind stop near edge") << blind << "stop10" << "tap" << "close";
    QTest::newRow("window up held long") << window << "up" << "hold" << "upShortClicked(7)";
    QTest::newRow("window down tap") << window << "down" << "tap" << "downShortClicked(7)";
    QTest::newRow("inactive up") << none << "up" << "tap" << "close";
    QTest::newRow("inactive down") << none << "down" << "tap" << "close";
    QTest::newRow("inactive stop") << none << "stop50" << "tap" << "close";
    QTest::newRow("long only, short press") << longOnly << "up" << "tap" << "";
    QTest::newRow("long only, held") << longOnly << "up" << "hold" << "upLongPressed(7) upLongReleased(7)";
    // Without a short press 5 px of movement already cancel the long press; with one, as in the
    // next row, the same 5 px leave it pending.
    QTest::newRow("long only, first move cancels") << longOnly << "down" << "jitterhold" << "";
    QTest::newRow("blind jitter, then held") << blind << "down" << "jitterhold"
                                             << "downLongPressed(7) downLongReleased(7)";
    QTest::newRow("frame margin") << blind << "frame" << "tap" << "close";
}

void ButtonsLayerTest::pressMatrix()
{
    QFETCH(QList<int>, flags);
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(QString, expected);
    ButtonsLayer *layer = openLayer(flags);
    ButtonsItem *row = layer->rows().value(7);
    QVERIFY(row);
    ButtonsPixmapItem *button = target == QLatin1String("down") ? row->downButton() : row->upButton();
    QPoint at;
    // The last branch serves the frame target: y = 4 lies in the 10 px margin above the first row.
    if (target == QLatin1String("up") || target == QLatin1String("down"))
        at = centreOf(button);
    else if (target == QLatin1String("stop50"))
        at = centreOf(row->stopCell(), 0.5);
    else if (target == QLatin1String("stop10"))
        at = centreOf(row->stopCell(), 0.1);
    else
        at = QPoint(40, 4);

    QSignalSpy pressed(layer, &ButtonsLayer::layerPressed);
    QSignalSpy released(layer, &ButtonsLayer::layerReleased);
    SceneTouch::press(scene, at);
    QTimer *timer = button->longPressTimer();
    // Replaces the 500 ms wait. The handler is called just when the timer still runs, so a gesture
    // that cancelled the long press gets no timeout. Stopping the timer first keeps it from firing
    // again by itself.
    auto fireTimer = [&] {
        if (timer->isActive()) {
            timer->stop();
            button->timerTimeout();
        }
    };
    if (gesture == QLatin1String("hold")) {
        fireTimer();
    } else if (gesture == QLatin1String("drag")) {
        SceneTouch::move(scene, at + QPoint(21, 0));
        fireTimer();
    } else if (gesture == QLatin1String("holddrag")) {
        fireTimer();
        SceneTouch::move(scene, at + QPoint(0, 30));
    } else if (gesture == QLatin1String("jitter")) {
        SceneTouch::move(scene, at + QPoint(5, 5));
    } else if (gesture == QLatin1String("jitterhold")) {
        SceneTouch::move(scene, at + QPoint(5, 5));
        fireTimer();
    }
    // The release comes at the press point even after a drag, so a cancelled click has to stay
    // cancelled when the finger returns to the button.
    SceneTouch::release(scene, at);
    QCOMPARE(events.join(QLatin1Char(' ')), expected);
    QVERIFY(pressed.count() >= 1);
    QVERIFY(released.count() >= 1);
    // Released, a button is back in state 0 if either kind of press is enabled, otherwise in 3:
    // window up has 1 || 0 and gives 0, none has 0 || 0 and gives 3.
    QCOMPARE(row->upButton()->getStatus(), flags.at(0) || flags.at(1) ? 0 : 3);
    QCOMPARE(row->downButton()->getStatus(), flags.at(2) || flags.at(3) ? 0 : 3);
}

void ButtonsLayerTest::stopCellLightsWhilePressed()
{
    ButtonsLayer *layer = openLayer({1, 1, 1, 1, 1});
    ButtonsTextItem *cell = layer->rows().value(7)->stopCell();
    // Finds the colour of the gradient stop at a position. qFuzzyCompare() scales its tolerance
    // with the smaller value, so 0.0 matches nothing but an exact zero. If no stop is there, the
    // invalid colour returned fails the comparison.
    auto colourAt = [cell](qreal pos) {
        for (const QGradientStop &stop : cell->outline().stops()) {
            if (qFuzzyCompare(stop.first, pos))
                return stop.second;
        }
        return QColor();
    };
    const QPoint at = centreOf(cell);
    SceneTouch::press(scene, at);
    QCOMPARE(colourAt(0.5), QColor(QStringLiteral("#FFA500")));
    QCOMPARE(colourAt(0.0), QColor(Qt::gray));
    SceneTouch::release(scene, at);
    QCOMPARE(colourAt(0.5), QColor(Qt::gray));

    // A pressed up button colours the left end of the cell's outline.
    ButtonsPixmapItem *up = layer->rows().value(7)->upButton();
    SceneTouch::press(scene, centreOf(up));
    QCOMPARE(colourAt(0.0), QColor(QStringLiteral("#FFA500")));
    up->longPressTimer()->stop();
    up->timerTimeout();
    QCOMPARE(colourAt(0.25), QColor(Qt::red));
    SceneTouch::release(scene, centreOf(up));
    QCOMPARE(colourAt(0.0), QColor(Qt::gray));
}

void ButtonsLayerTest::rowsShareReferenceWidthAndFont()
{
    ButtonsLayer layer(1);
    layer.init();
    // The second argument is the order_id. Row 3 is added first, so the positions checked below
    // must follow order_id and not the order of the calls.
    layer.addItem(1, 3, QStringLiteral("Krótki"), 1, 1, 1, 1, 1, 1);
    // Equal lengths: the row added first is the reference, although the
    // other one's text is wider.
    layer.addItem(2, 1, QStringLiteral("iiii iiii iiii"), 1, 1, 1, 1, 1, 1);
    layer.addItem(3, 2, QStringLiteral("WWWW WWWW WWWW"), 1, 1, 1, 1, 1, 1);
    layer.setupCompleted();
    // The reference is the text with the most characters, not the widest: both long texts have 14
    // against 6 in the first, and the tie goes to the one added earlier, order_id 1.
    ButtonsTextItem *reference = layer.rows().value(1)->stopCell();
    const qreal width = reference->boundingRect().width();
    const int pixelSize = reference->getFont().pixelSize();
    QCOMPARE(pixelSize, 20);
    for (ButtonsItem *row : layer.rows()) {
        QCOMPARE(row->stopCell()->boundingRect().width(), width);
        QCOMPARE(row->stopCell()->getFont().pixelSize(), pixelSize);
        QCOMPARE(row->rowItem()->rect().width(), 160 + width);
    }
    QCOMPARE(int(reference->rect().width()), int(reference->textItem()->boundingRect().width() + 40));
    // Rows sit under each other in order_id order with a 10 px margin.
    QCOMPARE(layer.rows().value(1)->rowItem()->y(), 10.0);
    QCOMPARE(layer.rows().value(2)->rowItem()->y(), 90.0);
    QCOMPARE(layer.rows().value(3)->rowItem()->y(), 170.0);
    // 10 + 3 * 80 + 10 = 260: there is a margin above and below the rows, but none in the width.
    QCOMPARE(layer.layerHeight(), 260);
    QCOMPARE(layer.layerWidth(), int(160 + width));
    QVERIFY(!layer.rowsItem->data(3).isValid());
}

void ButtonsLayerTest::layoutIsTheSameWhenCompletedAfterEachRow()
{
    // Lays out the same three rows once at the end, or after each addItem() and again at the end,
    // four times in total. The texts have 1, 7 and 2 characters, so the second row takes over as
    // reference and the first has to be laid out anew without sizes adding up.
    auto build = [](bool eachTime) {
        auto *layer = new ButtonsLayer(1);
        layer->init();
        const QStringList texts{QStringLiteral("A"), QStringLiteral("Dłuższy"), QStringLiteral("Śr")};
        for (int i = 0; i < texts.count(); ++i) {
            layer->addItem(i + 1, i + 1, texts.at(i), 2, 1, 0, 1, 0, 1);
            if (eachTime)
                layer->setupCompleted();
        }
        layer->setupCompleted();
        return layer;
    };
    QScopedPointer<ButtonsLayer> once(build(false));
    QScopedPointer<ButtonsLayer> each(build(true));
    QCOMPARE(each->layerWidth(), once->layerWidth());
    QCOMPARE(each->layerHeight(), once->layerHeight());
    for (int id : {1, 2, 3}) {
        QCOMPARE(each->rows().value(id)->rowItem()->pos(), once->rows().value(id)->rowItem()->pos());
        QCOMPARE(each->rows().value(id)->stopCell()->rect(), once->rows().value(id)->stopCell()->rect());
    }
}

void ButtonsLayerTest::manyRowsAreCappedAndMarkedForScrolling()
{
    ButtonsLayer layer(1);
    layer.init();
    for (int i = 1; i <= 12; ++i)
        layer.addItem(i, i, QStringLiteral("Funkcja %1").arg(i), 1, 1, 1, 1, 1, 1);
    layer.setupCompleted();
    // Twelve rows need 12 * 80 + 20 = 980 px. The layer stops at 320 on the 480 px high view,
    // while the rows item keeps its full height.
    QCOMPARE(layer.layerHeight(), 320);
    QCOMPARE(layer.rowsItem->rect().height(), 12 * 80 + 20.0);
    QCOMPARE(layer.rowsItem->data(3).toInt(), 1);
    // A single row needs 80 + 20 = 100 px and fits, so the mark left by the twelve rows has to be
    // taken away again.
    layer.clearLayer();
    layer.addItem(1, 1, QStringLiteral("Jedna"), 1, 1, 1, 1, 1, 1);
    layer.setupCompleted();
    QVERIFY(!layer.rowsItem->data(3).isValid());
}

void ButtonsLayerTest::duplicateOrderIdReplacesTheRow()
{
    ButtonsLayer *layer = openLayer({1, 1, 1, 1, 1});
    const int itemCount = scene->items().count();
    layer->addItem(9, 7, QStringLiteral("Nowy"), 1, 1, 1, 1, 1, 1);
    layer->setupCompleted();
    QCOMPARE(layer->rows().count(), 1);
    QCOMPARE(layer->rows().value(7)->text(), QStringLiteral("Nowy"));
    QCOMPARE(scene->items().count(), itemCount);
    SceneTouch::press(scene, centreOf(layer->rows().value(7)->upButton()));
    SceneTouch::release(scene, centreOf(layer->rows().value(7)->upButton()));
    // The signals carry the id, 9, while rows() is keyed by the order_id, 7. A single entry shows
    // that the replaced row, whose id was 7, no longer reports.
    QCOMPARE(events, QStringList{"upShortClicked(9)"});
}

void ButtonsLayerTest::textsAndClearing()
{
    ButtonsLayer *layer = openLayer({1, 1, 1, 1, 1}, QStringLiteral("Roleta 10%"));
    layer->setItemText(7, QStringLiteral("Roleta 55%"));
    QCOMPARE(layer->rows().value(7)->stopCell()->text(), QStringLiteral("Roleta 55%"));
    layer->setItemText(8, QStringLiteral("x"));
    QCOMPARE(layer->rows().value(7)->stopCell()->text(), QStringLiteral("Roleta 55%"));
    const int withRow = scene->items().count();
    layer->clearLayer();
    QVERIFY(layer->rows().isEmpty());
    // Without rows the size falls back to 10 x 10, and setupCompleted() below must cope with
    // having no reference row.
    QCOMPARE(layer->layerWidth(), 10);
    QCOMPARE(layer->layerHeight(), 10);
    QCOMPARE(scene->items().count(), withRow - 5);
    layer->setupCompleted();
    QCOMPARE(layer->layerWidth(), 10);
}

void ButtonsLayerTest::fontShrinkStopsAtOne()
{
    // No font size fits 200 wide letters into 3 px, so the shrinking has to end at its lower
    // limit. QFont does not accept a pixel size of zero or less.
    Singleton::getInstance()->viewWidth = 3;
    ButtonsLayer layer(1);
    layer.init();
    layer.addItem(1, 1, QString(200, QLatin1Char('W')), 1, 1, 1, 1, 1, 1);
    layer.setupCompleted();
    QCOMPARE(layer.rows().value(1)->stopCell()->getFont().pixelSize(), 1);
}

void ButtonsLayerTest::closingReportsTheLayer()
{
    ButtonsLayer *layer = openLayer({1, 1, 1, 1, 1});
    QSignalSpy closed(layer, &ButtonsLayer::layerClosedSig);
    layer->closePosAnimation->setStartValue(QPointF(0, 0));
    layer->closePosAnimation->setEndValue(QPointF(40, 40));
    layer->closeGroup->start();
    QCOMPARE(layer->closeGroup->totalDuration(), 300);
    // Jumping to the end finishes the group at once without an event loop, so the signal can be
    // counted in the next statement.
    layer->closeGroup->setCurrentTime(layer->closeGroup->totalDuration());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 1);
    QCOMPARE(layer->frame->opacity(), 0.0);
    QCOMPARE(layer->openGroup->totalDuration(), 500);
}

TARVO_TEST(ButtonsLayerTest)
#include "graphics-buttons-test.moc"
