/*
 * Drops a panel's link to the simulated controller, lets the temperature programs change
 * meanwhile, and checks the panel's program list once it is back. Each data row pairs one change
 * with the sp_ids expected in row order and, for the rename, program 6's new name.
 */
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "heating/temp-prog-mgr.h"
#include "ui_main-window.h"

#include <QListWidget>
#include <QTest>

namespace {

const int waitMs = 20000;

// The name goes into the XML as it is, so it must hold no quote, ampersand or angle bracket.
// Temperatures are tenths of a degree: 170 is 17.0.
QString changeProgram6(const QString &name)
{
    return QStringLiteral("<changeProgram><program sp_name=\"%1\" sp_strict=\"0\" sp_id=\"6\"><programData>"
                          "<spSeq from=\"00:00:00\" to=\"06:30:00\" askedTemp=\"170\" num=\"0\"/>"
                          "<spSeq from=\"06:30:00\" to=\"23:59:59\" askedTemp=\"205\" num=\"1\"/>"
                          "</programData></program></changeProgram>")
        .arg(name);
}

} // namespace

// The wall-panel temperature command page offers the controller's programs
// after a refreshing transfer: none deleted while this panel was away, each
// under the name the controller now gives it.
class PanelTempProgramsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void afterReconnection_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("name6");

        QTest::newRow("nothing changed") << QString() << QList<int>{1, 2, 3, 4, 5, 6} << QString();
        QTest::newRow("program 6 deleted") << QStringLiteral("<deleteProgram sp_id=\"6\"/>")
                                           << QList<int>{1, 2, 3, 4, 5} << QString();
        QTest::newRow("program 6 renamed") << changeProgram6(QStringLiteral("Weekend zimą"))
                                           << QList<int>{1, 2, 3, 4, 5, 6} << QStringLiteral("Weekend zimą");
    }

    void afterReconnection()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, listed);
        QFETCH(QString, name6);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        QListWidget *list = window->parts().ui->vrm_programList;
        QCOMPARE(list->count(), 6);

        QList<QDomDocument> changes;
        // Without a change the link still drops, so that row tests the refresh alone.
        if (!change.isEmpty())
            changes << E2eRig::moduleRequest(QStringLiteral("temp"), change);
        QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));

        auto *programs = window->findChild<TempProgMgr *>();
        QVERIFY(programs);
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            const int sp_id = list->item(row)->data(Qt::UserRole).toInt();
            rows << sp_id;
            QCOMPARE(list->item(row)->text(), programs->getProgramCN(sp_id));
        }
        // Comparing the whole list catches stale, missing, doubled and reordered rows: after the
        // deletion a leftover 6 fails against 1 to 5.
        QCOMPARE(rows, listed);
        // The loop compares two values held by this panel, which could both be stale; this checks
        // the literal name. The comparison above has ensured that 6 is listed, so indexOf finds a
        // row.
        if (!name6.isEmpty())
            QCOMPARE(list->item(rows.indexOf(6))->text(), name6);
    }
};

TARVO_TEST(PanelTempProgramsE2eTest)
#include "panel-temp-programs-e2e-test.moc"
