/*
 * Checks that a temperature page open on a loaded command keeps up with the controller's program
 * list while a second panel changes it. Each data row gives a program to choose, one request from
 * the other panel and the expected result. The test body chooses the program without saving, lets
 * the other session send its request, and waits until the program manager holds the new state.
 * Only then does it compare the list widget with that manager and tap save, since the request sent
 * shows which choice the page really kept.
 */
#include "common/test-registry.h"
#include "heating/temp-prog-mgr.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config-temp.h"
#include "widgets/info-page.h"

#include <QLabel>
#include <QScrollBar>

using namespace PanelE2e;

namespace {

// Upper limit of each wait, in milliseconds; a wait ends as soon as its condition holds.
const int waitMs = 20000;

QString program(const QString &command, int sp_id, const QString &name)
{
    // The two-string arg() fills %1, in both the opening and closing tag, and %2 in one pass; the
    // later arg() then fills %3, the lowest marker left. The two sequences meet at 06:30:00.
    return QStringLiteral("<%1><program sp_name=\"%2\" sp_strict=\"0\" sp_id=\"%3\"><programData>"
                          "<spSeq from=\"00:00:00\" to=\"06:30:00\" askedTemp=\"170\" num=\"0\"/>"
                          "<spSeq from=\"06:30:00\" to=\"23:59:59\" askedTemp=\"205\" num=\"1\"/>"
                          "</programData></program></%1>")
        .arg(command, name)
        .arg(sp_id);
}

// The save of command 1 of function 7's up-short press (room 3) with a program.
QString savedWith(int sp_id)
{
    return QStringLiteral("<modTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" sp_id=\"%1\">"
                          "<rooms><r room_id=\"3\"/></rooms></cmd></modTempCommand>")
        .arg(sp_id);
}

// Needs an exact match with the label's whole text, and leaves the page open, so it can be polled
// repeatedly.
bool infoShown(MainWindow *window, const QString &message)
{
    for (InfoPage *page : window->findChildren<InfoPage *>()) {
        const auto *text = page->findChild<QLabel *>(QStringLiteral("ip_text"));
        if (text && text->text() == message)
            return true;
    }
    return false;
}

} // namespace

// The temperature page of a panel function lists the controller's programs
// while another panel adds, deletes or renames them: the user's unsaved
// choice stays chosen, and a choice whose program is gone is not sent.
class PanelTempProgramListE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void followsThePrograms_data()
    {
        // The program the user chose for the loaded command, and another
        // panel's "temp" request, if any.
        QTest::addColumn<int>("chosen");
        // Empty means that no second panel connects at all.
        QTest::addColumn<QString>("change");
        // The programs listed, the row chosen after it (0: none), the name
        // the chosen program has then, and what "Zapisz zmiany" sends
        // (empty: nothing).
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("shown");
        // Left empty where no rename is expected, which skips both name checks.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");

        const QList<int> all{1, 2, 3, 4, 5, 6};
        QTest::newRow("nothing changed") << 3 << QString() << all << 3 << QString() << savedWith(3);
        // The request carries sp_id 0, while the new program is expected under id 7, after the
        // existing 1 to 6.
        QTest::newRow("added") << 3 << program(QStringLiteral("addProgram"), 0, QStringLiteral("Gość"))
                               << QList<int>{1, 2, 3, 4, 5, 6, 7} << 3 << QString() << savedWith(3);
        QTest::newRow("deleted, not chosen") << 3 << QStringLiteral("<deleteProgram sp_id=\"6\"/>")
                                             << QList<int>{1, 2, 3, 4, 5} << 3 << QString() << savedWith(3);
        // The only case where the choice disappears: nothing is selected, nothing is sent, and a
        // message is expected instead.
        QTest::newRow("deleted, chosen") << 6 << QStringLiteral("<deleteProgram sp_id=\"6\"/>")
                                         << QList<int>{1, 2, 3, 4, 5} << 0 << QString() << QString();
        // A rename keeps id 6, so the list of ids is the same before and after.
        QTest::newRow("renamed, chosen")
            << 6 << program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą")) << all << 6
            << QStringLiteral("Weekend zimą") << savedWith(6);
    }

    void followsThePrograms()
    {
        QFETCH(int, chosen);
        QFETCH(QString, change);
        QFETCH(QList<int>, rows);
        QFETCH(int, shown);
        QFETCH(QString, name);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfigTemp *>();
        auto *programs = window->findChild<TempProgMgr *>();
        QVERIFY(page && programs);
        tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 7));
        E2eRig::tap(ui->vrm_tempPageButton);
        E2eRig::tap(ui->vrm_upShortButton2);
        tapRow(ui->vrm_commandList2, rowOf(ui->vrm_commandList2, 1));
        // The command must be loaded before a program is tapped, as the choice is read back from
        // the same page data below.
        QCOMPARE(page->data().cmd_id, 1);
        QListWidget *list = ui->vrm_programList;
        tapRow(list, rowOf(list, chosen));
        QCOMPARE(page->data().sp_id, chosen);
        // Taken after the tap on the program, so only scrolling caused by the other panel's change
        // would make a difference.
        const int scrolled = list->verticalScrollBar()->value();

        if (!change.isEmpty()) {
            E2eRig::AnotherPanel otherPanel(session);
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(E2eRig::moduleRequest(QStringLiteral("temp"), change)));
            QTRY_COMPARE_WITH_TIMEOUT(programs->progMap.keys(), rows, waitMs);
            // After a rename the ids already match, so the wait above passes at once; this one
            // waits for the new name to arrive.
            if (!name.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(programs->getProgramCN(chosen), name, waitMs);
        }

        // This comparison also guards the loop below: a failed QCOMPARE leaves the test, so
        // rows.at(row) is reached only when the ids match.
        QCOMPARE(PanelFixture::rowIds(list), rows);
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(), programs->getProgramCN(rows.at(row)));
        if (!name.isEmpty())
            QCOMPARE(rowOf(list, chosen)->text(), name);
        const QList<QListWidgetItem *> selected = list->selectedItems();
        // An empty selection counts as 0, the value the "deleted, chosen" row expects.
        QCOMPARE(selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt(), shown);
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);

        // Drops what was recorded so far, so the save is judged on its own requests.
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->vrm_modProgram, QStringLiteral("panel"), sent, waitMs);
        // Sending nothing is not enough here: the user must also be told that the program is gone.
        if (sent.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(infoShown(window, QStringLiteral("Tego programu już nie ma")), waitMs);
    }
};

TARVO_TEST(PanelTempProgramListE2eTest)
#include "panel-temp-program-list-e2e-test.moc"
