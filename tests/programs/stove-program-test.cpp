#include "common/list-rows.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "heating/draw-program.h"
#include "heating/heating-fixture.h"
#include "heating/segment-asked-temp.h"
#include "programs-rig.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-program.h"
#include "widgets/info-page.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using HeatingFixture::element;
using HeatingFixture::programXml;

namespace {

struct ListRig : ProgramsRig
{
    StoveHarmonogramMgr schedule{nullptr, &rooms, &programs};
    SegmentAskedTemp askedTemp{&rooms};
    StoveProgram tab{nullptr, &ui, &rooms, &programs, &schedule, &askedTemp};

    ListRig()
    {
        const QString day = QStringLiteral("0/00:00:00/23:59:59/200");
        setPrograms(programXml(1, 0, QStringLiteral("Dom"), 0, 200, day)
                    + programXml(2, 1, QStringLiteral("Stały"), 0, 200, day)
                    + programXml(3, 0, QStringLiteral("Wolny"), 0, 200, day));
        addRoom(1, QStringLiteral("&amp;lt;i&amp;gt;Salon"), 200, 0, 1, 120, 1);
        addRoom(2, QStringLiteral("Kuchnia"), 200, 0, 1, 120, 1);
        tab.settingsProgramsReady();
        tab.settingsRoomsReady();
    }

    // The text of the information popup shown last, closing it.
    QString takeInfoText()
    {
        QString text;
        for (InfoPage *page : window.findChildren<InfoPage *>()) {
            for (QLabel *label : page->findChildren<QLabel *>())
                text += label->text();
            delete page;
        }
        return text;
    }
};

} // namespace

