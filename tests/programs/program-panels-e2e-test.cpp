#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "heating/program-graph-item.h"
#include "heating/temp-prog-mgr.h"
#include "programs/stove-program-edit.h"
#include "programs/stove-program.h"
#include "ui_main-window.h"

#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

namespace {

const int waitMs = 20000;
// Beyond the few seconds an answer was once waited for.
const int lateMs = 3500;

// A program as the editor sends it: segments "from/to/askedTemp" in order.
QString program(const QString &command, int sp_id, const QString &name, const QStringList &segments,
                int strict = 0)
{
    QString xml = QStringLiteral("<%1><program sp_name=\"%2\" sp_strict=\"%3\" sp_id=\"%4\"><programData>")
                      .arg(command, name)
                      .arg(strict)
                      .arg(sp_id);
    for (int num = 0; num < segments.size(); ++num) {
        const QStringList s = segments.at(num).split(QLatin1Char('/'));
        xml += QStringLiteral("<spSeq from=\"%1\" to=\"%2\" askedTemp=\"%3\" num=\"%4\"/>")
                   .arg(s.at(0), s.at(1), s.at(2))
                   .arg(num);
    }
    return xml + QStringLiteral("</programData></program></%1>").arg(command);
}

// The window against the simulator, on the heating page opened from the
// side menu: it shows the first room, 1.
bool startOnHeatingPage(E2eRig::Session &session)
{
    if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
        return false;
    session.window->changePage(Singleton::getInstance()->stovePageIdx, 0);
    QCoreApplication::processEvents();
    return session.window->findChild<StoveProgram *>()->currentRoom() == 1;
}

// Whether the window's request is a room's program choice.
bool isChoice(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement().tagName()
        == QLatin1String("setTempProg");
}

// The user's steps on the heating page and the program editor:
// "room:<room_id>" and "program:<sp_id>" tap a row of the program tab's
// lists, "tap:<objectName>" a button, "ok" the open question's OK,
// "segment:<i>" the bar of the editor's segment i, "end:<i>" the handle at
// its end, "append" the editor's
// graph near its end (a segment to the day's end), "type:<objectName>:<text>"
// types into a field in place of its text, "typeOn:<objectName>:<text>"
// after it.
bool userSteps(MainWindow *window, const QStringList &steps)
{
    Ui::MainWindow *ui = window->parts().ui;
    auto *editor = window->findChild<StoveProgramEdit *>();
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1, 1);
        if (what == QLatin1String("tap")) {
            auto *widget = ui->stackedWidget->findChild<QWidget *>(arg);
            if (!widget || !widget->isEnabled())
                return false;
            E2eRig::tap(widget);
            if (arg == QLatin1String("stp_editProgram") || arg == QLatin1String("stp_addProgram")) {
                if (!QTest::qWaitFor([editor] { return editor->hasLayout(); }, waitMs))
                    return false;
            }
        } else if (what == QLatin1String("ok")) {
            if (!E2eRig::tapQuestionOk())
                return false;
        } else if (what == QLatin1String("segment") || what == QLatin1String("end") || what == QLatin1String("append")) {
            QGraphicsView *view = ui->sp_graphicsView;
            QPointF at;
            if (what != QLatin1String("append")) {
                if (arg.toInt() >= editor->itemCount())
                    return false;
                const ProgEditItemStruct &segment = editor->item(arg.toInt());
                at = what == QLatin1String("segment") ? segment.line->sceneBoundingRect().center()
                                                      : segment.rightCircle->sceneBoundingRect().center();
            } else {
                // Past the day's last second: the segment ends the day.
                at = QPointF(editor->time2XCord(QTime(23, 59, 59)) + 3, editor->temp2YCord(200));
            }
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
        } else if (what == QLatin1String("type") || what == QLatin1String("typeOn")) {
            auto *field = ui->stackedWidget->findChild<QLineEdit *>(arg);
            if (!field)
                return false;
            if (what == QLatin1String("type")) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(field, Qt::Key_Backspace);
            } else {
                QTest::keyClick(field, Qt::Key_End);
            }
            QTest::keyClicks(field, step.section(QLatin1Char(':'), 2));
        } else {
            QListWidget *list = what == QLatin1String("room") ? ui->stp_roomList : ui->stp_programList;
            QListWidgetItem *item = ListRows::rowOf(list, arg.toInt());
            if (!item)
                return false;
            E2eRig::tapRow(list, item);
        }
    }
    return true;
}

// The first row of the list whose top shows, with where it lies.
QPair<int, int> firstRowInView(QListWidget *list)
{
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        if (rect.top() >= 0)
            return {list->item(row)->data(Qt::UserRole).toInt(), rect.top()};
    }
    return {0, 0};
}

