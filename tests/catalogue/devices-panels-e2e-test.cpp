#include "app/tarvo-multi.h"
#include "catalogue/device-view-model.h"
#include "common/e2e-session.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "ui_main-window.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const int waitMs = 20000;
// Beyond the few seconds an answer was once waited for.
const int lateMs = 3500;

// A device's save as the devices tab sends it for an xComfort data point of
// gateway 1.
QString deviceUpdate(int actor_type, int actor_id, const QString &name, int dp, int onofftype,
                     const QList<int> &errors)
{
    QString xml = QStringLiteral("<deviceUpdate actor_type=\"%1\" actor_id=\"%2\" name=\"%3\" usbno=\"1\" dp=\"%4\" "
                                 "onofftype=\"%5\"><dispErr>")
                      .arg(actor_type)
                      .arg(actor_id)
                      .arg(name)
                      .arg(dp)
                      .arg(onofftype);
    for (int error : errors)
        xml += QStringLiteral("<er disp_err_id=\"%1\"/>").arg(error);
    return xml + QStringLiteral("</dispErr></deviceUpdate>");
}

// The real window at the smallest screen, on the devices tab.
bool openDevicesTab(E2eRig::Session &session)
{
    if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
        return false;
    Ui::MainWindow *ui = session.window->parts().ui;
    ui->stackedWidget->setCurrentWidget(ui->configPage);
    ui->c_tabWidget->setCurrentWidget(ui->dev_tab);
    QCoreApplication::processEvents();
    return true;
}

QList<int> chosenErrors(QListWidget *list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            ids << list->item(row)->data(Qt::UserRole).toInt();
    }
    return ids;
}

// The user's steps on the devices tab (xComfort devices): "device:<type>/<id>"
// taps a row of the device list, "name:<text>" types text at the end of the name,
// "error:<kind>" taps a display-error choice, "save" the save button.
bool userSteps(MainWindow *window, const QStringList &steps)
{
    Ui::MainWindow *ui = window->parts().ui;
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("device")) {
            auto *rows = window->findChild<DeviceViewModel *>();
            const QModelIndex index = rows->findItem(PanelActorTypes(arg.section(QLatin1Char('/'), 0, 0).toInt()),
                                                     arg.section(QLatin1Char('/'), 1).toInt());
            if (!index.isValid())
                return false;
            PageReveal::showRow(ui->dev_list, index);
            QTest::mouseClick(ui->dev_list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->dev_list->visualRect(index).center());
        } else if (what == QLatin1String("name")) {
            ui->dev_nameEdit_xc->end(false);
            QTest::keyClicks(ui->dev_nameEdit_xc, arg);
        } else if (what == QLatin1String("error")) {
            QListWidgetItem *item = ListRows::rowOf(ui->dev_errorDisplayWidget, arg.toInt());
            if (!item)
                return false;
            E2eRig::tapRow(ui->dev_errorDisplayWidget, item);
        } else {
            E2eRig::tap(ui->dev_saveButton);
        }
    }
    return true;
}

} // namespace

