/*
 * Runs the timed-rule page on the real main window form, from loading rules to the requests it
 * sends and the confirmations it gets back. Page joins the parts: the manager's signals go to the
 * page's slots, and the documents the page sends collect in a list. A test loads rules, selects
 * one, acts through the page's slots and compares the XML sent. It then feeds the controller's
 * answer to updateCronInfo and checks that table and buffer follow it. The day picker and the
 * reading and writing of days are also tested by themselves.
 */
#include "commands/rule-xml.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/task-users.h"
#include "panels/control-panel-mgr.h"
#include "rules-rig.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/days-param.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTest>

#include <memory>

using namespace RulesRig;

namespace {

// The timed-rule tab on the real form over the rig's installation.
struct Page
{
    Installation house;
    ControlPanelMgr panelMgr{nullptr};
    TaskUsers taskUsers;
    QMainWindow window;
    Ui::MainWindow ui;
    // Declared after the managers, the window and the form it holds pointers to, so it is
    // destroyed before them.
    std::unique_ptr<CronConfig> page;
    QList<QDomDocument> sent;

    Page()
    {
        // The widgets exist only once setupUi has run, so it comes before the page that is given
        // the form.
        ui.setupUi(&window);
        // Answers who uses a rule from the panel functions loaded in panelMgr; deleting() relies
        // on it to have a deletion refused.
        taskUsers.setLookup([this](PanelActorTypes type, int id) { return panelMgr.functionUsing(type, id); });
        page.reset(new CronConfig(nullptr, &ui, &house.cronMgr, &house.targets, nullptr, &taskUsers,
                                  &house.names, nullptr));
        // Keeps the requests in the order sent. With the page as context object the connection
        // ends together with the page.
        QObject::connect(page.get(), &CronConfig::sendToServer, page.get(), [this](const QDomDocument &doc) { sent << doc; });
        // These carry added, updated and deleted rules from the manager to the page, so a test
        // that calls updateCronInfo sees the table change.
        QObject::connect(&house.cronMgr, &CronMgr::addTask, page.get(), &CronConfig::addTask);
        QObject::connect(&house.cronMgr, &CronMgr::updateTask, page.get(), &CronConfig::updateTask);
        QObject::connect(&house.cronMgr, &CronMgr::deleteTask, page.get(), &CronConfig::deleteTask);
    }

    void load(const QString &rules)
    {
        // The manager has to hold the rules before settingsCronReady tells the page to show them.
        house.cronMgr.settingsCronConfig(element(QStringLiteral("<cronConfig>%1</cronConfig>").arg(rules)));
        page->settingsCronReady();
    }
    void select(int c_id) { page->taskClicked(row(c_id), 0); }
    // Finds a rule by the c_id stored under Qt::UserRole in column 0, so tests do not depend on
    // the sorting. It gives -1 when no row has it, which deleting() uses to show that a row is
    // gone.
    int row(int c_id) const
    {
        for (int r = 0; r < ui.cc_table->rowCount(); ++r) {
            if (ui.cc_table->item(r, 0)->data(Qt::UserRole).toInt() == c_id)
                return r;
        }
        return -1;
    }
};

// A cyclic rule with one command. Its days are 5 and then 1, out of week order on purpose, so a
// page that sorted them would be noticed.
QString timedRule(int c_id, const char *time, int active = 1)
{
    return QStringLiteral("<cron c_id=\"%1\" date_type=\"1\" date=\"2026-01-05\" time=\"%2\" active=\"%3\" send_email=\"0\" email=\"\">"
                          "<days><d day=\"5\"/><d day=\"1\"/></days><action>%4</action></cron>")
        .arg(c_id)
        .arg(QString::fromLatin1(time))
        .arg(active)
        .arg(cmd(1, 10, 4));
}

} // namespace

class CronConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test function and each data row. The address list lives in a
    // singleton that outlasts the tests, so one test's addresses would otherwise reach the next.
    void init() { Singleton::getInstance()->emailList.clear(); }

    // A selected rule's time changed in place goes as modTaskDate (days in
    // the rule's order, the time wrapping midnight); the table waits for the
    // confirmation.
    void dateInPlace()
    {
        Page p;
        p.load(timedRule(3, "23:30") + timedRule(4, "08:00", 0));
        QCOMPARE(p.ui.cc_table->rowCount(), 2);
        // Rule 4 is loaded with active 0, and its row shows that by not being enabled.
        QVERIFY(!(p.ui.cc_table->item(1, 0)->flags() & Qt::ItemIsEnabled));
        // Without a selection a change sets no changed flag.
        p.page->hourUpClicked();
        QVERIFY(!p.page->isDateModified());
        p.select(3);
        QCOMPARE(p.page->buffer().c_id, 3);
        QVERIFY(p.ui.cc_delButton->isEnabled());
        // One hour on from 23:30 is 00:30. The date stays 2026-01-05, as the request below shows.
        p.page->hourUpClicked();
        QVERIFY(p.page->isDateModified());
        // While a changed time is pending, the add button turns into the button that sends it, and
        // the editor cannot be opened.
        QCOMPARE(p.ui.cc_actionAddButton->text(), QStringLiteral("Modyfikuj zdarzenie"));
        QVERIFY(!p.ui.cc_actionEditButton->isEnabled());
        // With a change pending this sends modTaskDate; without one the same slot opens the
        // editor, as in editorOpens().
        p.page->actionAddClicked();
        QCOMPARE(p.sent.size(), 1);
        QCOMPARE(diff(p.sent.first(), QStringLiteral("<request><module name=\"cron\"><modTaskDate>"
                                                     "<cron c_id=\"3\" date_type=\"1\" date=\"2026-01-05\" time=\"00:30\">"
                                                     "<days><d day=\"5\"/><d day=\"1\"/></days></cron></modTaskDate></module></request>")),
                 QString());
        // Sending does not touch the model, which keeps 23:30 until the controller answers.
        QCOMPARE(p.house.cronMgr.getTask(3)->time, QTime(23, 30));
        // The confirmation (the days in the controller's order) re-copies
        // the selected rule and ends the change.
        p.house.cronMgr.updateCronInfo(cronUpdate(QStringLiteral("<taskDateModified><cron c_id=\"3\" date_type=\"1\" date=\"2026-01-05\" "
                                                                 "time=\"00:30\"><days><d day=\"1\"/><d day=\"5\"/></days></cron></taskDateModified>")));
        QVERIFY(!p.page->isDateModified());
        QCOMPARE(p.page->buffer().time, QTime(0, 30));
        QCOMPARE(p.page->buffer().days, (QList<int>{1, 5}));
        QCOMPARE(p.ui.cc_actionAddButton->text(), QStringLiteral("Dodaj zdarzenie"));
        // Taking over the confirmation must not send anything back, or page and controller could
        // answer each other without end.
        QCOMPARE(p.sent.size(), 1);
    }

    // A confirmed change of a rule reaches the table as the cells it
    // changed: a cell that shows the same is not measured and drawn again.
    void confirmedChangeTouchesChangedCells_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QSet<int>>("columns");
        // The time is shown in column 0, and the command text in column 1 stays the same.
        QTest::newRow("time moved") << "time=\"00:30\" active=\"1\"" << QSet<int>{0};
        // Enabled is a flag of each cell, so switching the rule off touches both columns although
        // no time changed.
        QTest::newRow("switched off") << "time=\"23:30\" active=\"0\"" << QSet<int>{0, 1};
    }

    void confirmedChangeTouchesChangedCells()
    {
        QFETCH(QString, update);
        QFETCH(QSet<int>, columns);
        Page p;
        p.load(timedRule(3, "23:30"));
        p.select(3);
        QSet<int> changed;
        // Connected after loading and selecting, so the first filling of the table is not counted.
        // One signal may span several columns, hence the loop from first to last.
        QObject::connect(p.ui.cc_table->model(), &QAbstractItemModel::dataChanged, p.page.get(),
                         [&changed](const QModelIndex &from, const QModelIndex &to) {
                             for (int column = from.column(); column <= to.column(); ++column)
                                 changed << column;
                         });
        // Apart from the time and active attributes in %1, the confirmation repeats the loaded
        // rule, so any other cell that changes is one redrawn for nothing.
        p.house.cronMgr.updateCronInfo(
            cronUpdate(QStringLiteral("<taskModified><cron c_id=\"3\" date_type=\"1\" date=\"2026-01-05\" %1 "
                                      "send_email=\"0\" email=\"\"><days><d day=\"5\"/><d day=\"1\"/></days>"
                                      "<action>%2</action></cron></taskModified>")
                           .arg(update, cmd(1, 10, 4))));
        QCOMPARE(changed, columns);
    }

    // The selected rule's description is written again only for a change:
    // tapping the rule again leaves it (and its scroll bar) as it is.
    void descriptionWrittenOnlyForAChange_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("written");
        // An empty update means that the rule is tapped again instead of being changed by the
        // controller.
        QTest::newRow("tapped again") << QString() << false;
        QTest::newRow("time moved") << "00:30" << true;
    }

    void descriptionWrittenOnlyForAChange()
    {
        QFETCH(QString, update);
        QFETCH(bool, written);
        Page p;
        p.load(timedRule(3, "23:30"));
        p.select(3);
        QVERIFY(p.ui.cc_actionDesc->toPlainText().contains(QStringLiteral("23:30")));
        // Writing the same text again still emits contentsChanged, which comparing the text alone
        // would not show.
        QSignalSpy changes(p.ui.cc_actionDesc->document(), &QTextDocument::contentsChanged);
        if (update.isEmpty())
            p.select(3);
        else
            p.house.cronMgr.updateCronInfo(
                cronUpdate(QStringLiteral("<taskDateModified><cron c_id=\"3\" date_type=\"1\" date=\"2026-01-05\" "
                                          "time=\"%1\"><days><d day=\"5\"/><d day=\"1\"/></days></cron></taskDateModified>")
                               .arg(update)));
        QCOMPARE(!changes.isEmpty(), written);
        QVERIFY(p.ui.cc_actionDesc->toPlainText().contains(written ? update : QStringLiteral("23:30")));
        // A selection ended empties it.
        p.page->cancelClicked();
        QVERIFY(p.ui.cc_actionDesc->toPlainText().isEmpty());
    }

    // A cyclic rule without days cannot be sent; the picker's days come
    // back in week order whatever order they were tapped in.
    void days()
    {
        Page p;
        p.load(timedRule(3, "07:00"));
        p.select(3);
        // An empty list is what turns the button off: the loaded rule had days 5 and 1.
        p.page->daysSelected({});
        QVERIFY(!p.ui.cc_actionAddButton->isEnabled());
        p.page->selectDaysClicked();
        // The picker deletes itself after closing, so it is held by a QPointer that turns null
        // then.
        QPointer<DaysParam> picker = p.page->daysPicker();
        QVERIFY(picker);
        // It opens with the page's empty list, and closing needs at least one day.
        QVERIFY(!picker->closeButton()->isEnabled());
        // Rows count from 0 and days from 1, so row 5 is day 6 and row 1 is day 2. They are tapped
        // in falling order and come back as 2, 6.
        picker->dayList()->item(5)->setSelected(true);
        picker->dayList()->item(1)->setSelected(true);
        QVERIFY(picker->closeButton()->isEnabled());
        picker->closeClicked();
        QCOMPARE(p.page->buffer().days, (QList<int>{2, 6}));
        QVERIFY(p.ui.cc_actionAddButton->isEnabled());
        // The deletion happens in the event loop, so the test has to wait for it.
        QTRY_VERIFY(picker.isNull());
    }

    void dayPicker()
    {
        DaysParam picker(nullptr);
        picker.setDays({1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(picker.dayList()->selectedItems().count(), 7);
        // With all seven days selected the button clears them; with none selected it selects all
        // again.
        picker.selectAllClicked();
        QVERIFY(picker.dayList()->selectedItems().isEmpty());
        QVERIFY(!picker.closeButton()->isEnabled());
        picker.selectAllClicked();
        QCOMPARE(picker.dayList()->selectedItems().count(), 7);
        // Days outside 1 to 7 match no row, and setDays replaces the old selection, so nothing
        // stays selected.
        picker.setDays({0, 8, -1});
        QVERIFY(picker.dayList()->selectedItems().isEmpty());
        QCOMPARE(picker.dayList()->item(0)->data(Qt::UserRole).toInt(), 1);
    }

    // Rule XML keeps the days in the order read, repeats included, and
    // writes them back in that order; a day that is no week day is logged
    // and left out.
    void dayOrder()
    {
        // ignoreMessage also expects the message: the test fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "RuleXml::readDays malformed day: \"9\"");
        QTest::ignoreMessage(QtWarningMsg, "RuleXml::readDays malformed day: \"x\"");
        const QList<int> days = RuleXml::readDays(element(QStringLiteral(
            "<cron><days><d day=\"7\"/><x day=\"2\"/><d day=\"9\"/><d day=\"x\"/><d day=\"7\"/></days></cron>")));
        // The element named x counts as well, because the day attribute is what is read. 9 and "x"
        // drop out, which leaves 7, 2, 7.
        QCOMPARE(days, (QList<int>{7, 2, 7}));
        QDomDocument doc;
        QDomElement rule = doc.createElement(QStringLiteral("cron"));
        RuleXml::writeDays(doc, rule, days);
        QCOMPARE(XmlCompare::diff(rule, element(QStringLiteral("<cron><days><d day=\"7\"/><d day=\"2\"/><d day=\"7\"/></days></cron>"))),
                 QString());
        QDomElement empty = doc.createElement(QStringLiteral("cron"));
        // An empty list still writes the days element, so the rule keeps its usual shape.
        RuleXml::writeDays(doc, empty, {});
        QCOMPARE(XmlCompare::diff(empty, element(QStringLiteral("<cron><days/></cron>"))), QString());
    }

    // The question shows the rule; OK sends delTask and resets the page. A
    // rule deleted meanwhile closes the question and nothing is sent.
    void deleting()
    {
        Page p;
        p.load(timedRule(3, "07:00") + timedRule(4, "08:00"));
        p.select(3);
        p.page->deleteTaskClicked();
        QPointer<AskPage1> ask = p.page->question();
        QVERIFY(ask);
        ask->okButtonClicked();
        QCOMPARE(p.sent.size(), 1);
        QCOMPARE(diff(p.sent.first(), QStringLiteral("<request><module name=\"cron\"><delTask><task c_id=\"3\"/></delTask></module></request>")),
                 QString());
        // A c_id of 0 in the buffer means that no rule is selected.
        QCOMPARE(p.page->buffer().c_id, 0);
        QTRY_VERIFY(ask.isNull());

        // A rule that a wall-panel function runs is not deleted.
        p.panelMgr.xmlFunctionConfig(element(QStringLiteral(
            "<panelFunctionConfig><f funct_id=\"8\" name=\"Wyjście\" description=\"\" user_function=\"0\"><commands>"
            "<downShortEventCmd><cmd cmd_id=\"1\" actor_type=\"110\" actor_id=\"4\" cmd_type=\"1\" cmd_data=\"\"/>"
            "</downShortEventCmd></commands></f></panelFunctionConfig>")));
        // The panel command above has actor_type 110 and actor_id 4, which the lookup matches to
        // rule 4, so no question opens.
        p.select(4);
        p.page->deleteTaskClicked();
        QVERIFY(!p.page->question());
        // An empty configuration removes the function, and rule 4 can be deleted again.
        p.panelMgr.xmlFunctionConfig(element(QStringLiteral("<panelFunctionConfig/>")));

        p.select(4);
        p.page->deleteTaskClicked();
        ask = p.page->question();
        QVERIFY(ask);
        // The controller reports the deletion while the question is still open: the selection ends
        // and the row goes.
        p.house.cronMgr.updateCronInfo(cronUpdate(QStringLiteral("<taskDeleted><cron c_id=\"4\"/></taskDeleted>")));
        QCOMPARE(p.page->buffer().c_id, 0);
        QCOMPARE(p.row(4), -1);
        // Stands for an OK that arrives too late. Rule 4 is no longer known, so the one request in
        // the list is still that for rule 3.
        p.page->deleteTaskOk(4);
        QCOMPARE(p.sent.size(), 1);
        QTRY_VERIFY(ask.isNull());
    }

    // A repeated confirmation of a known rule rewrites its row; a reload
    // shows each rule once, in c_id order.
    void rowsOncePerRule()
    {
        Page p;
        p.load(timedRule(5, "07:00") + timedRule(2, "08:00"));
        p.house.cronMgr.updateCronInfo(cronUpdate(QStringLiteral("<taskAdded>%1</taskAdded>").arg(timedRule(7, "09:00"))));
        // The same c_id comes again with another time, so row 2 is rewritten to 10:00 and the
        // count stays at 3 instead of reaching 4.
        p.house.cronMgr.updateCronInfo(cronUpdate(QStringLiteral("<taskAdded>%1</taskAdded>").arg(timedRule(7, "10:00"))));
        QCOMPARE(p.ui.cc_table->rowCount(), 3);
        QVERIFY(p.ui.cc_table->item(2, 0)->text().contains(QStringLiteral("10:00")));
        // The rules came as 5, 2, 7; after the reload 2 is in row 0 and 7 in row 2.
        p.page->settingsCronUpdated();
        QCOMPARE(p.ui.cc_table->rowCount(), 3);
        QCOMPARE(p.row(2), 0);
        QCOMPARE(p.row(7), 2);
        QCOMPARE(p.ui.cc_table->horizontalHeaderItem(1)->text(), QStringLiteral("Akcja"));
    }

    void texts()
    {
        Page p;
        p.load(QStringLiteral("<cron c_id=\"6\" date_type=\"2\" date=\"2026-12-24\" time=\"17:00\" active=\"1\" send_email=\"1\" "
                              "email=\"a&lt;b&gt;@example.com\"><days/><action/></cron>"));
        // An unknown id gives a text that names it, not an empty string.
        QCOMPARE(p.page->getTaskString(7), QStringLiteral("Brak zdarzenia o podanym id:7"));
        // A table cell shows plain text, so the address appears with its angle brackets and
        // unescaped.
        QCOMPARE(p.ui.cc_table->item(0, 1)->text(), QStringLiteral("wyślij email:a<b>@example.com"));
        p.select(6);
        // The address reaches the rich-text description escaped.
        QVERIFY(p.ui.cc_actionDesc->toPlainText().contains(QStringLiteral("wyślij email: a<b>@example.com")));
    }

    // "Dodaj zdarzenie" opens the editor with the page's trigger; the
    // editor's request leaves through the page. An add's save is never lit,
    // however it is filled.
    void editorOpens()
    {
        Page p;
        p.load(timedRule(3, "07:00"));
        // No rule is selected and no change is pending, so this opens the editor.
        p.page->actionAddClicked();
        QPointer<CronEdit> edit = p.page->editor();
        QVERIFY(edit);
        QCOMPARE(edit->form().saveButton->text(), QStringLiteral("Dodaj zdarzenie"));
        // The address with the notice switched on is enough to save; no command is added here.
        edit->form().emailEdit->setText(QStringLiteral("jan@example.com"));
        edit->emailEdited();
        edit->sendEmailClicked(true);
        // The "active" property is what lights the button.
        QVERIFY(!edit->form().saveButton->property("active").toBool());
        edit->saveClicked();
        // The editor's own signal has to pass through the page to reach this list.
        QCOMPARE(p.sent.size(), 1);
        QTRY_VERIFY(edit.isNull());
    }
};

TARVO_TEST(CronConfigTest)
#include "cron-config-test.moc"