// Where the row of id lies in the list's view.
int rowTop(QListWidget *list, int id)
{
    QListWidgetItem *item = ListRows::rowOf(list, id);
    return item ? list->visualItemRect(item).top() : -1;
}

// The program tab shows its chosen program, with the buttons that act on it,
// and every program under its name.
void checkTabShowsChoice(MainWindow *window, int chosen)
{
    Ui::MainWindow *ui = window->parts().ui;
    const TempProgMgr *programs = window->findChild<TempProgMgr *>();
    QCOMPARE(window->findChild<StoveProgram *>()->currentProgram(), chosen);
    QList<int> selected;
    for (QListWidgetItem *item : ui->stp_programList->selectedItems())
        selected << item->data(Qt::UserRole).toInt();
    QCOMPARE(selected, chosen ? QList<int>{chosen} : QList<int>());
    QCOMPARE(ui->stp_editProgram->isEnabled(), chosen != 0);
    QCOMPARE(ui->stp_delProgram->isEnabled(), chosen != 0);
    QCOMPARE(ui->stp_programList->count(), programs->progMap.size());
    for (const TempProgDataStruct &program : programs->progMap)
        QCOMPARE(ListRows::rowOf(ui->stp_programList, program.sp_id)->text(), programs->getProgramCN(program.sp_id));
}

} // namespace