// The devices tab while the controller confirms saves to every panel: the
// tab tells its own save's answer, however late, from another panel's save.
class DevicesPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedSaves_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("unanswered"); // the controller leaves the tab's save unanswered
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("listed"); // the motion sensor's row in the device list

        // The motion sensor "Ruch salon" (data point 10) reports kinds 2 and
        // 4; the user renames it and adds kind 3.
        const QStringList edit{QStringLiteral("name: 2"), QStringLiteral("error:3")};
        const QString editSent = deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4});

        QTest::newRow("another device saved: the edit stays")
            << edit << deviceUpdate(20, 1, QStringLiteral("Żyrandol"), 1, 1, {}) << false << false
            << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << true << editSent << QStringLiteral("Ruch salon");
        QTest::newRow("the device being edited saved: the form shows it as saved")
            << edit << deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {5}) << false << false
            << QStringLiteral("Ruch salon") << QList<int>{5} << false
            << deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {5}) << QStringLiteral("Ruch salon");
        QTest::newRow("the device being edited renamed: the form and the list show the new name")
            << edit << deviceUpdate(60, 1, QStringLiteral("Ruch w salonie"), 10, 0, {2, 4}) << false << false
            << QStringLiteral("Ruch w salonie") << QList<int>{2, 4} << false
            << deviceUpdate(60, 1, QStringLiteral("Ruch w salonie"), 10, 0, {2, 4}) << QStringLiteral("Ruch w salonie");

        const QStringList save = edit + QStringList{QStringLiteral("save")};
        const QStringList back{QStringLiteral("device:20/1"), QStringLiteral("device:60/1")};
        const QString otherSave = deviceUpdate(60, 1, QStringLiteral("Ruch w salonie"), 10, 0, {4, 5});
        for (const bool late : {false, true}) {
            const char *when = late ? ", answered late" : "";
            QTest::addRow("own save%s: saved as the form shows it", when)
                << save << QString() << late << false << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << false
                << editSent << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, changed again since: the newer change stays unsaved", when)
                << (save + QStringList{QStringLiteral("error:5")}) << QString() << late << false
                << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4, 5} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4, 5}) << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, the user on another device: its edit stays", when)
                << (save + QStringList{QStringLiteral("device:20/1"), QStringLiteral("name: 3")}) << QString()
                << late << false << QStringLiteral("Żyrandol 3") << QList<int>{1} << true
                << deviceUpdate(20, 1, QStringLiteral("Żyrandol 3"), 1, 1, {1}) << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, another device and back: saved as sent", when)
                << (save + back) << QString() << late << false << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4}
                << false << editSent << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, another device and back, changed again: the newer change stays unsaved", when)
                << (save + back + QStringList{QStringLiteral("error:5")}) << QString() << late << false
                << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4, 5} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4, 5}) << QStringLiteral("Ruch salon 2");
            // The controller refused the tab's save without a word; another
            // panel's save of the device is no answer to it.
            QTest::addRow("own save never answered%s, then another panel's: the form shows what it saved", when)
                << save << otherSave << late << true << QStringLiteral("Ruch w salonie") << QList<int>{4, 5} << false
                << otherSave << QStringLiteral("Ruch w salonie");
            QTest::addRow("own save never answered%s, changed since, then another panel's: the change stays unsaved",
                          when)
                << (save + QStringList{QStringLiteral("name: b")}) << otherSave << late << true
                << QStringLiteral("Ruch salon 2 b") << QList<int>{2, 3, 4} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2 b"), 10, 0, {2, 3, 4}) << QStringLiteral("Ruch w salonie");
        }
    }

    // The motion sensor chosen and its status shown; the user's steps, then
    // another panel's save (or, without one, the tab's own) confirmed to the
    // window: the form, and what the user's next save sends.
    void confirmedSaves()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, other);
        QFETCH(bool, late);
        QFETCH(bool, unanswered);
        QFETCH(QString, name);
        QFETCH(QList<int>, errors);
        QFETCH(bool, edited);
        QFETCH(QString, sent);
        QFETCH(QString, listed);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(userSteps(window.get(), {QStringLiteral("device:60/1")}));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        if (late)
            server->options().replyDelayMs = lateMs;
        const QString saveTag = QStringLiteral("deviceUpdate");
        if (unanswered)
            server->options().leaveUnanswered[saveTag] = 1;

        E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
        QVERIFY(userSteps(window.get(), before));
        // The tab's save reached the controller before the other panel's.
        QTRY_VERIFY_WITH_TIMEOUT(!server->options().leaveUnanswered.contains(saveTag), waitMs);
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("device"), other)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("deviceUpdated")), waitMs);

        QCOMPARE(ui->dev_nameEdit_xc->text(), name);
        QCOMPARE(chosenErrors(ui->dev_errorDisplayWidget), errors);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
        QCOMPARE(window->findChild<DeviceViewModel *>()->getItemName(ActorMotionSensor, 1), listed);
        requests.clear();
        const auto saves = [](const QDomDocument &doc) {
            return doc.documentElement().firstChildElement().firstChildElement().tagName()
                   == QLatin1String("deviceUpdate");
        };
        E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("device"), sent, waitMs, saves);
    }

    // The controller renames the device shown on its own, in the module of
    // the actor behind it: the list follows, and so does the form unless the
    // user typed a name.
    void renamedOnItsOwn_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("edited");

        const QString motion = QStringLiteral("<update><module name=\"motion\"><motionSensorNameUpdate ms_id=\"1\" "
                                              "name=\"Ruch w salonie\"/></module></update>");
        const QString dimmer = QStringLiteral("<update><module name=\"light\"><updateLightStatus><circuit lc_id=\"1\" "
                                              "type=\"6\" name=\"Ruch w salonie\"/></updateLightStatus></module></update>");
        QTest::newRow("motion sensor, form unchanged: it shows the new name")
            << QStringLiteral("60/1") << motion << QStringList() << QStringLiteral("Ruch w salonie") << false;
        QTest::newRow("motion sensor, name typed: the typing stays")
            << QStringLiteral("60/1") << motion << QStringList{QStringLiteral("name: 2")}
            << QStringLiteral("Ruch salon 2") << true;
        QTest::newRow("dimmer, form unchanged: it shows the new name")
            << QStringLiteral("20/1") << dimmer << QStringList() << QStringLiteral("Ruch w salonie") << false;
    }

    void renamedOnItsOwn()
    {
        QFETCH(QString, device);
        QFETCH(QString, rename);
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(bool, edited);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), QStringList{QStringLiteral("device:") + device} + before));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);

        QDomDocument doc;
        QVERIFY(doc.setContent(rename));
        server->broadcast(doc);
        auto *rows = window->findChild<DeviceViewModel *>();
        const auto actor = static_cast<PanelActorTypes>(device.section(QLatin1Char('/'), 0, 0).toInt());
        const int id = device.section(QLatin1Char('/'), 1).toInt();
        QTRY_COMPARE_WITH_TIMEOUT(rows->getItemName(actor, id), QStringLiteral("Ruch w salonie"), waitMs);
        QCOMPARE(ui->dev_nameEdit_xc->text(), name);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
    }
};

TARVO_TEST(DevicesPanelsE2eTest)
#include "devices-panels-e2e-test.moc"
