#include "common/test-registry.h"
#include "core/helper.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "shading/plan-frame.h"
#include "shading/watering-mgr.h"
#include "shading/watering-plan.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
QDomElement element(const QString &xml)
{
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    keep.append(doc);
    return doc.documentElement();
}

const char *house =
    "<config><zones><z wz_id=\"1\" name=\"Trawnik\"/><z wz_id=\"2\" name=\"Warzywnik\"/></zones>"
    "<valves><v v_id=\"1\" name=\"Zachód\" wz_id=\"1\"/><v v_id=\"2\" name=\"Wschód\" wz_id=\"1\"/>"
    "<v v_id=\"3\" name=\"Linia\" wz_id=\"2\"/></valves>"
    "<schedule><p w_id=\"4\" wz_id=\"1\" active=\"1\" starttime=\"06:30\" duration=\"20\" check_rain_sensor=\"1\">"
    "<days><d num=\"1\"/><d num=\"5\"/><d num=\"9\"/></days></p>"
    "<p w_id=\"2\" wz_id=\"1\" active=\"0\" starttime=\"21:00\" duration=\"5\"><days><d num=\"7\"/></days></p>"
    "<p w_id=\"3\" wz_id=\"2\" active=\"1\" starttime=\"19:00\" duration=\"10\"><days/></p></schedule>"
    "<last><l v_id=\"1\"><msg><m txt=\"a1\"/><m txt=\"a2\"/><m txt=\"a3\"/></msg></l>"
    "<l v_id=\"2\"><msg><m txt=\"b1\"/></msg></l></last>"
    "<damp_sensor active=\"0\"/><rain_sensor active=\"1\"/></config>";
} // namespace

// The watering plan page over the main window's form: zones, rows, the
// editor's modes and the exact requests; rows change only on the
// controller's confirmations.
class WateringPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstZoneWithItsPlansAndLog();
    void zoneOpenedFromItsPopup();
    void modesAndRequests();
    void confirmationsChangeTheRows();
    void rowTapAndDrag();
    void closingTheFormKeepsTheZone();
    void logGoesBelowOnANarrowPage();

private:
    QString zoneRowText(int row) const { return ui.wp_log->item(row)->text(); }

    QMainWindow window;
    Ui::MainWindow ui;
    std::unique_ptr<WateringMgr> mgr;
    std::unique_ptr<WateringPlan> page;
    QList<QDomDocument> sent;
};

void WateringPlanTest::init()
{
    Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    ui.setupUi(&window);
    mgr = std::make_unique<WateringMgr>(nullptr);
    mgr->settingsWateringConfig(element(QString::fromUtf8(house)));
    page = std::make_unique<WateringPlan>(&ui, mgr.get());
    sent.clear();
    connect(page.get(), &WateringPlan::sendToServer, this, [this](const QDomDocument &doc) { sent << doc; });
    page->settingsWateringReady();
}

void WateringPlanTest::cleanup()
{
    page.reset();
    mgr.reset();
}

void WateringPlanTest::firstZoneWithItsPlansAndLog()
{
    QCOMPARE(ui.wp_zone->count(), 2);
    QCOMPARE(ui.wp_zone->currentRow(), 0);
    QCOMPARE(page->currentZone(), 1);
    QCOMPARE(page->rows().keys(), (QList<int>{2, 4}));
    QCOMPARE(page->rowText(4), mgr->getScheduleLongString(4));
    // First lines of every valve, then second lines...; a valve with fewer lines shows what it has.
    QStringList log;
    for (int i = 0; i < ui.wp_log->count(); ++i)
        log << ui.wp_log->item(i)->text();
    QCOMPARE(log, (QStringList{"Zawór:Zachód, a1", "Zawór:Wschód, b1", "Zawór:Zachód, a2", "Zawór:Zachód, a3"}));
    // A second transfer lists each zone once.
    page->settingsWateringReady();
    QCOMPARE(ui.wp_zone->count(), 2);

    ui.wp_zone->setCurrentRow(1);
    QCOMPARE(page->currentZone(), 2);
    QCOMPARE(page->rows().keys(), QList<int>{3});
    QCOMPARE(ui.wp_log->count(), 1);
    QCOMPARE(ui.wp_log->item(0)->text(), QStringLiteral("Brak danych"));
}

