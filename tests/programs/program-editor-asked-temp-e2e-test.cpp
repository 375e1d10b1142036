#include "app/tarvo-multi.h"
#include "common/info-text.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "heating/program-graph-item.h"
#include "heating/temp-prog-mgr.h"
#include "programs/bathroom-rig.h"
#include "programs/stove-program-edit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using BathroomRig::Bathroom;
using BathroomRig::gaveUpWord;
using BathroomRig::waitMs;

// The controller answering later than the user taps on, and a change given
// up once it could have been answered.
const int lateMs = 3000;
const int answerWaitMs = 5000;

using Saves = QList<QMap<int, int>>;

// The bathroom's program in the program editor: opened from the room popup's
// "Edycja" or the heating page's, its segments raised with its arrows and
// saved.
struct Editing
{
    Bathroom &room;
    StoveProgramEdit *editor = nullptr;
    // The program's asked temperatures by segment at the start.
    QMap<int, int> before;

    explicit Editing(Bathroom &room)
        : room(room)
        , editor(room.window->findChild<StoveProgramEdit *>())
    {
        const TempProgMgr *programs = room.window->findChild<TempProgMgr *>();
        for (const TempProgSeqStruct &seq : programs->progMap.value(room.sp_id).programData)
            before.insert(seq.num, seq.askedTemp);
    }

    // A segment of the program other than the one in force.
    int otherSegment() const { return room.sp_seq == 0 ? 1 : 0; }

    bool open(bool fromPopup) const
    {
        if (fromPopup) {
            if (!room.openPopup())
                return false;
            room.tapPopup(room.popup()->editButton());
        } else {
            if (!room.openPage())
                return false;
            E2eRig::tap(room.ui->stp_editProgram);
        }
        return room.ui->stackedWidget->currentIndex() == Singleton::getInstance()->progEditPageIdx
            && editor->programId() == room.sp_id && editor->itemCount() == before.size()
            && QTest::qWaitFor([this] { return editor->hasLayout(); }, waitMs);
    }

    // The segment's bar tapped, then its up arrow.
    void raise(int num, int steps) const
    {
        QGraphicsView *view = room.ui->sp_graphicsView;
        const QPointF at = editor->item(num).line->sceneBoundingRect().center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
        QCOMPARE(editor->selected(), num);
        for (int step = 0; step < steps; ++step)
            E2eRig::tap(room.ui->sp_tempUp);
    }

    // The editor's asked temperatures, as steps from the start.
    QMap<int, int> shows() const
    {
        QMap<int, int> steps;
        for (int num = 0; num < editor->itemCount(); ++num)
            steps.insert(num, editor->item(num).askedTemp - before.value(num));
        return steps;
    }

    // The segments of each changeProgram the controller received, as steps
    // from the start.
    Saves saved() const
    {
        Saves saves;
        for (const QDomDocument &doc : E2eRig::requestsOfModule(room.session, QStringLiteral("temp"))) {
            const QDomElement command = doc.documentElement().firstChildElement().firstChildElement();
            if (command.tagName() != QLatin1String("changeProgram"))
                continue;
            QMap<int, int> steps;
            const QDomElement data = command.firstChildElement().firstChildElement(QStringLiteral("programData"));
            for (QDomElement seq = data.firstChildElement(); !seq.isNull(); seq = seq.nextSiblingElement()) {
                const int num = seq.attribute(QStringLiteral("num")).toInt();
                steps.insert(num, seq.attribute(QStringLiteral("askedTemp")).toInt() - before.value(num));
            }
            saves << steps;
        }
        return saves;
    }

    // The name each changeProgram the controller received gave the program.
    QStringList savedNames() const
    {
        QStringList names;
        for (const QDomDocument &doc : E2eRig::requestsOfModule(room.session, QStringLiteral("temp"))) {
            const QDomElement command = doc.documentElement().firstChildElement().firstChildElement();
            if (command.tagName() == QLatin1String("changeProgram"))
                names << command.firstChildElement().attribute(QStringLiteral("sp_name"));
        }
        return names;
    }

    // No segment changed, but these.
    QMap<int, int> steps(const QMap<int, int> &changed) const
    {
        QMap<int, int> all;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            all.insert(it.key(), changed.value(it.key()));
        return all;
    }
};

} // namespace

