#include "common/test-registry.h"
#include "core/singleton.h"
#include "heating/draw-program.h"
#include "heating/heating-fixture.h"
#include "programs-rig.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-program.h"
#include "widgets/info-page.h"

#include <QGraphicsRectItem>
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
    StoveProgram tab{nullptr, &ui, &rooms, &programs, &schedule};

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

    QListWidgetItem *row(QListWidget *list, int id)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == id)
                return list->item(i);
        }
        return nullptr;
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
        QCOMPARE(rig.row(rig.ui.stp_programList, 2)->text(), QStringLiteral("Stały [Niezmienny]"));
        QCOMPARE(rig.row(rig.ui.stp_roomList, 1)->text(), QStringLiteral("&lt;i&gt;Salon"));
        QSignalSpy room(&rig.tab, &StoveProgram::setCurrentRoomId);
        rig.tab.showConfigForRoom(1);
        QCOMPARE(room.count(), 1);
        QCOMPARE(rig.tab.currentProgram(), 1);
        QVERIFY(rig.tab.graphDrawn());
        QCOMPARE(rig.tab.background()->brush().color(), QColor(QStringLiteral("#d2dae1")));
        QVERIFY(!rig.ui.stp_saveSelectedProgram->isEnabled());
        rig.row(rig.ui.stp_programList, 3)->setSelected(true);
        rig.ui.stp_programList->setCurrentItem(rig.row(rig.ui.stp_programList, 3));
        rig.tab.programItemClicked(rig.row(rig.ui.stp_programList, 3));
        QVERIFY(rig.ui.stp_saveSelectedProgram->isEnabled());
        QCOMPARE(rig.tab.background()->brush().color(), QColor(158, 150, 131));
        QSignalSpy assign(&rig.tab, &StoveProgram::setTempProg);
        rig.ui.stp_saveSelectedProgram->click();
        QCOMPARE(assign.count(), 1);
        QCOMPARE(assign.at(0), (QVariantList{1, 3}));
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
        rig.tab.programItemClicked(rig.row(rig.ui.stp_programList, 3));
        rig.tab.delStoveProgramOk();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 3);
    }

    // Without a chosen program "Edytuj" and "Usuń" do nothing; "Dodaj"
    // opens a new one returning to the heating page.
    void editAndDeleteNeedAProgram()
    {
        ProgramsRig rig;
        StoveHarmonogramMgr schedule(nullptr, &rig.rooms, &rig.programs);
        StoveProgram tab(nullptr, &rig.ui, &rig.rooms, &rig.programs, &schedule);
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

    // The deleted program leaves the list and the first one is chosen.
    void deletedProgramLeavesTheList()
    {
        ListRig rig;
        rig.tab.showConfigForRoom(1);
        rig.tab.programItemClicked(rig.row(rig.ui.stp_programList, 3));
        rig.programs.programDeleted(3);
        rig.tab.programDeleted(3);
        QCOMPARE(rig.ui.stp_programList->count(), 2);
        QCOMPARE(rig.tab.currentProgram(), 1);
    }
};

TARVO_TEST(StoveProgramTest)
#include "stove-program-test.moc"
