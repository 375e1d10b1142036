/*
 * Runs the motion-light page against a real form and a real model, with the controller's side
 * played by XML. Configuration and answers go into MotionMgr, whose signals update the
 * MotionConfig page; the tests then read the table, the sensor list, the buttons and the page's
 * buffer. Requests travel the other way: the page emits sendToServer, and the rig collects the
 * documents in a list that the tests compare with the expected XML. Sensors are loaded when the
 * rig is built, and tasks have to follow through settings before a row can be clicked.
 */
#include "catalogue/actor-mgr.h"
#include "common/test-registry.h"
#include "rules-rig.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "rules/motion-config.h"
#include "sensors/motion-mgr.h"
#include "panels/control-panel-mgr.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

namespace {

using RulesRig::element;
using RulesRig::panelFunction;
using RulesRig::question;

// Builds one binding for all seven days. The sensors come as a comma-separated list: "1,3" gives
// two actor elements, and an empty string gives none.
QString task(int mc_id, const QString &attrs, const QString &sensors, const QString &assign = QString())
{
    QString ids;
    for (const QString &id : sensors.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids += QStringLiteral("<a actor_id=\"%1\"/>").arg(id);
    // The number goes in first, then the three texts in one call. A multi-argument arg() does not
    // search the inserted texts again, so a percent sign in one of them cannot swallow the next.
    return QStringLiteral("<task mc_id=\"%1\" actor_type=\"60\" %2><days><d day=\"1\"/><d day=\"2\"/><d day=\"3\"/>"
                          "<d day=\"4\"/><d day=\"5\"/><d day=\"6\"/><d day=\"7\"/></days><actors>%3</actors>"
                          "<assign>%4</assign></task>")
        .arg(mc_id)
        .arg(attrs, ids, assign);
}

// An active binding of kind 1, five minutes long and without a time range, for tests where the
// schedule is of no interest.
const QString allDay = QStringLiteral("active=\"1\" mc_type=\"1\" mc_time=\"5\" mc_all_day=\"1\"");

QString request(const QString &command)
{
    return QStringLiteral("<request><module name=\"motion\">%1</module></request>").arg(command);
}

// The motion-light tab on a real form and its model.
struct MotionPageRig : RulesRig::FormRig
{
    ActorMgr *actorMgr;
    MotionMgr *mgr;
    MotionConfig *page;

    // The page takes both managers as arguments, so they are created first. The signals are
    // connected before the sensors are loaded, so that nothing the model reports from then on
    // misses the page.
    MotionPageRig()
    {
        actorMgr = new ActorMgr(&window, nullptr);
        mgr = new MotionMgr(&window);
        page = new MotionConfig(&window, &ui, mgr, nullptr, nullptr, &taskUsers, actorMgr, nullptr);
        // Requests stop here: each document is kept, so a test can check both its content and that
        // no further one was sent.
        QObject::connect(page, &MotionConfig::sendToServer, &window, [this](const QDomDocument &doc) { sent << doc; });
        QObject::connect(mgr, &MotionMgr::addTask, page, &MotionConfig::addTask);
        QObject::connect(mgr, &MotionMgr::updateTask, page, &MotionConfig::updateTask);
        QObject::connect(mgr, &MotionMgr::deleteTask, page, &MotionConfig::deleteTask);
        QObject::connect(mgr, &MotionMgr::motionSensorNameUpdated, page, &MotionConfig::motionSensorNameUpdated);
        // The ids 1 to 3 match the list rows 1 to 3, because row 0 is a heading. Two of the names
        // are awkward on purpose: one parses to "Hol <1>", the other holds a "%2" that text
        // formatting could mistake for a placeholder.
        mgr->settingsMotionConfig(element(QStringLiteral(
            "<motionConfig><sensors><s ms_id=\"1\" name=\"Salon\"/><s ms_id=\"2\" name=\"Hol &lt;1&gt;\"/>"
            "<s ms_id=\"3\" name=\"Kuchnia %2\"/></sensors></motionConfig>")));
    }

    // Plays a full transfer: the model takes the bindings first, then the page is told to show
    // them. An empty string stands for a configuration with no bindings.
    void settings(const QString &tasks)
    {
        mgr->settingsMotionLightConfig(element(QStringLiteral("<motionLightConfig>%1</motionLightConfig>").arg(tasks)));
        page->settingsMotionLightsReady();
    }

    // Plays one message from the controller. The command name becomes the root element and also
    // picks the model's handler; the page hears of the result through the signals connected above.
    // A name that is not in the chain does nothing.
    void update(const QString &command, const QString &inner)
    {
        const QDomElement e = element(QStringLiteral("<%1>%2</%1>").arg(command, inner));
        if (command == QLatin1String("taskAdded"))
            mgr->taskAdded(e);
        else if (command == QLatin1String("taskModified"))
            mgr->taskModified(e);
        else if (command == QLatin1String("taskActorModified"))
            mgr->taskActorModified(e);
        else if (command == QLatin1String("taskDeleted"))
            mgr->taskDeleted(e);
    }

    // Imitates a mouse click: the selection is toggled first, because the page's slot expects to
    // find it already changed. The heading cannot be selected, but its click is still passed on,
    // so the page has to ignore it by itself.
    void clickSensor(int row)
    {
        QListWidgetItem *item = ui.mc_actorList->item(row);
        if (item->flags() & Qt::ItemIsSelectable)
            item->setSelected(!item->isSelected());
        page->actorItemClicked(item);
    }
};

} // namespace

class MotionConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The expected texts are Polish, so the locale is set before each test rather than taken
        // from the machine.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<QString>("sensorText");
        QTest::addColumn<QString>("dayText");
        QTest::newRow("all day") << allDay << "Salon, Włącz światła na okres: 5 minut "
                                 << "Każdego dnia, przez cały dzień";
        QTest::newRow("times") << "active=\"1\" mc_type=\"2\" mc_time=\"9\" mc_from_time=\"18:30\" mc_to_time=\"06:05\""
                               << "Salon, Wyłącz światła po czasie: 9 minut "
                               << "Każdego dnia od godziny 18:30, do godziny 06:05";
        // These last two rows leave mc_time out, which reads as 0 minutes. An offset appears in
        // brackets with its sign only where it is given: +15 after dusk here, -15 after dawn in
        // the next row.
        QTest::newRow("dusk plus") << "mc_type=\"1\" mc_from_dusk=\"1\" mc_from_offset=\"15\" mc_till_dawn=\"1\""
                                   << "Salon, Włącz światła na okres: 0 minut "
                                   << "Każdego dnia od zmierzchu (+15 minut), do świtu";
        QTest::newRow("dawn minus") << "mc_type=\"1\" mc_from_dusk=\"1\" mc_till_dawn=\"1\" mc_to_offset=\"-15\""
                                    << "Salon, Włącz światła na okres: 0 minut "
                                    << "Każdego dnia od zmierzchu, do świtu (-15 minut)";
    }

    void texts()
    {
        QFETCH(QString, attrs);
        QFETCH(QString, sensorText);
        QFETCH(QString, dayText);
        MotionPageRig rig;
        rig.settings(task(1, attrs, QStringLiteral("1")));
        const MotionLightDataStruct *mc = rig.mgr->getTask(1);
        QCOMPARE(rig.page->getSensorList(*mc), sensorText);
        QCOMPARE(rig.page->getDayList(*mc), dayText);
        // The task was built without an assign part, so there are no circuits to list.
        QCOMPARE(rig.page->getCircuitList(*mc), QString());
        QCOMPARE(rig.ui.mc_table->item(0, 0)->text(), sensorText);
        QCOMPARE(rig.ui.mc_table->item(0, 1)->text(), dayText);
    }

    void taskStringTakesEachTextOnce()
    {
        MotionPageRig rig;
        rig.settings(task(1, QStringLiteral("active=\"0\" mc_type=\"1\" mc_time=\"2\" mc_all_day=\"1\""),
                          QStringLiteral("3")));
        // A name that holds "%2" stays as it is.
        QCOMPARE(rig.page->getTaskString(1, true, false),
                 QStringLiteral("NIEAKTYWNY Czujniki ruchu \"Kuchnia %2, Włącz światła na okres: 2 minut \"; "
                                "Lista dni:\"Każdego dnia, przez cały dzień\"; Obwody elektryczne:\"\""));
        // The same inactive binding loses its leading mark when the second argument is false.
        QVERIFY(!rig.page->getTaskString(1, false, false).startsWith(QStringLiteral("NIEAKTYWNY")));
        // No binding has the id 5, and the result is an empty string.
        QCOMPARE(rig.page->getTaskString(5), QString());
        QVERIFY(!(rig.ui.mc_table->item(0, 0)->flags() & Qt::ItemIsEnabled));
    }

    void sensorListHeadingIsNoTarget()
    {
        MotionPageRig rig;
        rig.settings(QString());
        // Three sensors and the heading.
        QCOMPARE(rig.ui.mc_actorList->count(), 4);
        QCOMPARE(rig.ui.mc_actorList->item(0)->text(), QStringLiteral("###- Czujniki ruchu -###"));
        rig.clickSensor(0);
        rig.clickSensor(2);
        // The click on the heading leaves no trace in the buffer; row 2 adds sensor 2.
        QCOMPARE(rig.page->buffer().actorIds, QList<int>{2});
        QCOMPARE(rig.page->buffer().actor_type, int(ActorMotionSensor));
        QVERIFY(rig.ui.mc_assignAddButton->isEnabled());
        QCOMPARE(rig.ui.mc_assignAddButton->text(), QStringLiteral("Dodaj powiązanie"));
        QVERIFY(!rig.ui.mc_delButton->isEnabled());
        // A second transfer refills the list once.
        rig.settings(QString());
        QCOMPARE(rig.ui.mc_actorList->count(), 4);
        // A rename changes the text of the one row and leaves the heading alone.
        rig.mgr->updateMotionSensorName(element(QStringLiteral("<s ms_id=\"1\" name=\"Salon duży\"/>")));
        QCOMPARE(rig.ui.mc_actorList->item(1)->text(), QStringLiteral("Salon duży"));
        QCOMPARE(rig.ui.mc_actorList->item(0)->text(), QStringLiteral("###- Czujniki ruchu -###"));
    }

    void changedSensorsAreSentAsModTaskActor()
    {
        MotionPageRig rig;
        rig.settings(task(4, allDay, QStringLiteral("1")));
        // Choosing a table row loads binding 4 into the buffer and marks its stored sensor in the
        // list.
        rig.page->taskClicked(0, 0);
        QCOMPARE(rig.ui.mc_actorList->selectedItems().size(), 1);
        QVERIFY(rig.ui.mc_assignEditButton->isEnabled());
        QVERIFY(rig.ui.mc_assignDesc->toPlainText().contains(QStringLiteral("Każdego dnia, przez cały dzień")));
        rig.clickSensor(3);
        // The buffer now holds 1 and 3 while the model still holds 1. The add button turns into
        // the modify button, and editing is blocked as long as the two differ.
        QVERIFY(rig.page->isActorsModified());
        QCOMPARE(rig.ui.mc_assignAddButton->text(), QStringLiteral("Modyfikuj powiązanie"));
        QVERIFY(!rig.ui.mc_assignEditButton->isEnabled());
        rig.ui.mc_assignAddButton->click();
        QCOMPARE(rig.sent.size(), 1);
        // The request carries the complete new set, not just the sensor that was added. An empty
        // diff means that the documents match.
        QCOMPARE(XmlCompare::diff(rig.sent.at(0),
                                  request(QStringLiteral("<modTaskActor><motion mc_id=\"4\" actor_type=\"60\"><actors>"
                                                         "<a actor_id=\"1\"/><a actor_id=\"3\"/></actors></motion>"
                                                         "</modTaskActor>"))),
                 QString());
        // The controller's answer brings the model up to the buffer's set, which ends the modified
        // state and gives the button its first text back.
        rig.update(QStringLiteral("taskActorModified"),
                   QStringLiteral("<motion mc_id=\"4\"><actors><a actor_id=\"1\"/><a actor_id=\"3\"/></actors></motion>"));
        QVERIFY(!rig.page->isActorsModified());
        QCOMPARE(rig.ui.mc_assignAddButton->text(), QStringLiteral("Dodaj powiązanie"));
        QVERIFY(rig.ui.mc_table->item(0, 0)->text().startsWith(QStringLiteral("Salon, Kuchnia %2, ")));

        // Every sensor deselected: nothing to send.
        rig.clickSensor(1);
        rig.clickSensor(3);
        QVERIFY(!rig.ui.mc_assignAddButton->isEnabled());
    }

    // The mark follows what the form would send against what the controller
    // holds: the sensors ticked again, in another order, are no change.
    void sensorsTickedAgainAreNoChange()
    {
        MotionPageRig rig;
        rig.settings(task(4, allDay, QStringLiteral("1,3")));
        rig.page->taskClicked(0, 0);
        QCOMPARE(rig.ui.mc_actorList->selectedItems().size(), 2);
        // Deselecting sensor 1 leaves 3, and ticking it again appends it, so the buffer reads 3, 1
        // against the stored 1, 3. The comparison must therefore disregard order.
        rig.clickSensor(1);
        QVERIFY(rig.page->isActorsModified());
        QCOMPARE(rig.ui.mc_assignAddButton->text(), QStringLiteral("Modyfikuj powiązanie"));
        rig.clickSensor(1);
        QCOMPARE(rig.page->buffer().actorIds, (QList<int>{3, 1}));
        QVERIFY(!rig.page->isActorsModified());
        QCOMPARE(rig.ui.mc_assignAddButton->text(), QStringLiteral("Dodaj powiązanie"));
        QVERIFY(rig.ui.mc_assignEditButton->isEnabled());
    }

    void deleteAsksAndSendsOnlyForAKnownBinding()
    {
        MotionPageRig rig;
        // Binding 4 lands in row 0 and binding 6 in row 1.
        rig.settings(task(4, allDay, QStringLiteral("2")) + task(6, allDay, QStringLiteral("1")));
        rig.page->taskClicked(0, 0);
        rig.ui.mc_delButton->click();
        AskPage1 *ask = question();
        QVERIFY(ask);
        ask->okButtonClicked();
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(rig.sent.at(0), request(QStringLiteral("<delTask><task mc_id=\"4\"/></delTask>"))),
                 QString());
        // Confirming clears the buffer straight away, without waiting for the controller to report
        // the deletion.
        QCOMPARE(rig.page->buffer().mc_id, 0);
        rig.update(QStringLiteral("taskDeleted"), QStringLiteral("<task mc_id=\"4\"/>"));
        QCOMPARE(rig.ui.mc_table->rowCount(), 1);

        // With binding 4 gone, row 0 is binding 6. This time the controller deletes it while the
        // question is still open.
        rig.page->taskClicked(0, 0);
        rig.ui.mc_delButton->click();
        QVERIFY(question());
        rig.update(QStringLiteral("taskDeleted"), QStringLiteral("<task mc_id=\"6\"/>"));
        QCOMPARE(rig.page->buffer().mc_id, 0);
        // A confirmation that comes too late names a binding the model no longer has. It must send
        // nothing, so the count stays at the one request from before.
        rig.page->deleteTaskOk(6);
        QCOMPARE(rig.sent.size(), 1);
    }

    void bindingUsedByAPanelFunctionStays()
    {
        MotionPageRig rig;
        // Makes a panel function refer to binding 4, the one the test then tries to delete.
        rig.panels.xmlFunctionConfig(panelFunction(ActorMotionTask, 4));
        rig.settings(task(4, allDay, QStringLiteral("2")));
        rig.page->taskClicked(0, 0);
        rig.ui.mc_delButton->click();
        // The use is found before the user is asked: an info page names the function, and no
        // request goes out.
        QVERIFY(!question());
        const QList<InfoPage *> infos = rig.ui.stackedWidget->findChildren<InfoPage *>();
        QCOMPARE(infos.size(), 1);
        QVERIFY(infos.first()->findChild<QLabel *>(QStringLiteral("ip_text"))->text().startsWith(
            QStringLiteral("Powiązanie jest używane w funkcji \"Wyjście <z domu>\"")));
        QVERIFY(rig.sent.isEmpty());
    }

    void addedAndReaddedBindings()
    {
        MotionPageRig rig;
        rig.settings(task(4, allDay, QStringLiteral("2")));
        // A new id is appended as the last row.
        rig.update(QStringLiteral("taskAdded"), task(9, allDay, QStringLiteral("1")));
        QCOMPARE(rig.ui.mc_table->rowCount(), 2);
        QCOMPARE(rig.page->getRowById(9), 1);
        // Adding the same id again replaces the content of its row, here sensor 1 by sensor 3, and
        // creates no duplicate.
        rig.update(QStringLiteral("taskAdded"), task(9, allDay, QStringLiteral("3")));
        QCOMPARE(rig.ui.mc_table->rowCount(), 2);
        QVERIFY(rig.ui.mc_table->item(1, 0)->text().startsWith(QStringLiteral("Kuchnia %2")));
        rig.page->settingsMotionLightsUpdated();
        QCOMPARE(rig.ui.mc_table->rowCount(), 2);
        // After a dropped link the configuration holds every binding: one it
        // leaves out is gone.
        rig.mgr->expectWholeSet();
        rig.mgr->settingsMotionLightConfig(
            element(QStringLiteral("<motionLightConfig>%1</motionLightConfig>").arg(task(9, allDay, QStringLiteral("3")))));
        rig.page->settingsMotionLightsUpdated();
        QCOMPARE(rig.ui.mc_table->rowCount(), 1);
        // Binding 4 was left out, so its lookup gives -1 and binding 9 moves up from row 1 to row
        // 0.
        QCOMPARE(rig.page->getRowById(4), -1);
        QCOMPARE(rig.page->getRowById(9), 0);
    }
};

TARVO_TEST(MotionConfigTest)
#include "motion-config-test.moc"