void WateringPlanTest::zoneOpenedFromItsPopup()
{
    page->showZone(2);
    QCOMPARE(ui.wp_zone->currentRow(), 1);
    QCOMPARE(page->currentZone(), 2);
    QCOMPARE(page->rows().keys(), QList<int>{3});
    QCOMPARE(ui.wp_log->count(), 1);
    QCOMPARE(ui.wp_log->item(0)->text(), QStringLiteral("Brak danych"));

    page->showZone(1);
    QCOMPARE(ui.wp_zone->currentRow(), 0);
    QCOMPARE(page->rows().keys(), (QList<int>{2, 4}));
    QCOMPARE(ui.wp_log->count(), 4);
}

void WateringPlanTest::modesAndRequests()
{
    // Idle: nothing to save or delete, the editor is off.
    QVERIFY(!ui.wp_save->isEnabled());
    QVERIFY(!ui.wp_delete->isEnabled());
    QVERIFY(ui.wp_add->isEnabled());
    QVERIFY(!ui.wp_days->isEnabled());
    QCOMPARE(ui.wp_editGroup->title(), QStringLiteral("Edycja planu"));

    // Add: an empty active plan; the damp sensor is not in use, the rain sensor is.
    ui.wp_add->click();
    QVERIFY(page->isAddMode());
    QCOMPARE(ui.wp_editGroup->title(), QStringLiteral("Dodawanie planu"));
    QVERIFY(!ui.wp_add->isEnabled());
    QVERIFY(ui.wp_save->isEnabled());
    QVERIFY(ui.wp_active->isChecked());
    QVERIFY(ui.wp_days->isEnabled());
    QVERIFY(!ui.wp_dampSensor->isEnabled());
    QVERIFY(ui.wp_rainSensor->isEnabled());
    QCOMPARE(ui.wp_startTime->time(), QTime(0, 0));
    QCOMPARE(ui.wp_durationTime->value(), 1);
    ui.wp_days->item(1)->setSelected(true);
    ui.wp_days->item(3)->setSelected(true);
    ui.wp_startTime->setTime(QTime(7, 5));
    ui.wp_durationTime->setValue(12);
    ui.wp_rainSensor->setChecked(true);
    ui.wp_save->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(XmlCompare::diff(sent.at(0), QStringLiteral(
                 "<request><module name=\"watering\"><newPlan><plan wz_id=\"1\" starttime=\"07:05\" duration=\"12\""
                 " check_damp_sensor=\"0\" check_rain_sensor=\"1\" active=\"1\"><days><d num=\"2\"/><d num=\"4\"/>"
                 "</days></plan></newPlan></module></request>")),
             QString());
    // The add stays in the editor; its row comes with the controller's confirmation.
    QVERIFY(page->isAddMode());
    QCOMPARE(page->rows().size(), 2);

    // Edit: a tap on a row fills the editor from the model (day 9 selects nothing).
    page->planClicked(4);
    QVERIFY(page->isEditMode());
    QVERIFY(ui.wp_delete->isEnabled());
    QVERIFY(page->rows().value(4)->property("selected").toBool());
    QVERIFY(!page->rows().value(2)->property("selected").toBool());
    QCOMPARE(ui.wp_days->selectedItems().size(), 2);
    QCOMPARE(ui.wp_startTime->time(), QTime(6, 30));
    QCOMPARE(ui.wp_durationTime->value(), 20);
    QVERIFY(ui.wp_rainSensor->isChecked());
    ui.wp_durationTime->setValue(25);
    ui.wp_save->click();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(XmlCompare::diff(sent.at(1), QStringLiteral(
                 "<request><module name=\"watering\"><savePlan><plan w_id=\"4\" wz_id=\"1\" starttime=\"06:30\""
                 " duration=\"25\" check_damp_sensor=\"0\" check_rain_sensor=\"1\" active=\"1\"><days><d num=\"1\"/>"
                 "<d num=\"5\"/></days></plan></savePlan></module></request>")),
             QString());
    // The plan stays chosen with the editor open on it.
    QCOMPARE(page->currentPlan(), 4);
    QVERIFY(page->isEditMode());
    QVERIFY(page->rows().value(4)->property("selected").toBool());
    QVERIFY(ui.wp_save->isEnabled());
    QCOMPARE(ui.wp_durationTime->value(), 25);
    QCOMPARE(ui.wp_days->selectedItems().size(), 2);
    QCOMPARE(page->rowText(4), mgr->getScheduleLongString(4));

    // Delete: the question, then OK sends; cancel sends nothing.
    page->planClicked(2);
    ui.wp_delete->click();
    QVERIFY(page->question());
    QCOMPARE(page->question()->windowTitle(), QStringLiteral("Kasowanie programu nawadniania"));
    page->question()->close();
    QCOMPARE(sent.size(), 2);
    ui.wp_delete->click();
    emit page->question()->okClicked();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(XmlCompare::diff(sent.at(2), QStringLiteral("<request><module name=\"watering\"><deletePlan>"
                                                         "<plan w_id=\"2\" wz_id=\"1\"/></deletePlan></module>"
                                                         "</request>")),
             QString());
    QCOMPARE(page->currentPlan(), 0);
    QVERIFY(page->question());
    page->question()->close();

    // Saving with no plan selected outside add mode sends nothing.
    page->savePlan();
    page->deletePlanOk();
    QCOMPARE(sent.size(), 3);

    // Cancel leaves any mode.
    page->planClicked(4);
    ui.wp_cancel->click();
    QCOMPARE(page->currentPlan(), 0);
    QVERIFY(!page->isEditMode());
    QVERIFY(!ui.wp_days->isEnabled());
}

