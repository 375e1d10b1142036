#include "access/auth-page.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"
#include "lighting/dovanta-color-editor.h"

using namespace DovantaRig;

namespace {
enum class Change { Renamed, Deleted, Added, ShownSaved, ShownDeleted, OwnSave };
// What the user does after saving, before the controller's answer.
enum class Then {
    ChangesAgain,
    ChoosesAnother,
    ChoosesAnotherAndBack,
    ChoosesAnotherAndBackAndChanges,
    ShowsAnotherList,
    ShowsAnotherListAndMoves,
    OtherPanelsOrderLater
};

} // namespace

// Another panel's changes of the gateway's colours, confirmed to every panel,
// against the colour the user has open on the LED && RGB tab; and the tab's
// own save.
class DovantaOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void changeWhileAColourIsEdited_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("command");
        QTest::newRow("another colour renamed")
            << int(Change::Renamed)
            << QStringLiteral("<saveRgbColor name=\"Róż\" color_id=\"3\" rgb_value0=\"250\" rgb_value1=\"10\" rgb_value2=\"90\"/>");
        QTest::newRow("another colour deleted") << int(Change::Deleted) << QStringLiteral("<delRgbColor color_id=\"3\"/>");
        QTest::newRow("colour added") << int(Change::Added) << QStringLiteral("<addRgbColor/>");
    }

    // The user opened colour 2 and typed a new name; another panel renames,
    // deletes or adds another colour. Its row follows; colour 2 stays open
    // and chosen in the list with the typed name, and Save sends it.
    void changeWhileAColourIsEdited()
    {
        QFETCH(int, change);
        QFETCH(QString, command);
        Rig rig;
        QVERIFY(rig.start());
        rig.tapRow(2);
        QCOMPARE(rig.page->pageState().currentColorId, 2);
        rig.ui->dv_nameEdit->setFocus();
        rig.ui->dv_nameEdit->selectAll();
        QTest::keyClicks(rig.ui->dv_nameEdit, QStringLiteral("Poranek"));
        QVERIFY(rig.page->pageState().modified);
        const QList<int> ids = rowIds(rig.ui->dv_listWidget);

        E2eRig::AnotherPanel other(rig.session);
        QVERIFY(other.connect());
        QVERIFY(other.send(request(command)));
        switch (Change(change)) {
        case Change::Renamed:
            QTRY_COMPARE_WITH_TIMEOUT(rig.ui->dv_listWidget->item(ids.indexOf(3))->text(), QStringLiteral("Róż"), waitMs);
            break;
        case Change::Deleted:
            QTRY_VERIFY_WITH_TIMEOUT(!rowIds(rig.ui->dv_listWidget).contains(3), waitMs);
            break;
        default:
            QTRY_COMPARE_WITH_TIMEOUT(rig.ui->dv_listWidget->count(), ids.size() + 1, waitMs);
            break;
        }
        QCoreApplication::processEvents();

        QCOMPARE(rig.page->pageState().currentColorId, 2);
        QCOMPARE(rig.ui->dv_nameEdit->text(), QStringLiteral("Poranek"));
        QCOMPARE(rig.chosenRows(), QList<int>{rowIds(rig.ui->dv_listWidget).indexOf(2)});
        QVERIFY(rig.ui->dv_saveButton->isEnabled());
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveRgbColor")).size(), 1, waitMs);
        const QDomElement save = rig.sent(QStringLiteral("saveRgbColor")).first();
        QCOMPARE(save.attribute(QStringLiteral("color_id")), QStringLiteral("2"));
        QCOMPARE(save.attribute(QStringLiteral("name")), QStringLiteral("Poranek"));
    }

    void shownColourChanged_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("saved by another panel") << int(Change::ShownSaved);
        QTest::newRow("saved by this page") << int(Change::OwnSave);
        QTest::newRow("deleted by another panel") << int(Change::ShownDeleted);
    }

    // The open colour, its name typed and not saved, is saved or deleted.
    // Saved by the user, the page shows it as saved, with nothing left to
    // save. Saved by another panel, it keeps the typed name, unsaved, and
    // shows the other panel's levels, which Save leaves as they are. Deleted,
    // no colour is open and none is chosen in its place.
    void shownColourChanged()
    {
        QFETCH(int, change);
        Rig rig;
        QVERIFY(rig.start());
        rig.tapRow(2);
        rig.ui->dv_nameEdit->setFocus();
        rig.ui->dv_nameEdit->selectAll();
        QTest::keyClicks(rig.ui->dv_nameEdit, QStringLiteral("Poranek"));
        E2eRig::AnotherPanel other(rig.session);
        QVERIFY(other.connect());
        switch (Change(change)) {
        case Change::ShownSaved:
            QVERIFY(other.send(request(QStringLiteral("<saveRgbColor name=\"Wieczór\" color_id=\"2\" rgb_value0=\"1\" "
                                                      "rgb_value1=\"2\" rgb_value2=\"3\"/>"))));
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorName(2), QStringLiteral("Wieczór"), waitMs);
            break;
        case Change::OwnSave:
            E2eRig::tap(rig.ui->dv_saveButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorName(2), QStringLiteral("Poranek"), waitMs);
            break;
        default:
            QVERIFY(other.send(request(QStringLiteral("<delRgbColor color_id=\"2\"/>"))));
            QTRY_VERIFY_WITH_TIMEOUT(!rowIds(rig.ui->dv_listWidget).contains(2), waitMs);
            break;
        }
        QCoreApplication::processEvents();

        if (Change(change) == Change::ShownSaved) {
            QCOMPARE(rig.page->pageState().currentColorId, 2);
            QCOMPARE(rig.ui->dv_nameEdit->text(), QStringLiteral("Poranek"));
            QCOMPARE(rig.page->colorEditor()->values(), (QList<int>{1, 2, 3}));
            QVERIFY(rig.page->pageState().modified);
            E2eRig::tap(rig.ui->dv_saveButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveRgbColor")).size(), 1, waitMs);
            const QDomElement save = rig.sent(QStringLiteral("saveRgbColor")).first();
            QCOMPARE(save.attribute(QStringLiteral("name")), QStringLiteral("Poranek"));
            QCOMPARE(save.attribute(QStringLiteral("rgb_value0")), QStringLiteral("1"));
            QCOMPARE(save.attribute(QStringLiteral("rgb_value1")), QStringLiteral("2"));
            QCOMPARE(save.attribute(QStringLiteral("rgb_value2")), QStringLiteral("3"));
            return;
        }
        QVERIFY(!rig.page->pageState().modified);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
        if (Change(change) == Change::ShownDeleted) {
            QCOMPARE(rig.page->pageState().currentColorId, 0);
            QVERIFY(rig.chosenRows().isEmpty());
            QVERIFY(!rig.ui->dv_delButton->isEnabled());
            QVERIFY(rig.ui->dv_nameEdit->text().isEmpty());
            return;
        }
        QCOMPARE(rig.page->pageState().currentColorId, 2);
        QCOMPARE(rig.ui->dv_nameEdit->text(), rig.mgr->getRgbColorName(2));
        QCOMPARE(rig.chosenRows(), QList<int>{rowIds(rig.ui->dv_listWidget).indexOf(2)});
    }

    void ownSaveAnswer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("then");
        QTest::newRow("changed again, answered at once") << 0 << int(Then::ChangesAgain);
        QTest::newRow("changed again, answered late") << lateMs << int(Then::ChangesAgain);
        QTest::newRow("on another colour, answered late") << lateMs << int(Then::ChoosesAnother);
        QTest::newRow("back on the colour, answered late") << lateMs << int(Then::ChoosesAnotherAndBack);
        QTest::newRow("back on the colour and changed again, answered at once")
            << 0 << int(Then::ChoosesAnotherAndBackAndChanges);
        QTest::newRow("back on the colour and changed again, answered late")
            << lateMs << int(Then::ChoosesAnotherAndBackAndChanges);
    }

    // The user saves colour 2 under a new name and, before the controller's
    // answer, however late, types more of the name, or goes on to colour 3
    // and types its name, or goes on to colour 3 and back to colour 2, which
    // shows the name saved, and may type more of it. The answer leaves the
    // newer name, unsaved, and Save sends it; leaves colour 3 and its typed
    // name; or shows colour 2, chosen anew, as saved.
    void ownSaveAnswer()
    {
        QFETCH(int, delayMs);
        QFETCH(int, then);
        Rig rig;
        QVERIFY(rig.start());
        rig.tapRow(2);
        rig.typeName(QStringLiteral("Poranek"), false);
        rig.session.server->options().replyDelayMs = delayMs;
        E2eRig::tap(rig.ui->dv_saveButton);
        int shown = 2;
        QString name = QStringLiteral("Poranek");
        switch (Then(then)) {
        case Then::ChangesAgain:
            rig.typeName(QStringLiteral(" i noc"), true);
            name = QStringLiteral("Poranek i noc");
            break;
        case Then::ChoosesAnother:
            rig.tapRow(3);
            rig.typeName(QStringLiteral("Zmierzch"), false);
            shown = 3;
            name = QStringLiteral("Zmierzch");
            break;
        default:
            rig.tapRow(3);
            rig.tapRow(2);
            QCOMPARE(rig.ui->dv_nameEdit->text(), QStringLiteral("Poranek"));
            if (Then(then) == Then::ChoosesAnotherAndBackAndChanges) {
                rig.typeName(QStringLiteral(" i noc"), true);
                name = QStringLiteral("Poranek i noc");
            }
            break;
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorName(2), QStringLiteral("Poranek"), waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.page->pageState().currentColorId, shown);
        QCOMPARE(rig.chosenRows(), QList<int>{rowIds(rig.ui->dv_listWidget).indexOf(shown)});
        QCOMPARE(rig.ui->dv_nameEdit->text(), name);
        if (Then(then) == Then::ChoosesAnotherAndBack) {
            QVERIFY(!rig.page->pageState().modified);
            QVERIFY(!rig.ui->dv_saveButton->isEnabled());
            return;
        }
        QVERIFY(rig.page->pageState().modified);
        rig.session.server->options().replyDelayMs = 0;
        const int saves = rig.sent(QStringLiteral("saveRgbColor")).size();
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveRgbColor")).size(), saves + 1, waitMs);
        const QDomElement save = rig.sent(QStringLiteral("saveRgbColor")).last();
        QCOMPARE(save.attribute(QStringLiteral("color_id")), QString::number(shown));
        QCOMPARE(save.attribute(QStringLiteral("name")), name);
    }

    void ownOrderAnswer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("then");
        QTest::newRow("moved again, answered at once") << 0 << int(Then::ChangesAgain);
        QTest::newRow("moved again, answered late") << lateMs << int(Then::ChangesAgain);
        QTest::newRow("the LED programs shown and the colours again, answered late")
            << lateMs << int(Then::ShowsAnotherList);
        QTest::newRow("the LED programs shown, the colours again and moved, answered at once")
            << 0 << int(Then::ShowsAnotherListAndMoves);
        QTest::newRow("the LED programs shown, the colours again and moved, answered late")
            << lateMs << int(Then::ShowsAnotherListAndMoves);
        QTest::newRow("answered on the LED programs, another panel's order later")
            << lateMs << int(Then::OtherPanelsOrderLater);
    }

    // The user moves colour 2 to the top and saves the order; before the
    // controller's answer, however late, the user moves another colour, or
    // looks at the LED programs and comes back to the colours, which show the
    // order saved, and may move one. The answer leaves the newer order,
    // unsaved, and Save sends it; or, the colours listed anew, shows the
    // saved order with nothing to save. An answer that
    // came while the LED programs were shown is done with: another panel's
    // later order leaves the user's unsaved one.
    void ownOrderAnswer()
    {
        QFETCH(int, delayMs);
        QFETCH(int, then);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        rig.tapRow(2);
        E2eRig::tap(rig.ui->dv_upButton);
        const QList<int> saved = rowIds(list);
        rig.session.server->options().replyDelayMs = delayMs;
        E2eRig::tap(rig.ui->dv_saveButton);

        if (Then(then) == Then::OtherPanelsOrderLater) {
            E2eRig::tap(rig.ui->dv_ledButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), saved, waitMs);
            E2eRig::tap(rig.ui->dv_colorButton);
            rig.moveLastUp();
            const QList<int> users = rowIds(list);
            QList<int> reversed = saved;
            std::reverse(reversed.begin(), reversed.end());
            rig.session.server->options().replyDelayMs = 0;
            E2eRig::AnotherPanel other(rig.session);
            QVERIFY(other.connect());
            QVERIFY(other.send(colourOrder(reversed)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), reversed, waitMs);
            QCoreApplication::processEvents();
            QCOMPARE(rowIds(list), users);
            QVERIFY(rig.page->pageState().orderModified);
            E2eRig::tap(rig.ui->dv_saveButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 2, waitMs);
            QCOMPARE(rig.sentOrder(), users);
            return;
        }
        if (Then(then) == Then::ShowsAnotherList) {
            E2eRig::tap(rig.ui->dv_ledButton);
            E2eRig::tap(rig.ui->dv_colorButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), saved, waitMs);
            QCoreApplication::processEvents();
            QCOMPARE(rowIds(list), saved);
            QVERIFY(!rig.page->pageState().orderModified);
            return;
        }
        if (Then(then) == Then::ShowsAnotherListAndMoves) {
            E2eRig::tap(rig.ui->dv_ledButton);
            E2eRig::tap(rig.ui->dv_colorButton);
            QCOMPARE(rowIds(list), saved);
        }
        rig.moveLastUp();
        const QList<int> users = rowIds(list);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), saved, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(list), users);
        QVERIFY(rig.page->pageState().orderModified);
        QVERIFY(rig.ui->dv_saveButton->isEnabled());
        rig.session.server->options().replyDelayMs = 0;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 2, waitMs);
        QCOMPARE(rig.sentOrder(), users);
    }

    void aSecondSaveOfTheOrder_data()
    {
        // Before the late answer to the order, the user saves again: the same
        // order, or one moved again.
        QTest::addColumn<bool>("movedAgain");
        QTest::newRow("the same order") << false;
        QTest::newRow("moved again") << true;
    }

    // The order on its way is not offered again: Save is off, and a tap sends
    // nothing. A newer order waits for the first one's answer: nothing is
    // sent, the user is told, and it stays offered until Save sends it.
    void aSecondSaveOfTheOrder()
    {
        QFETCH(bool, movedAgain);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        rig.tapRow(2);
        E2eRig::tap(rig.ui->dv_upButton);
        const QList<int> saved = rowIds(list);
        rig.session.server->options().replyDelayMs = lateMs;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 1, waitMs);
        if (movedAgain)
            rig.moveLastUp();
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), movedAgain);
        const QList<int> users = rowIds(list);
        E2eRig::tap(rig.ui->dv_saveButton);
        QCOMPARE(E2eRig::takeInfoText(rig.session.window.get()).contains(orderWaitsWord), movedAgain);
        QTest::qWait(200);
        QVERIFY2(rig.mgr->getRgbColorList() != saved, "the answer came before the user was done");
        QCOMPARE(rig.sent(QStringLiteral("saveColorOrder")).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), saved, waitMs);
        rig.session.server->options().replyDelayMs = 0;
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(list), users);
        QCOMPARE(bool(rig.page->pageState().orderModified), movedAgain);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), movedAgain);
        if (!movedAgain)
            return;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 2, waitMs);
        QCOMPARE(rig.sentOrder(), users);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), users, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
    }

    void aLoginClosesTheForm_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("a login asked for") << true;
        QTest::newRow("no login") << false;
    }

    // Colour 2 renamed and moved up, unsaved, when the controller asks for
    // a login: nothing is shown, the colours in the order held, nothing to
    // save, so the next user never meets this one's typing.
    void aLoginClosesTheForm()
    {
        QFETCH(bool, login);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        const QList<int> held = rowIds(list);
        rig.tapRow(2);
        rig.typeName(QStringLiteral(" X"), true);
        E2eRig::tap(rig.ui->dv_upButton);
        const QString typed = rig.ui->dv_nameEdit->text();
        QVERIFY(rig.ui->dv_saveButton->isEnabled());
        if (login)
            rig.session.window->findChild<AuthPage *>()->showAuthPage(1);

        const DovantaPageState &state = rig.page->pageState();
        QCOMPARE(state.currentColorId, login ? 0 : 2);
        QCOMPARE(rig.ui->dv_nameEdit->text(), login ? QString() : typed);
        QCOMPARE(bool(state.modified), !login);
        QCOMPARE(bool(state.orderModified), !login);
        QCOMPARE(rowIds(list) == held, login);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), !login);
    }

    void orderWhileTheUsersIsUnsaved_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("another panel's order") << false;
        QTest::newRow("this page's order") << true;
    }

    // The user moved colour 2 to the top and has not saved the order. Another
    // panel's order leaves the user's in the list, and Save sends it; the
    // page's own saved order comes back with nothing left to save.
    void orderWhileTheUsersIsUnsaved()
    {
        QFETCH(bool, own);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        rig.tapRow(2);
        E2eRig::tap(rig.ui->dv_upButton);
        QList<int> users = rowIds(list);
        QCOMPARE(users.indexOf(2), 0);
        QVERIFY(rig.page->pageState().orderModified);

        if (own) {
            E2eRig::tap(rig.ui->dv_saveButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), users, waitMs);
            QCoreApplication::processEvents();
            QVERIFY(!rig.page->pageState().orderModified);
            QVERIFY(!rig.ui->dv_saveButton->isEnabled());
            QCOMPARE(rowIds(list), users);
            QCOMPARE(rig.chosenRows(), QList<int>{0});
            return;
        }
        QList<int> reversed = rig.mgr->getRgbColorList();
        std::reverse(reversed.begin(), reversed.end());
        E2eRig::AnotherPanel other(rig.session);
        QVERIFY(other.connect());
        QVERIFY(other.send(colourOrder(reversed)));
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), reversed, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rowIds(list), users);
        QCOMPARE(rig.chosenRows(), QList<int>{0});
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 1, waitMs);
        QList<int> sentOrder;
        const QDomElement sent = rig.sent(QStringLiteral("saveColorOrder")).first();
        for (QDomElement o = sent.firstChildElement(); !o.isNull(); o = o.nextSiblingElement())
            sentOrder << o.attribute(QStringLiteral("color_id")).toInt();
        QCOMPARE(sentOrder, users);
    }

    // The link drops with colour 2 open (or the last colour moved up); while
    // the panel is away another panel renames, deletes or adds colours. After
    // the refreshing transfer the list shows the colours the controller
    // holds; the open colour is refilled, keeps the user's typed name
    // (unsaved), or, gone, is no longer open; an unsaved order stays; and
    // Save sends the typed name, the order, or nothing.
    void refreshingTransfer_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QList<int>>("ids"); // the first rows
        QTest::addColumn<int>("added");       // rows after them
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("row"); // colour 2's row
        QTest::addColumn<bool>("unsaved");

        const QList<int> held{1, 2, 3, 4, 5, 6};
        const QString renamed = QStringLiteral("<saveRgbColor name=\"Wieczór\" color_id=\"2\" rgb_value0=\"1\" "
                                               "rgb_value1=\"2\" rgb_value2=\"3\"/>");
        QTest::newRow("nothing changed while away")
            << false << QString() << QStringList() << held << 0 << 2 << QStringLiteral("Zimna biel") << QStringLiteral("Zimna biel")
            << false;
        QTest::newRow("the open colour renamed")
            << false << QString() << QStringList{renamed} << held << 0 << 2 << QStringLiteral("Wieczór") << QStringLiteral("Wieczór")
            << false;
        QTest::newRow("the open colour renamed, the user's name typed before")
            << false << QStringLiteral("Poranek") << QStringList{renamed} << held << 0 << 2 << QStringLiteral("Poranek")
            << QStringLiteral("Wieczór") << true;
        QTest::newRow("the open colour deleted")
            << false << QString() << QStringList{QStringLiteral("<delRgbColor color_id=\"2\"/>")} << QList<int>{1, 3, 4, 5, 6}
            << 0 << 0 << QString() << QString() << false;
        QTest::newRow("a colour added and another deleted")
            << false << QString() << QStringList{QStringLiteral("<addRgbColor/>"), QStringLiteral("<delRgbColor color_id=\"5\"/>")}
            << QList<int>{1, 2, 3, 4, 6} << 1 << 2 << QStringLiteral("Zimna biel") << QStringLiteral("Zimna biel") << false;
        QTest::newRow("the user's order unsaved, nothing changed while away")
            << true << QString() << QStringList() << QList<int>{1, 2, 3, 4, 6, 5} << 0 << 6 << QStringLiteral("Fiolet")
            << QStringLiteral("Zimna biel") << true;
        QTest::newRow("the user's order unsaved, a colour in it deleted while away")
            << true << QString() << QStringList{QStringLiteral("<delRgbColor color_id=\"4\"/>")}
            << QList<int>{1, 2, 3, 6, 5} << 0 << 6 << QStringLiteral("Fiolet") << QStringLiteral("Zimna biel") << true;
    }

    void refreshingTransfer()
    {
        QFETCH(bool, moved);
        QFETCH(QString, typed);
        QFETCH(QStringList, changes);
        QFETCH(QList<int>, ids);
        QFETCH(int, added);
        QFETCH(int, current);
        QFETCH(QString, name);
        QFETCH(QString, row);
        QFETCH(bool, unsaved);
        Rig rig;
        QVERIFY(rig.start());
        rig.tapRow(2);
        if (!typed.isEmpty())
            rig.typeName(typed, false);
        if (moved)
            rig.moveLastUp();
        QList<QDomDocument> away;
        for (const QString &change : changes)
            away << request(change);
        QVERIFY(E2eRig::reconnectAfter(rig.session, away, waitMs));
        // The user goes back to the tab.
        rig.ui->stackedWidget->setCurrentWidget(rig.ui->configPage);
        rig.ui->c_tabWidget->setCurrentWidget(rig.ui->dv_tab);
        QCoreApplication::processEvents();

        QListWidget *list = rig.ui->dv_listWidget;
        QCOMPARE(rowIds(list).mid(0, ids.size()), ids);
        QCOMPARE(list->count(), ids.size() + added);
        if (!row.isEmpty())
            QCOMPARE(list->item(ids.indexOf(2))->text(), row);
        QCOMPARE(rig.page->pageState().currentColorId, current);
        QCOMPARE(rig.ui->dv_nameEdit->text(), name);
        QCOMPARE(rig.chosenRows(), current ? QList<int>{ids.indexOf(current)} : QList<int>());
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), unsaved);
        const int before = rig.session.requests.size();
        E2eRig::tap(rig.ui->dv_saveButton);
        if (moved) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder"), before).size(), 1, waitMs);
            QCOMPARE(rig.sentOrder(), ids);
        } else if (unsaved) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveRgbColor"), before).size(), 1, waitMs);
            QCOMPARE(rig.sent(QStringLiteral("saveRgbColor"), before).first().attribute(QStringLiteral("name")), typed);
        } else {
            QTest::qWait(200);
            QVERIFY(rig.sent(QStringLiteral("saveColorOrder"), before).isEmpty());
        }
        QVERIFY(rig.sent(QStringLiteral("saveRgbColor"), before).size() == (typed.isEmpty() ? 0 : 1));
    }
};

TARVO_TEST(DovantaOtherPanelE2eTest)
#include "dovanta-other-panel-e2e-test.moc"