class StoveProgramTest : public QObject
{
    Q_OBJECT

private slots:
    // The lists, the room's own program chosen, and "Zapisz wybór" only
    // for another program.
    void choosingAProgramForARoom()
    {
        ListRig rig;
        QCOMPARE(rig.ui.stp_programList->count(), 3);
        QCOMPARE(ListRows::rowOf(rig.ui.stp_programList, 2)->text(), QStringLiteral("Stały [Niezmienny]"));
        QCOMPARE(ListRows::rowOf(rig.ui.stp_roomList, 1)->text(), QStringLiteral("&lt;i&gt;Salon"));
        QSignalSpy room(&rig.tab, &StoveProgram::setCurrentRoomId);
        rig.tab.showConfigForRoom(1);
        QCOMPARE(room.count(), 1);
        QCOMPARE(rig.tab.currentProgram(), 1);
        QVERIFY(rig.tab.graphDrawn());
        QCOMPARE(rig.tab.background()->brush().color(), QColor(QStringLiteral("#d2dae1")));
        QVERIFY(!rig.ui.stp_saveSelectedProgram->isEnabled());
        ListRows::rowOf(rig.ui.stp_programList, 3)->setSelected(true);
        rig.ui.stp_programList->setCurrentItem(ListRows::rowOf(rig.ui.stp_programList, 3));
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.stp_programList, 3));
        QVERIFY(rig.ui.stp_saveSelectedProgram->isEnabled());
        QCOMPARE(rig.tab.background()->brush().color(), QColor(158, 150, 131));
        QSignalSpy assign(&rig.tab, &StoveProgram::setTempProg);
        rig.ui.stp_saveSelectedProgram->click();
        QCOMPARE(assign.count(), 1);
        QCOMPARE(assign.at(0), (QVariantList{1, 3}));
    }

    // Room 1 given program 3, then room 2 and back, then a login, all
    // before the answer: the room opens as the choice sent, offered until
    // the controller holds it; the answer shows it as the room's program.
    void choiceOnItsWayOpensTheRoom()
    {
        ListRig rig;
        rig.tab.showConfigForRoom(1);
        QListWidgetItem *program3 = ListRows::rowOf(rig.ui.stp_programList, 3);
        program3->setSelected(true);
        rig.ui.stp_programList->setCurrentItem(program3);
        rig.tab.programItemClicked(program3);
        QSignalSpy assign(&rig.tab, &StoveProgram::setTempProg);
        rig.ui.stp_saveSelectedProgram->click();
        QCOMPARE(assign.count(), 1);
        rig.tab.roomItemClicked(ListRows::rowOf(rig.ui.stp_roomList, 2));
        QCOMPARE(rig.tab.currentProgram(), 1);
        QVERIFY(!rig.ui.stp_saveSelectedProgram->isEnabled());
        rig.tab.roomItemClicked(ListRows::rowOf(rig.ui.stp_roomList, 1));
        rig.tab.closeForm();
        QCOMPARE(rig.tab.currentProgram(), 3);
        QVERIFY(rig.ui.stp_saveSelectedProgram->isEnabled());
        rig.rooms.updateTempProg(1, 3, 0);
        rig.tab.updateTempProgForRoom(1, 3, 0);
        QCOMPARE(rig.tab.currentProgram(), 3);
        QVERIFY(!rig.ui.stp_saveSelectedProgram->isEnabled());
        QCOMPARE(rig.tab.background()->brush().color(), QColor(QStringLiteral("#d2dae1")));
    }

    // The preview's scene and painter are made on the tab's first show or
    // the first program drawn, once; updates, clock ticks, resizes and a
    // reset before then draw nothing and break nothing.
    void previewWaitsForItsFirstUse_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("tab shown") << QStringLiteral("shown");
        QTest::newRow("program drawn") << QStringLiteral("drawn");
        QTest::newRow("tab shown in the window") << QStringLiteral("window");
    }

    void previewWaitsForItsFirstUse()
    {
        QFETCH(QString, first);
        ListRig rig;
        QGraphicsView *view = rig.ui.stp_programGraph;
        QVERIFY(!rig.tab.painter());
        QVERIFY(!rig.tab.background());
        QVERIFY(!view->scene());
        rig.tab.resizeProgGraph(640, 200);
        rig.tab.updateAskedTemp(1, 0);
        rig.tab.updateTimeTick(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        rig.tab.updateProgram(1);
        rig.tab.updateRoomMode(1);
        rig.tab.programDeleted(9);
        rig.tab.clear();
        rig.tab.settingsProgramsReady();
        rig.tab.settingsRoomsReady();
        QVERIFY(!rig.tab.painter());
        QVERIFY(!view->scene());
        QVERIFY(!rig.tab.graphDrawn());
        QCOMPARE(rig.tab.currentProgram(), 1);

        QSizeF size(640, 200);
        if (first == QLatin1String("shown")) {
            rig.tab.setProgGraph(640, 200);
            QVERIFY(!rig.tab.graphDrawn());
        } else if (first == QLatin1String("drawn")) {
            rig.tab.showConfigForRoom(1);
            QVERIFY(rig.tab.graphDrawn());
        } else {
            rig.ui.stackedWidget->setCurrentIndex(Singleton::getInstance()->stovePageIdx);
            rig.ui.st_tabWidget->setCurrentWidget(rig.ui.stp_programTab);
            rig.window.resize(1024, 700);
            rig.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
            size = view->viewport()->size();
        }
        DrawProgram *painter = rig.tab.painter();
        QGraphicsRectItem *background = rig.tab.background();
        QVERIFY(painter);
        QVERIFY(background);
        QCOMPARE(view->scene(), background->scene());
        QCOMPARE(background->rect(), QRectF(QPointF(0, 0), size));

        rig.tab.showConfigForRoom(1);
        QVERIFY(rig.tab.graphDrawn());
        QCOMPARE(painter->spId(), 1);
        QCOMPARE(background->brush().color(), QColor(QStringLiteral("#d2dae1")));
        QVERIFY(painter->gaugeShown());
        QGraphicsScene *scene = view->scene();
        rig.tab.setProgGraph(700, 220);
        rig.tab.resizeProgGraph(720, 230);
        rig.tab.showConfigForRoom(2);
        QCOMPARE(view->scene(), scene);
        QCOMPARE(rig.tab.painter(), painter);
        QCOMPARE(rig.tab.background(), background);
        QCOMPARE(background->rect(), QRectF(0, 0, 720, 230));
        QVERIFY(rig.tab.graphDrawn());
    }

    // Each transfer refreshes the lists before any room is chosen: nothing
    // to draw, and nothing wrong to warn about.
    void noRoomChosenDrawsNothingQuietly()
    {
        ListRig rig;
        LogCapture log;
        rig.tab.settingsProgramsUpdated();
        rig.tab.settingsRoomsUpdated();
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.stp_programList, 2));
        rig.tab.updateProgram(2);
        QVERIFY(!rig.tab.graphDrawn());
        QCOMPARE(rig.tab.currentProgram(), 2);
        QCOMPARE(log.problems(), QStringList());
    }

    // A program in use is not deleted: the refusal names its rooms (as
    // text, not markup) and the schedule; a free one asks first.
    void deletingAProgramInUseIsRefused()
    {
        ListRig rig;
        rig.schedule.settingsStoveHarmonogramConfig(element(QStringLiteral(
            "<c><record sth_id=\"4\" sth_program=\"1\" sth_serial=\"0\" sth_date=\"2027-01-01\" sth_time=\"06:00\">"
            "<rooms/></record></c>")));
        QSignalSpy deleted(&rig.tab, &StoveProgram::deleteProgram);
        rig.tab.showConfigForRoom(1);
        rig.ui.stp_delProgram->click();
        const QString refusal = rig.takeInfoText();
        // A name that looks like markup reaches the popup as it is.
        QVERIFY2(refusal.contains(QStringLiteral("\"&lt;i&gt;Salon\"\n\"Kuchnia\"\n")), qPrintable(refusal));
        // The schedule is named as a whole; its records are not listed.
        QVERIFY2(refusal.contains(QStringLiteral("\"Kuchnia\"\n\nProgram jest używany w harmonogramach temperatury")),
                 qPrintable(refusal));
        QVERIFY2(!refusal.contains(QStringLiteral("Data:")), qPrintable(refusal));
        QCOMPARE(deleted.count(), 0);
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.stp_programList, 3));
        rig.tab.delStoveProgramOk();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 3);
    }

    // A program that a wall-panel function applies is not deleted either: the
    // refusal names the function, as text.
    void aProgramOfAPanelFunctionIsRefused()
    {
        ListRig rig;
        rig.tab.setPanelUsage([](int sp_id) -> std::optional<QString> {
            if (sp_id == 3)
                return QStringLiteral("<b>Wieczór");
            return std::nullopt;
        });
        QSignalSpy deleted(&rig.tab, &StoveProgram::deleteProgram);
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.stp_programList, 3));
        rig.ui.stp_delProgram->click();
        const QString refusal = rig.takeInfoText();
        QVERIFY2(refusal.contains(QStringLiteral("\"<b>Wieczór\" Wirtualnego Room Managera")), qPrintable(refusal));
        QVERIFY2(!refusal.contains(QStringLiteral("pomieszczeniach")), qPrintable(refusal));
        QCOMPARE(deleted.count(), 0);
    }

    // Without a chosen program "Edytuj" and "Usuń" do nothing; "Dodaj"
    // opens a new one returning to the heating page.
    void editAndDeleteNeedAProgram()
    {
        ProgramsRig rig;
        StoveHarmonogramMgr schedule(nullptr, &rig.rooms, &rig.programs);
        SegmentAskedTemp askedTemp(&rig.rooms);
        StoveProgram tab(nullptr, &rig.ui, &rig.rooms, &rig.programs, &schedule, &askedTemp);
        tab.settingsProgramsReady();
        QSignalSpy edit(&tab, &StoveProgram::editProgram);
        QSignalSpy deleted(&tab, &StoveProgram::deleteProgram);
        rig.ui.stp_editProgram->click();
        rig.ui.stp_delProgram->click();
        QCOMPARE(edit.count(), 0);
        QCOMPARE(deleted.count(), 0);
        rig.ui.stp_addProgram->click();
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.at(0), (QVariantList{0, 1}));
    }

    // The program this tab deleted leaves the list and the first one is
    // chosen.
    void deletedProgramLeavesTheList()
    {
        ListRig rig;
        rig.tab.showConfigForRoom(1);
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.stp_programList, 3));
        rig.tab.delStoveProgramOk();
        rig.programs.programDeleted(3);
        rig.tab.programDeleted(3);
        QCOMPARE(rig.ui.stp_programList->count(), 2);
        QCOMPARE(rig.tab.currentProgram(), 1);
    }
};

TARVO_TEST(StoveProgramTest)
#include "stove-program-test.moc"