// The heating page's program tab and its program editor while another panel
// assigns, changes, adds and deletes programs: the controller confirms to
// every panel, and the page tells its own answers from the other panel's.
class ProgramPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedChanges_data()
    {
        // What another panel did before, the user's steps, what another panel
        // does then (nothing: the user's own request is answered), and the
        // confirmation the window hears last.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("late");

        const QString choose = QStringLiteral("stp_saveSelectedProgram");
        const QString saveEdit = QStringLiteral("sp_saveButton");
        const QString updated = QStringLiteral("updateProgram");
        // Room 1 runs program 1; the user chooses program 3 for it.
        const QStringList choose3{QStringLiteral("program:3")};
        const QString assign3 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"3\"/>");
        // Program 6, "Weekend": 19.0 until 8:00, 21.5 until 23:00, then 19.0;
        // the user raises its day by a tenth in the editor.
        const QStringList edit6{QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram"),
                                QStringLiteral("segment:1"), QStringLiteral("tap:sp_tempUp")};
        const QString weekendRaised =
            program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend"),
                    {QStringLiteral("00:00:00/08:00:00/190"), QStringLiteral("08:00:00/23:00:00/216"),
                     QStringLiteral("23:00:00/23:59:59/190")});
        const QStringList winter{QStringLiteral("00:00:00/06:30:00/170"), QStringLiteral("06:30:00/23:59:59/205")};

        const QString none;
        const QString deleted = QStringLiteral("deleteProgram");
        const QString delete6 = QStringLiteral("<deleteProgram sp_id=\"6\"/>");
        const QString guest = program(QStringLiteral("addProgram"), 0, QStringLiteral("Gość"), winter);
        const QString bathroomWinter =
            program(QStringLiteral("changeProgram"), 3, QStringLiteral("Łazienka zimą"), winter);
        const QString weekendWinter =
            program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą"), winter);

        const QString assign2 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"2\"/>");
        QTest::newRow("the room given another program: the choice stays")
            << none << choose3 << assign2 << QStringLiteral("setTempProg") << 3 << choose << assign3 << false;
        QTest::newRow("the room given another program, nothing chosen: its new program, nothing offered")
            << none << QStringList() << assign2 << QStringLiteral("setTempProg") << 2 << choose << none << false;
        QTest::newRow("the chosen program deleted: none chosen")
            << none << QStringList{QStringLiteral("program:6")} << delete6 << deleted << 0
            << QStringLiteral("stp_delProgram") << none << false;
        QTest::newRow("another program deleted: the choice stays")
            << none << choose3 << delete6 << deleted << 3 << choose << assign3 << false;
        QTest::newRow("a program added: the choice stays")
            << none << choose3 << guest << QStringLiteral("addProgram") << 3 << choose << assign3 << false;
        QTest::newRow("the chosen program renamed: the choice stays")
            << none << choose3 << bathroomWinter << updated << 3 << choose << assign3 << false;
        QTest::newRow("the program being edited saved: the editor shows it as saved")
            << none << QStringList{QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram")}
            << weekendWinter << updated << 6 << saveEdit << weekendWinter << false;
        // Each segment's asked temperature is a field of its own, the ends
        // one field: the user's raised day stays on the second segment, the
        // other panel's ends, first segment and name follow.
        QTest::newRow("the program being edited saved, a segment raised in the editor: it stays, the rest follows")
            << none << edit6 << weekendWinter << updated << 6 << saveEdit
            << program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą"),
                       {QStringLiteral("00:00:00/06:30:00/170"), QStringLiteral("06:30:00/23:59:59/216")})
            << false;
        // "Komfort" (program 1): 18.0 until 6:00, 21.5 until 8:00, 19.5
        // until 16:00, 21.5 until 22:00, then 18.0. The user lowers 06-08 in
        // the editor; another panel changes another segment.
        const QStringList lower1{QStringLiteral("program:1"), QStringLiteral("tap:stp_editProgram"),
                                 QStringLiteral("segment:1"), QStringLiteral("tap:sp_tempDown")};
        const auto comfort = [](const QString &name, int morning, int day, int evening) {
            return program(QStringLiteral("changeProgram"), 1, name,
                           {QStringLiteral("00:00:00/06:00:00/180"), QStringLiteral("06:00:00/08:00:00/%1").arg(morning),
                            QStringLiteral("08:00:00/16:00:00/%1").arg(day),
                            QStringLiteral("16:00:00/22:00:00/%1").arg(evening),
                            QStringLiteral("22:00:00/23:59:59/180")});
        };
        QTest::newRow("another panel's step of another segment of the program edited: both sent")
            << none << lower1 << QStringLiteral("<setAskedTemp room_id=\"1\" askedTemp=\"196\" sp_id=\"1\" sp_seq=\"2\"/>")
            << QStringLiteral("setAskedTemp") << 1 << saveEdit << comfort(QStringLiteral("Komfort"), 214, 196, 215)
            << false;
        QTest::newRow("another panel's save raising another segment of the program edited: both sent")
            << none << lower1 << comfort(QStringLiteral("Komfort"), 215, 195, 225) << updated << 1 << saveEdit
            << comfort(QStringLiteral("Komfort"), 214, 195, 225) << false;
        // The user's ends are one field: the other panel's step stays on its
        // segment, which the user's end moved ("{end1}": where it lies now).
        QTest::newRow("another panel's step while the ends are moved in the editor: the step on its segment")
            << none
            << QStringList{QStringLiteral("program:1"), QStringLiteral("tap:stp_editProgram"), QStringLiteral("end:1"),
                           QStringLiteral("tap:sp_timeToUp")}
            << QStringLiteral("<setAskedTemp room_id=\"1\" askedTemp=\"196\" sp_id=\"1\" sp_seq=\"2\"/>")
            << QStringLiteral("setAskedTemp") << 1 << saveEdit
            << program(QStringLiteral("changeProgram"), 1, QStringLiteral("Komfort"),
                       {QStringLiteral("00:00:00/06:00:00/180"), QStringLiteral("06:00:00/{end1}/215"),
                        QStringLiteral("{end1}/16:00:00/196"), QStringLiteral("16:00:00/22:00:00/215"),
                        QStringLiteral("22:00:00/23:59:59/180")})
            << false;
        QTest::newRow("the program being edited saved, renamed in the editor: the user's name stays, the segments follow")
            << none
            << QStringList{QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram"),
                           QStringLiteral("typeOn:sp_nameEdit: X")}
            << weekendWinter << updated << 6 << saveEdit
            << program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend X"), winter) << false;
        QTest::newRow("another program saved while editing: the edit stays")
            << none << edit6 << bathroomWinter << updated << 6 << saveEdit << weekendRaised << false;
        QTest::newRow("the program being edited deleted: nothing to save to")
            << none << edit6 << delete6 << deleted << 0 << saveEdit << none << false;

        // The page's own answers.
        QTest::newRow("own choice: the room's new program chosen")
            << none << (choose3 + QStringList{QStringLiteral("tap:stp_saveSelectedProgram")}) << none
            << QStringLiteral("setTempProg") << 3 << choose << none << false;
        QTest::newRow("own deletion: the first program chosen")
            << guest
            << QStringList{QStringLiteral("program:7"), QStringLiteral("tap:stp_delProgram"), QStringLiteral("ok")}
            << none << deleted << 1 << choose << none << false;
        QTest::newRow("own save in the editor: back on the tab, the program chosen")
            << none << (edit6 + QStringList{QStringLiteral("tap:sp_saveButton")}) << none << updated << 6 << choose
            << QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"6\"/>") << false;
        QTest::newRow("own new program: listed, the choice stays")
            << none
            << QStringList{QStringLiteral("tap:stp_addProgram"), QStringLiteral("append"),
                           QStringLiteral("type:sp_nameEdit:Dla gosci"), QStringLiteral("tap:sp_saveButton")}
            << none << QStringLiteral("addProgram") << 1 << choose << none << false;

        // However late the page's own answer comes, it does what its request
        // was for only while the page shows what the request was made from.
        for (const bool late : {false, true}) {
            QTest::addRow("own choice%s, another program chosen since: that choice stays",
                          late ? " answered late" : "")
                << none
                << (choose3 + QStringList{QStringLiteral("tap:stp_saveSelectedProgram"), QStringLiteral("program:6")})
                << none << QStringLiteral("setTempProg") << 6 << choose
                << QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"6\"/>") << late;
            QTest::addRow("own save in the editor%s, the program opened again: shown as saved",
                          late ? " answered late" : "")
                << none
                << (edit6 + QStringList{QStringLiteral("tap:sp_saveButton"), QStringLiteral("tap:stp_editProgram")})
                << none << updated << 6 << saveEdit << weekendRaised << late;
        }
        // Program 3, "Łazienka", renamed and saved; opened again before the
        // answer, it shows the new name, and the next save keeps it.
        const QStringList bathroom{QStringLiteral("00:00:00/05:00:00/190"), QStringLiteral("05:00:00/09:00:00/240"),
                                   QStringLiteral("09:00:00/17:00:00/200"), QStringLiteral("17:00:00/23:00:00/235"),
                                   QStringLiteral("23:00:00/23:59:59/190")};
        for (const bool late : {false, true}) {
            QTest::addRow("own rename in the editor%s, opened again and made strict: both sent",
                          late ? " answered late" : "")
                << none
                << QStringList{QStringLiteral("program:3"), QStringLiteral("tap:stp_editProgram"),
                               QStringLiteral("typeOn:sp_nameEdit:12"), QStringLiteral("tap:sp_saveButton"),
                               QStringLiteral("tap:stp_editProgram"), QStringLiteral("tap:sp_strictCheckbox")}
                << none << updated << 3 << saveEdit
                << program(QStringLiteral("changeProgram"), 3, QStringLiteral("Łazienka12"), bathroom, 1) << late;
        }
        // A new program saved; before the answer the editor opens for the
        // next one: it stays an add of what the user typed.
        for (const bool late : {false, true}) {
            QTest::addRow("own new program%s, another typed since: added as typed", late ? " answered late" : "")
                << none
                << QStringList{QStringLiteral("tap:stp_addProgram"), QStringLiteral("append"),
                               QStringLiteral("type:sp_nameEdit:Dla gosci"), QStringLiteral("tap:sp_saveButton"),
                               QStringLiteral("tap:stp_addProgram"), QStringLiteral("append"),
                               QStringLiteral("type:sp_nameEdit:Noc")}
                << none << QStringLiteral("addProgram") << 1 << saveEdit
                << program(QStringLiteral("addProgram"), 0, QStringLiteral("Noc"),
                           {QStringLiteral("00:00:00/23:59:59/200")})
                << late;
        }
        // Opened again before the answer, the editor shows the raised day, and
        // the user raises it further.
        QTest::newRow("own save in the editor answered late, changed again in it since: the newer change stays")
            << none
            << (edit6 + QStringList{QStringLiteral("tap:sp_saveButton"), QStringLiteral("tap:stp_editProgram"),
                                    QStringLiteral("segment:1"), QStringLiteral("tap:sp_tempUp"),
                                    QStringLiteral("tap:sp_tempUp")})
            << none << updated << 6 << saveEdit
            << program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend"),
                       {QStringLiteral("00:00:00/08:00:00/190"), QStringLiteral("08:00:00/23:00:00/218"),
                        QStringLiteral("23:00:00/23:59:59/190")})
            << true;
    }

    // The user's steps, then another panel's request (or, without one, the
    // page's own) confirmed to the window: the tab's choice and rows, and
    // what the user's next tap sends.
    void confirmedChanges()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, before);
        QFETCH(QString, other);
        QFETCH(QString, heard);
        QFETCH(int, chosen);
        QFETCH(QString, save);
        QFETCH(QString, sent);
        QFETCH(bool, late);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());

        E2eRig::HeardUpdates updates(window.get(), &NetManager::updateTempInfo);
        if (!setup.isEmpty()) {
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("temp"), setup)));
            QTRY_VERIFY_WITH_TIMEOUT(!updates.commands.isEmpty(), waitMs);
            updates.commands.clear();
        }
        if (late)
            server->options().replyDelayMs = lateMs;
        QVERIFY(userSteps(window.get(), before));
        if (sent.contains(QLatin1String("{end1}"))) {
            const QTime end = window->findChild<StoveProgramEdit *>()->item(1).to;
            QVERIFY(end > QTime(8, 0));
            sent.replace(QStringLiteral("{end1}"), end.toString(QStringLiteral("HH:mm:ss")));
        }
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("temp"), other)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);

        checkTabShowsChoice(window.get(), chosen);
        if (QTest::currentTestFailed())
            return;
        requests.clear();
        E2eRig::checkTapSends(session, ui->stackedWidget->findChild<QPushButton *>(save), QStringLiteral("temp"), sent,
                              waitMs);
    }

    void choiceShownAgain_data()
    {
        // Whether the controller leaves the choice unanswered, the user's
        // steps once room 1 is shown again before the answer, another panel's
        // choice for room 1 meanwhile; then the program chosen after the
        // answers, whether "Zapisz wybór" is offered, and what it sends.
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<QStringList>("then");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QString none;
        const QString assign2 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"2\"/>");
        const QString assign3 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"3\"/>");
        QTest::newRow("answered late: the room's program, nothing offered")
            << false << QStringList() << none << 3 << false << none;
        QTest::newRow("answered late, another program chosen meanwhile: that choice stays offered")
            << false << QStringList{QStringLiteral("program:6")} << none << 6 << true
            << QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"6\"/>");
        QTest::newRow("refused without a word: the choice sent stays offered")
            << true << QStringList() << none << 3 << true << assign3;
        QTest::newRow("another panel's choice after it: the controller's later word, nothing offered")
            << false << QStringList() << assign2 << 2 << false << none;
        // Another panel's choice that comes while the choice sent waits was
        // made before it: the choice sent stays, offered.
        QTest::newRow("refused, another panel's choice: the choice sent stays offered")
            << true << QStringList() << assign2 << 3 << true << assign3;
    }

    // Room 1 (program 1) given program 3 with "Zapisz wybór"; before the
    // answer, room 2 and back: room 1 shows the choice sent, still offered
    // while the controller holds program 1. Once answered, the room shows
    // the controller's program for it, offered only when the user chose
    // another since; no tap sends a program the user did not choose.
    void choiceShownAgain()
    {
        QFETCH(bool, unanswered);
        QFETCH(QStringList, then);
        QFETCH(QString, other);
        QFETCH(int, chosen);
        QFETCH(bool, offered);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveProgram *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        server->options().replyDelayMs = lateMs;
        if (unanswered)
            server->options().leaveUnanswered[QStringLiteral("setTempProg")] = 1;
        const auto choices = [&session] { return E2eRig::requestsOf(session, isChoice); };

        E2eRig::HeardUpdates updates(window.get(), &NetManager::updateTempInfo);
        QVERIFY(userSteps(window.get(), {QStringLiteral("program:3"), QStringLiteral("tap:stp_saveSelectedProgram"),
                                         QStringLiteral("room:2"), QStringLiteral("room:1")}));
        QCOMPARE(tab->currentRoom(), 1);
        checkTabShowsChoice(window.get(), 3);
        QVERIFY(ui->stp_saveSelectedProgram->isEnabled());
        QVERIFY(userSteps(window.get(), then));
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("temp"), other)));
        const int answers = (unanswered ? 0 : 1) + (other.isEmpty() ? 0 : 1);
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setTempProg")), answers, waitMs);

        QCOMPARE(choices().size(), 1);
        QCOMPARE(XmlCompare::diff(choices().first(),
                                  E2eRig::moduleRequest(QStringLiteral("temp"),
                                                        QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"3\"/>"))
                                      .toString()),
                 QString());
        checkTabShowsChoice(window.get(), chosen);
        QCOMPARE(ui->stp_saveSelectedProgram->isEnabled(), offered);
        if (QTest::currentTestFailed())
            return;
        requests.clear();
        E2eRig::checkTapSends(session, ui->stp_saveSelectedProgram, QStringLiteral("temp"), sent, waitMs, isChoice);
        if (sent.isEmpty())
            return;
        // Sent again and answered: the room's program, nothing offered.
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setTempProg")), answers + 1, waitMs);
        checkTabShowsChoice(window.get(), chosen);
        QVERIFY(!ui->stp_saveSelectedProgram->isEnabled());
    }

    // The link drops and another panel changes the programs while this panel
    // is away; the controller's refreshing transfer holds every program. The
    // program chosen for room 1 on the tab (6, "Weekend", unless the user
    // chose none) stays chosen while the controller holds it.
    void reconnection_data()
    {
        QTest::addColumn<int>("tapped");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QStringList winter{QStringLiteral("00:00:00/06:30:00/170"), QStringLiteral("06:30:00/23:59:59/205")};
        const QString assign6 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"6\"/>");
        QTest::newRow("nothing changed") << 6 << false << QStringList() << QList<int>{1, 2, 3, 4, 5, 6} << 6 << true
                                         << assign6;
        QTest::newRow("the chosen program deleted: gone from the list, none chosen")
            << 6 << false << QStringList{QStringLiteral("<deleteProgram sp_id=\"6\"/>")} << QList<int>{1, 2, 3, 4, 5} << 0
            << false << QString();
        QTest::newRow("the chosen program renamed: listed under its new name")
            << 6 << false << QStringList{program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą"), winter)}
            << QList<int>{1, 2, 3, 4, 5, 6} << 6 << true << assign6;
        QTest::newRow("a program added: listed")
            << 6 << false << QStringList{program(QStringLiteral("addProgram"), 0, QStringLiteral("Gość"), winter)}
            << QList<int>{1, 2, 3, 4, 5, 6, 7} << 6 << true << assign6;
        // The choice's answer is lost with the link: the save is over, and the
        // room shows what the transfer holds for it.
        QTest::newRow("the choice saved, the link lost before its answer: the transfer's program, nothing offered")
            << 6 << true << QStringList() << QList<int>{1, 2, 3, 4, 5, 6} << 1 << false << QString();
        // Another panel gives room 1 program 2 meanwhile.
        const QStringList assign2{QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"2\"/>")};
        QTest::newRow("the room given another program, the choice stays offered")
            << 6 << false << assign2 << QList<int>{1, 2, 3, 4, 5, 6} << 6 << true << assign6;
        QTest::newRow("the room given another program, nothing chosen: its new program, nothing offered")
            << 0 << false << assign2 << QList<int>{1, 2, 3, 4, 5, 6} << 2 << false << QString();
    }

    void reconnection()
    {
        QFETCH(int, tapped);
        QFETCH(bool, saved);
        QFETCH(QStringList, changes);
        QFETCH(QList<int>, listed);
        QFETCH(int, chosen);
        QFETCH(bool, offered);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        if (tapped)
            QVERIFY(userSteps(window, {QStringLiteral("program:%1").arg(tapped)}));
        if (saved) {
            session.server->options().replyDelayMs = lateMs;
            QVERIFY(userSteps(window, {QStringLiteral("tap:stp_saveSelectedProgram")}));
            QTRY_VERIFY_WITH_TIMEOUT(!E2eRig::requestsOf(session, isChoice).isEmpty(), waitMs);
        }
        QList<QDomDocument> requests;
        for (const QString &change : qAsConst(changes))
            requests << E2eRig::moduleRequest(QStringLiteral("temp"), change);
        QVERIFY(E2eRig::reconnectAfter(session, requests, waitMs));
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        QCoreApplication::processEvents();

        QList<int> rows;
        for (int row = 0; row < ui->stp_programList->count(); ++row)
            rows << ui->stp_programList->item(row)->data(Qt::UserRole).toInt();
        QCOMPARE(rows, listed);
        QCOMPARE(window->findChild<StoveProgram *>()->currentRoom(), 1);
        checkTabShowsChoice(window, chosen);
        QCOMPARE(ui->stp_saveSelectedProgram->isEnabled(), offered);
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->stp_saveSelectedProgram, QStringLiteral("temp"), sent, waitMs);
    }

    void listKeepsItsView_data()
    {
        // The list the user scrolled (the programs, else the rooms), another
        // panel's change (live, else while the link is down), and whether the
        // scroll bar stays where it was (rows added or removed below the view).
        QTest::addColumn<bool>("programs");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<bool>("sameScroll");

        const QString added = QStringLiteral("<addProgram><program sp_name=\"Gość\" sp_strict=\"0\" sp_id=\"0\">"
                                             "<programData><spSeq from=\"00:00:00\" to=\"23:59:59\" askedTemp=\"200\" "
                                             "num=\"0\"/></programData></program></addProgram>");
        const QString deleted = QStringLiteral("<deleteProgram sp_id=\"6\"/>");
        QTest::newRow("a program added") << true << added << false << true;
        QTest::newRow("a program above the view deleted") << true << deleted << false << false;
        QTest::newRow("a program added, across a reconnection") << true << added << true << true;
        QTest::newRow("a program above the view deleted, across a reconnection") << true << deleted << true << false;
        QTest::newRow("the room list across a reconnection") << false << added << true << true;
    }

    // Twelve programs more than the sample house's: the list scrolls. Room
    // 1 and its program 1 chosen at the top, the list scrolled to its end;
    // another panel's change lists the programs anew (or, across a
    // reconnection, the rooms too). The rows in view stay under the finger,
    // and the room and program stay chosen, out of view.
    void listKeepsItsView()
    {
        QFETCH(bool, programs);
        QFETCH(QString, change);
        QFETCH(bool, reconnect);
        QFETCH(bool, sameScroll);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveProgram *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        for (int n = 1; n <= 12; ++n) {
            QVERIFY(panel.send(E2eRig::moduleRequest(
                QStringLiteral("temp"), program(QStringLiteral("addProgram"), 0, QStringLiteral("Plan %1").arg(n),
                                                {QStringLiteral("00:00:00/23:59:59/200")}))));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ui->stp_programList->count(), 18, waitMs);
        QVERIFY(userSteps(window, {QStringLiteral("room:1"), QStringLiteral("program:1")}));
        QListWidget *list = programs ? ui->stp_programList : ui->stp_roomList;
        QScrollBar *scroll = list->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        const int scrolled = scroll->value();
        const QPair<int, int> inView = firstRowInView(list);
        QVERIFY(inView.first != 1);

        const QDomDocument request = E2eRig::moduleRequest(QStringLiteral("temp"), change);
        if (reconnect) {
            QVERIFY(E2eRig::reconnectAfter(session, {request}, waitMs));
            window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            QCoreApplication::processEvents();
        } else {
            E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
            QVERIFY(panel.send(request));
            const QString command = request.documentElement().firstChildElement().firstChildElement().tagName();
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(command), waitMs);
        }
        QCOMPARE(ui->stp_programList->count(), change.contains(QLatin1String("addProgram")) ? 19 : 17);
        QCOMPARE(rowTop(list, inView.first), inView.second);
        if (sameScroll)
            QCOMPARE(scroll->value(), scrolled);
        QCOMPARE(tab->currentRoom(), 1);
        checkTabShowsChoice(window, 1);
        QCOMPARE(ui->stp_roomList->currentItem()->data(Qt::UserRole).toInt(), 1);
    }

    void choiceGivenUp_data()
    {
        // The user's steps after "Zapisz wybór" before the give-up, whether
        // room 1 is opened again after the word; then the program chosen,
        // whether "Zapisz wybór" is offered, and what it sends.
        QTest::addColumn<QStringList>("then");
        QTest::addColumn<bool>("openAgain");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QString assign3 = QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"3\"/>");
        QTest::newRow("left as sent: the choice stays, unsaved, and is sent again")
            << QStringList() << false << 3 << true << assign3;
        QTest::newRow("opened again after the word: the room's program, nothing offered")
            << QStringList() << true << 1 << false << QString();
        QTest::newRow("the room's program chosen again meanwhile: nothing offered")
            << QStringList{QStringLiteral("program:1")} << false << 1 << false << QString();
    }

    // Room 1 (program 1) given program 3 with "Zapisz wybór"; the controller
    // never answers. The choice is given up after the wait, the user told
    // once; nothing shows as saved what the controller does not hold.
    void choiceGivenUp()
    {
        QFETCH(QStringList, then);
        QFETCH(bool, openAgain);
        QFETCH(int, chosen);
        QFETCH(bool, offered);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->findChild<StoveProgram *>()->setAnswerWait(3000);
        session.server->options().leaveUnanswered[QStringLiteral("setTempProg")] = 1;

        QVERIFY(userSteps(window, {QStringLiteral("program:3"), QStringLiteral("tap:stp_saveSelectedProgram")}));
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOf(session, isChoice).size(), 1, waitMs);
        QVERIFY(userSteps(window, then));
        QVERIFY(E2eRig::toldWithin(window, StoveProgram::choiceGaveUpText(), waitMs));
        if (openAgain)
            QVERIFY(userSteps(window, {QStringLiteral("room:2"), QStringLiteral("room:1")}));
        checkTabShowsChoice(window, chosen);
        QCOMPARE(ui->stp_saveSelectedProgram->isEnabled(), offered);
        QVERIFY(!E2eRig::toldWithin(window, StoveProgram::choiceGaveUpText(), 500));
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->stp_saveSelectedProgram, QStringLiteral("temp"), sent, waitMs, isChoice);
    }

    void valuePutBack_data()
    {
        QTest::addColumn<bool>("reconnect"); // the last change made while the link is down

        QTest::newRow("another change live") << false;
        QTest::newRow("another change across a reconnection") << true;
    }

    // Room 1 given program 3, saved and answered; another panel gives it
    // program 2, and the tab follows; the user chooses 3 again; another
    // panel gives it program 6. The user's 3 stays, offered, and is sent.
    void valuePutBack()
    {
        QFETCH(bool, reconnect);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        const auto assign = [](int sp_id) {
            return E2eRig::moduleRequest(QStringLiteral("temp"),
                                         QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"%1\"/>").arg(sp_id));
        };

        QVERIFY(userSteps(window, {QStringLiteral("program:3"), QStringLiteral("tap:stp_saveSelectedProgram")}));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setTempProg")), 1, waitMs);
        QVERIFY(panel.send(assign(2)));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setTempProg")), 2, waitMs);
        checkTabShowsChoice(window, 2);
        QVERIFY(userSteps(window, {QStringLiteral("program:3")}));
        if (reconnect) {
            QVERIFY(E2eRig::reconnectAfter(session, {assign(6)}, waitMs));
            window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            QCoreApplication::processEvents();
        } else {
            QVERIFY(panel.send(assign(6)));
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setTempProg")), 3, waitMs);
        }
        checkTabShowsChoice(window, 3);
        QVERIFY(ui->stp_saveSelectedProgram->isEnabled());
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->stp_saveSelectedProgram, QStringLiteral("temp"),
                              QStringLiteral("<setTempProg room_id=\"1\" sp_id=\"3\"/>"), waitMs, isChoice);
    }

    void editorKeepsChosenSegment_data()
    {
        QTest::addColumn<QStringList>("steps"); // after the second segment is chosen
        QTest::addColumn<QString>("name");      // the editor shows after the other panel's save

        QTest::newRow("the editor unchanged: refilled") << QStringList() << QStringLiteral("Weekend zimą");
        QTest::newRow("renamed in the editor: the segments follow")
            << QStringList{QStringLiteral("typeOn:sp_nameEdit: X")} << QStringLiteral("Weekend X");
    }

    // Program 6 in the editor, its second segment chosen; another panel
    // saves it with two segments in place of three: the chain is laid out
    // anew, and the second segment stays chosen, its temperature on the dial.
    void editorKeepsChosenSegment()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, name);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *editor = window->findChild<StoveProgramEdit *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        QVERIFY(userSteps(window, QStringList{QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram"),
                                              QStringLiteral("segment:1")}
                                      + steps));
        QCOMPARE(editor->selected(), 1);
        const QStringList winter{QStringLiteral("00:00:00/06:30:00/170"), QStringLiteral("06:30:00/23:59:59/205")};
        QVERIFY(panel.send(E2eRig::moduleRequest(
            QStringLiteral("temp"),
            program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą"), winter))));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("updateProgram")), waitMs);

        QCOMPARE(ui->sp_nameEdit->text(), name);
        QCOMPARE(editor->itemCount(), 2);
        QCOMPARE(editor->selected(), 1);
        QVERIFY(editor->item(1).line->isSelected());
        QCOMPARE(ui->sp_tempDial->value() + 50, 205);
    }

    void editorAfterReconnection_data()
    {
        QTest::addColumn<bool>("changed"); // the user raised the program's day in the editor

        QTest::newRow("changed in the editor: the edit dropped with the link") << true;
        QTest::newRow("the editor unchanged") << false;
    }

    // Program 6 open in the editor while the link drops (the editor leaves,
    // its edit unsent) and another panel saves it as "Weekend zimą": opened
    // again, the editor shows what the refreshing transfer holds, and its
    // save sends the user's new name with the other panel's segments.
    void editorAfterReconnection()
    {
        QFETCH(bool, changed);

        E2eRig::Session session;
        QVERIFY(startOnHeatingPage(session));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window, {QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram")}));
        if (changed)
            QVERIFY(userSteps(window, {QStringLiteral("segment:1"), QStringLiteral("tap:sp_tempUp")}));
        const QStringList winter{QStringLiteral("00:00:00/06:30:00/170"), QStringLiteral("06:30:00/23:59:59/205")};
        QVERIFY(E2eRig::reconnectAfter(
            session,
            {E2eRig::moduleRequest(QStringLiteral("temp"), program(QStringLiteral("changeProgram"), 6,
                                                                   QStringLiteral("Weekend zimą"), winter))},
            waitMs));
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        QCoreApplication::processEvents();

        QVERIFY(userSteps(window, {QStringLiteral("program:6"), QStringLiteral("tap:stp_editProgram"),
                                   QStringLiteral("typeOn:sp_nameEdit: X")}));
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->sp_saveButton, QStringLiteral("temp"),
                              program(QStringLiteral("changeProgram"), 6, QStringLiteral("Weekend zimą X"), winter),
                              waitMs);
    }
};

TARVO_TEST(ProgramPanelsE2eTest)
#include "program-panels-e2e-test.moc"