// The program editor and the controls that step a segment's asked
// temperature (the room popup's arrows, the heating page's dial) change one
// record: the editor opens from what every other place shows and follows
// every step of the segment, and a step counts from what the editor sent
// last, until the answers come or the save is given up.
class ProgramEditorAskedTempE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void editorFollowsSteps_data()
    {
        QTest::addColumn<bool>("otherPanel"); // the step made by another panel, else in this panel's popup
        QTest::addColumn<bool>("changed");    // the user raises another segment in the editor

        QTest::newRow("this panel's step, the editor unchanged: refilled") << false << false;
        QTest::newRow("this panel's step, the editor changed: the change stays") << false << true;
        QTest::newRow("another panel's step, the editor unchanged: refilled") << true << false;
        QTest::newRow("another panel's step, the editor changed on another segment: both stay") << true << true;
    }

    // A step of the segment in force, answered late, while the editor is
    // open on its program: the editor shows the step once it is sent or
    // told, also when the user changed another segment since it opened:
    // each segment's asked temperature is a field of its own. Its save sends
    // what it shows.
    void editorFollowsSteps()
    {
        QFETCH(bool, otherPanel);
        QFETCH(bool, changed);

        Bathroom room;
        QVERIFY(room.begin());
        Editing editing(room);
        E2eRig::AnotherPanel panel(room.session);
        QVERIFY(panel.connect());
        room.session.server->options().replyDelayMs = lateMs;
        E2eRig::HeardUpdates updates(room.window, &NetManager::updateTempInfo);
        if (!otherPanel) {
            QVERIFY(room.openPopup());
            room.tapPopup(room.popup()->upButton());
            QCOMPARE(room.popupShows(), room.degrees(1));
        }

        QVERIFY(editing.open(true));
        QCOMPARE(editing.shows(), editing.steps({{room.sp_seq, otherPanel ? 0 : 1}}));
        QMap<int, int> userChange;
        if (changed) {
            editing.raise(editing.otherSegment(), 2);
            userChange.insert(editing.otherSegment(), 2);
        }
        if (otherPanel)
            QVERIFY(room.otherPanelSets(panel, 1));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setAskedTemp")), 1, waitMs);
        QMap<int, int> expected = userChange;
        expected.insert(room.sp_seq, 1);
        QCOMPARE(editing.shows(), editing.steps(expected));

        E2eRig::tap(room.ui->sp_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(editing.saved(), (Saves{editing.steps(expected)}), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("updateProgram")), 1, waitMs);
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + 1);
        QCOMPARE(room.sent(), otherPanel ? QList<int>() : QList<int>{1});
        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(1));
        QCOMPARE(E2eRig::takeInfoText(room.window), QString());
    }

    void stepAfterEditorSave_data()
    {
        QTest::addColumn<bool>("fromPopup");   // the editor and the step from the popup, else the heating page
        QTest::addColumn<bool>("answered");    // the editor's save answered late, else never
        QTest::addColumn<bool>("step");        // one step up before the save is answered or given up
        QTest::addColumn<int>("settled");      // what every place shows at last, as steps from the start

        for (const bool fromPopup : {true, false}) {
            const char *place = fromPopup ? "popup" : "heating page";
            QTest::addRow("%s: save answered late, a step before the answer", place) << fromPopup << true << true << 6;
            QTest::addRow("%s: save refused without a word, a step: given up, told, the step stays", place)
                << fromPopup << false << true << 6;
            QTest::addRow("%s: save refused without a word: given up, told", place) << fromPopup << false << false
                                                                                   << 0;
        }
    }

    // The segment in force raised by five in the editor and saved: back on
    // the popup or the heating page, every place shows the save and a step
    // counts from it; the controller ends on the step. A save nobody answers
    // is given up whole, with the program's word, never the temperature's.
    void stepAfterEditorSave()
    {
        QFETCH(bool, fromPopup);
        QFETCH(bool, answered);
        QFETCH(bool, step);
        QFETCH(int, settled);

        Bathroom room;
        QVERIFY(room.begin());
        Editing editing(room);
        QVERIFY(room.openPage());
        room.askedTemp->setAnswerWait(answerWaitMs);
        editing.editor->setAnswerWait(answerWaitMs);
        room.session.server->options().replyDelayMs = lateMs;
        room.session.server->options().leaveUnanswered[QStringLiteral("changeProgram")] = answered ? 0 : 1;
        E2eRig::HeardUpdates updates(room.window, &NetManager::updateTempInfo);

        QVERIFY(editing.open(fromPopup));
        editing.raise(room.sp_seq, 5);
        E2eRig::tap(room.ui->sp_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(editing.saved(), (Saves{editing.steps({{room.sp_seq, 5}})}), waitMs);
        QVERIFY(room.openPopup());
        QCOMPARE(room.shownEverywhere(), room.everywhere(5));

        int last = 5;
        if (step) {
            if (fromPopup) {
                room.tapPopup(room.popup()->upButton());
            } else {
                QVERIFY(room.openPage());
                E2eRig::tap(room.ui->st_askedTempUp);
            }
            last = 6;
            QCOMPARE(room.shownEverywhere(), room.everywhere(6));
            QTRY_COMPARE_WITH_TIMEOUT(room.sent(), QList<int>{6}, waitMs);
        }
        // Every place shows what was sent last at each of the controller's
        // answers.
        QStringList seen;
        QObject context;
        connect(room.window->parts().net, &NetManager::updateTempInfo, &context,
                [&] { seen << room.shownEverywhere().join(QLatin1Char('/')); });
        if (answered)
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("updateProgram")), 1, waitMs);
        if (step)
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setAskedTemp")), 1, waitMs);
        for (const QString &shown : qAsConst(seen))
            QCOMPARE(shown, room.everywhere(last).join(QLatin1Char('/')));
        if (answered) {
            // Past the give-up of the save, had its answer not ended it.
            QVERIFY(!E2eRig::toldWithin(room.window, StoveProgramEdit::gaveUpText(), lateMs));
        } else {
            QVERIFY(E2eRig::toldWithin(room.window, StoveProgramEdit::gaveUpText(), waitMs));
            QVERIFY(!E2eRig::toldWithin(room.window, gaveUpWord, lateMs));
        }
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + settled);
        QCOMPARE(room.shownEverywhere(), room.everywhere(settled));
        QVERIFY(editing.open(fromPopup));
        QCOMPARE(editing.shows(), editing.steps({{room.sp_seq, settled}}));
    }

    void saveGivenUpWhole_data()
    {
        QTest::addColumn<bool>("openBefore"); // the editor opened again before the give-up, else after it

        QTest::newRow("opened again after the word: the controller's program") << false;
        QTest::newRow("open since before the word: refilled with the controller's program") << true;
    }

    // The bathroom's program on the heating page, its segment in force raised
    // by two and " X" added to its name, saved; the controller never
    // answers. The save is given up whole, once, with the program's word:
    // the list, the editor and every place that shows the segment show what
    // the controller holds, and the editor's next save sends nothing of the
    // save given up.
    void saveGivenUpWhole()
    {
        QFETCH(bool, openBefore);

        Bathroom room;
        QVERIFY(room.begin());
        Editing editing(room);
        const TempProgMgr *programs = room.window->findChild<TempProgMgr *>();
        const QString name = programs->progMap.value(room.sp_id).sp_name;
        QVERIFY(room.openPage());
        room.askedTemp->setAnswerWait(answerWaitMs);
        editing.editor->setAnswerWait(answerWaitMs);
        room.session.server->options().leaveUnanswered[QStringLiteral("changeProgram")] = 1;

        QVERIFY(editing.open(false));
        editing.raise(room.sp_seq, 2);
        QTest::keyClick(room.ui->sp_nameEdit, Qt::Key_End);
        QTest::keyClicks(room.ui->sp_nameEdit, QStringLiteral(" X"));
        E2eRig::tap(room.ui->sp_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(editing.saved(), (Saves{editing.steps({{room.sp_seq, 2}})}), waitMs);
        QCOMPARE(editing.savedNames(), QStringList{name + QStringLiteral(" X")});
        if (openBefore) {
            QVERIFY(editing.open(false));
            QCOMPARE(room.ui->sp_nameEdit->text(), name + QStringLiteral(" X"));
            QCOMPARE(editing.shows(), editing.steps({{room.sp_seq, 2}}));
        }

        QVERIFY(E2eRig::toldWithin(room.window, StoveProgramEdit::gaveUpText(), waitMs));
        QVERIFY(!E2eRig::toldWithin(room.window, gaveUpWord, lateMs));
        QCOMPARE(ListRows::rowOf(room.ui->stp_programList, room.sp_id)->text(), programs->getProgramCN(room.sp_id));
        if (!openBefore)
            QVERIFY(editing.open(false));
        QCOMPARE(room.ui->sp_nameEdit->text(), name);
        QCOMPARE(editing.shows(), editing.steps({}));
        QVERIFY(room.openPopup());
        QCOMPARE(room.shownEverywhere(), room.everywhere(0));

        QVERIFY(editing.open(false));
        E2eRig::tap(room.ui->sp_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(editing.saved().size(), 2, waitMs);
        QCOMPARE(editing.saved().last(), editing.steps({}));
        QCOMPARE(editing.savedNames().last(), name);
    }
};

TARVO_TEST(ProgramEditorAskedTempE2eTest)
#include "program-editor-asked-temp-e2e-test.moc"