void WateringPlanTest::confirmationsChangeTheRows()
{
    // Added to the zone shown: a row at the end; to another zone: none.
    mgr->planAdded(element(QStringLiteral("<p w_id=\"1\" wz_id=\"1\" active=\"1\" starttime=\"05:00\" duration=\"3\"/>")));
    page->planAdded(1);
    mgr->planAdded(element(QStringLiteral("<p w_id=\"9\" wz_id=\"2\" active=\"1\" starttime=\"05:00\" duration=\"3\"/>")));
    page->planAdded(9);
    QCOMPARE(page->rows().keys(), (QList<int>{1, 2, 4}));
    page->planAdded(1);
    QCOMPARE(page->rows().size(), 3);

    // The plan being edited changes: the editor shows the stored values
    // while the user has not changed it; after, it keeps the field the user
    // changed and shows every other as stored.
    page->planClicked(4);
    mgr->planModified(element(QStringLiteral(
        "<p w_id=\"4\" wz_id=\"1\" active=\"1\" starttime=\"08:15\" duration=\"30\"><days><d num=\"2\"/></days></p>")));
    page->planModified(4);
    QCOMPARE(ui.wp_durationTime->value(), 30);
    QCOMPARE(ui.wp_startTime->time(), QTime(8, 15));
    QCOMPARE(page->rowText(4), mgr->getScheduleLongString(4));
    ui.wp_durationTime->setValue(50);
    mgr->planModified(element(QStringLiteral(
        "<p w_id=\"4\" wz_id=\"1\" active=\"1\" starttime=\"09:00\" duration=\"35\"><days><d num=\"2\"/></days></p>")));
    page->planModified(4);
    QCOMPARE(ui.wp_durationTime->value(), 50);
    QCOMPARE(ui.wp_startTime->time(), QTime(9, 0));
    QCOMPARE(page->rowText(4), mgr->getScheduleLongString(4));

    // Deleted in another zone: nothing; the plan being edited: the row goes and editing ends.
    page->planDeleted(4, 2);
    QCOMPARE(page->rows().size(), 3);
    mgr->planDeleted(element(QStringLiteral("<p w_id=\"4\" wz_id=\"1\"/>")));
    page->planDeleted(4, 1);
    QCOMPARE(page->rows().keys(), (QList<int>{1, 2}));
    QCOMPARE(page->currentPlan(), 0);
    QVERIFY(!page->isEditMode());
    QVERIFY(!ui.wp_delete->isEnabled());
    ui.wp_delete->click();
    QCOMPARE(sent.size(), 0);

    // A plan moved to another zone leaves the rows of this one.
    mgr->planModified(element(QStringLiteral("<p w_id=\"1\" wz_id=\"2\" active=\"1\" starttime=\"05:00\"/>")));
    page->planModified(1);
    QCOMPARE(page->rows().keys(), QList<int>{2});
}

void WateringPlanTest::rowTapAndDrag()
{
    PlanFrame *row = page->rows().value(4);
    QSignalSpy taps(row, &PlanFrame::clicked);
    QSignalSpy moves(row, &PlanFrame::moveY);
    auto send = [row](QEvent::Type type, QPoint pos) {
        QMouseEvent ev(type, pos, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(row, &ev);
    };
    send(QEvent::MouseButtonPress, QPoint(10, 50));
    send(QEvent::MouseMove, QPoint(40, 30));
    send(QEvent::MouseButtonRelease, QPoint(40, 30));
    QCOMPARE(taps.count(), 1);
    QCOMPARE(taps.at(0).at(0).toInt(), 4);
    QCOMPARE(moves.count(), 0);

    send(QEvent::MouseButtonPress, QPoint(10, 50));
    send(QEvent::MouseMove, QPoint(10, 29));
    send(QEvent::MouseMove, QPoint(10, 19));
    send(QEvent::MouseButtonRelease, QPoint(10, 19));
    QCOMPARE(taps.count(), 1);
    QCOMPARE(moves.count(), 2);
    QCOMPARE(moves.at(0).at(0).toInt(), 0);
    QCOMPARE(moves.at(1).at(0).toInt(), 10);
}

// A login closes the editor (a plan chosen, or an add open); the zone shown
// keeps its rows, and confirmations still reach them.
void WateringPlanTest::closingTheFormKeepsTheZone()
{
    for (const bool adding : {false, true}) {
        page->showPlanForZone(1);
        if (adding)
            page->addPlan();
        else
            page->planClicked(4);
        const QList<int> rows = page->rows().keys();
        page->closeForm();
        QCOMPARE(page->currentPlan(), 0);
        QVERIFY(!page->isAddMode());
        QVERIFY(!page->isEditMode());
        QCOMPARE(page->currentZone(), 1);
        QCOMPARE(page->rows().keys(), rows);
        QVERIFY(!ui.wp_save->isEnabled());
        QVERIFY(!ui.wp_delete->isEnabled());
    }
}

// The log sits beside the editor while both fit, below the plans when the
// window narrows, and beside again when it widens; the page never scrolls
// sideways.
void WateringPlanTest::logGoesBelowOnANarrowPage()
{
    ui.stackedWidget->setCurrentWidget(ui.wateringPlanPage);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto placeOfLog = [this] {
        int row, column, rows, columns;
        ui.gridLayout_15->getItemPosition(ui.gridLayout_15->indexOf(ui.wp_logGroup), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    const int edit = ui.wp_editGroup->minimumSizeHint().width();
    const int log = ui.wp_logGroup->minimumSizeHint().width();
    const int wide = 2 * (edit + log);
    window.resize(wide, 700);
    QTRY_COMPARE(window.width(), wide);
    QTRY_COMPARE(placeOfLog(), QPoint(1, 0));
    // Room for the editor, the page's margins and scroll bar, not the log.
    const int narrow = wide - ui.wp_pageScroll->width() + edit + 100;
    QVERIFY(log > 100);
    for (const int width : {narrow, wide}) {
        window.resize(width, 700);
        QTRY_COMPARE(placeOfLog(), width == narrow ? QPoint(0, 3) : QPoint(1, 0));
        QTRY_COMPARE(ui.wp_pageScroll->horizontalScrollBar()->maximum(), 0);
    }
}

TARVO_TEST(WateringPlanTest)
#include "watering-plan-test.moc"
