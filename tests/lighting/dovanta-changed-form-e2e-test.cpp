#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"
#include "lighting/area-point.h"
#include "lighting/dovanta-color-editor.h"
#include "lighting/dovanta-graph-editor.h"
#include "lighting/dv-bar-item.h"

using namespace DovantaRig;

namespace {

// How the news of another panel's save of the item reaches the page.
enum class News { Confirmed, Reconnection };
// What the user changed before the news.
enum class Edit { Nothing, Name, Curve, Typed, LengthTyped };

const QString usersName = QStringLiteral("Poranek");
const QString othersName = QStringLiteral("Wieczór");

// An item's levels and steps: what a colour or program shows besides its
// name, as its save sends it. A step is its channel (-1 for an LED step),
// value and duration.
struct Curve
{
    QList<int> levels;
    QList<QList<int>> steps;
    bool operator==(const Curve &other) const { return levels == other.levels && steps == other.steps; }
    bool operator!=(const Curve &other) const { return !(*this == other); }
};

char *toString(const Curve &curve)
{
    QStringList steps;
    for (const QList<int> &step : curve.steps)
        steps << QStringLiteral("%1:%2/%3").arg(step.value(0)).arg(step.value(1)).arg(step.value(2));
    QStringList levels;
    for (int level : curve.levels)
        levels << QString::number(level);
    return qstrdup(qPrintable(levels.join(QLatin1Char(',')) + QLatin1String(" | ") + steps.join(QLatin1Char(' '))));
}

// The curve a save (the page's, or another panel's) sends.
Curve sentCurve(const QDomElement &save)
{
    Curve curve;
    if (save.hasAttribute(QStringLiteral("led_value"))) {
        curve.levels << save.attribute(QStringLiteral("led_value")).toInt();
    } else {
        for (int c = 0; c < 3; ++c)
            curve.levels << save.attribute(QStringLiteral("rgb_value%1").arg(c)).toInt();
    }
    for (QDomElement s = save.firstChildElement(QStringLiteral("seq")).firstChildElement(); !s.isNull();
         s = s.nextSiblingElement()) {
        curve.steps << QList<int>{s.attribute(QStringLiteral("channel"), QStringLiteral("-1")).toInt(),
                                  s.attribute(QStringLiteral("value")).toInt(),
                                  s.attribute(QStringLiteral("duration")).toInt()};
    }
    return curve;
}

// Another panel's save of the item each list's row opens: another name and
// other levels (and steps) than the controller holds.
QString othersSave(int mode)
{
    if (mode == DovantaPageState::ColorMode)
        return QStringLiteral("<saveRgbColor name=\"Wieczór\" color_id=\"2\" rgb_value0=\"1\" rgb_value1=\"2\" "
                              "rgb_value2=\"3\"/>");
    if (mode == DovantaPageState::LedMode)
        return QStringLiteral("<saveLedProgram prog_id=\"1\" name=\"Wieczór\" led_value=\"20\"><seq>"
                              "<s seq_id=\"0\" value=\"200\" duration=\"500\"/>"
                              "<s seq_id=\"1\" value=\"20\" duration=\"500\"/></seq></saveLedProgram>");
    return QStringLiteral("<saveRgbProgram prog_id=\"2\" name=\"Wieczór\" rgb_value0=\"10\" rgb_value1=\"20\" "
                          "rgb_value2=\"30\"><seq>"
                          "<s seq_id=\"0\" value=\"100\" duration=\"400\" channel=\"0\"/>"
                          "<s seq_id=\"1\" value=\"10\" duration=\"400\" channel=\"0\"/>"
                          "<s seq_id=\"0\" value=\"20\" duration=\"800\" channel=\"1\"/>"
                          "<s seq_id=\"0\" value=\"200\" duration=\"300\" channel=\"2\"/>"
                          "<s seq_id=\"1\" value=\"30\" duration=\"500\" channel=\"2\"/></seq></saveRgbProgram>");
}

QString saveCommand(int mode)
{
    return mode == DovantaPageState::ColorMode ? QStringLiteral("saveRgbColor")
           : mode == DovantaPageState::LedMode ? QStringLiteral("saveLedProgram")
                                               : QStringLiteral("saveRgbProgram");
}

} // namespace

// The colour or program open on the LED && RGB tab is saved by another
// panel, the news coming at once or, the link dropped meanwhile, in the
// refreshing transfer. The form keeps exactly what the user changed (the
// name, or the levels with the steps) and shows every other field as the
// other panel set it; unchanged, it is refilled. The next save sends the
// user's field and leaves the other panel's as it set it.
class DovantaChangedFormE2eTest : public QObject
{
    Q_OBJECT

private:
    // The item's curve as the editor shows it, as its save would send it.
    static Curve shownCurve(const Rig &rig)
    {
        Curve curve;
        const int mode = rig.page->pageState().dvMode;
        QList<DovantaRequest::Step> steps;
        if (mode == DovantaPageState::ColorMode) {
            curve.levels = rig.page->colorEditor()->values();
        } else if (mode == DovantaPageState::LedMode) {
            curve.levels = {rig.page->graphEditor()->ledBaseValue()};
            steps = rig.page->graphEditor()->ledSteps();
        } else {
            curve.levels = rig.page->graphEditor()->rgbBaseValues();
            steps = rig.page->graphEditor()->rgbSteps();
        }
        for (const DovantaRequest::Step &step : steps)
            curve.steps << QList<int>{step.channel, step.value, step.duration};
        return curve;
    }

    static int currentIdOf(const Rig &rig)
    {
        const DovantaPageState &state = rig.page->pageState();
        return state.dvMode == DovantaPageState::ColorMode ? state.currentColorId : state.currentProgId;
    }

    // The user's change of the curve: a colour's levels from the palette, a
    // program's steps one hundredth longer.
    static void changeCurve(Rig &rig)
    {
        if (rig.page->pageState().dvMode != DovantaPageState::ColorMode) {
            E2eRig::tap(rig.ui->dv_upTime);
            return;
        }
        const QList<int> held = rig.page->colorEditor()->values();
        QVERIFY(rig.tapItem(rig.page->colorEditor()->paletteItem(8)));
        QVERIFY(rig.page->colorEditor()->values() != held);
    }

    // The user's level typed into the chosen point's field (a program's
    // start, a colour's red channel, chosen as its knob's tap chooses it),
    // not ended.
    static void typeLevel(Rig &rig)
    {
        const int mode = rig.page->pageState().dvMode;
        const DovantaGraphEditor *graph = rig.page->graphEditor();
        if (mode == DovantaPageState::ColorMode)
            rig.page->colorEditor()->rgbSliderClicked(0);
        else
            QVERIFY(rig.tapItem(mode == DovantaPageState::LedMode ? graph->ledCurve().start.item
                                                                  : graph->rgbCurve(0).start.item));
        QVERIFY(rig.ui->dv_pointValue->isEnabled());
        QVERIFY(rig.ui->dv_pointValue->value() != 77);
        rig.ui->dv_pointValue->setFocus();
        rig.ui->dv_pointValue->selectAll();
        QTest::keyClicks(rig.ui->dv_pointValue, QStringLiteral("77"));
        QCOMPARE(rig.ui->dv_pointValue->value(), 77);
    }

    // The program's length typed as 15 s, not ended.
    static void typeLength(Rig &rig)
    {
        QVERIFY(rig.ui->dv_time->isEnabled());
        QVERIFY(rig.ui->dv_time->value() != 15.0);
        rig.ui->dv_time->setFocus();
        rig.ui->dv_time->selectAll();
        QTest::keyClicks(rig.ui->dv_time, QStringLiteral("15"));
        QCOMPARE(rig.ui->dv_time->value(), 15.0);
    }

private slots:
    void anotherPanelsSave_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("news");
        QTest::addColumn<int>("edit");
        const struct
        {
            const char *name;
            int mode;
            int id;
            const char *curve;
        } items[] = {{"colour", DovantaPageState::ColorMode, 2, "the levels"},
                     {"LED program", DovantaPageState::LedMode, 1, "the steps"},
                     {"RGB program", DovantaPageState::RgbMode, 2, "the steps"}};
        const struct
        {
            const char *name;
            News news;
        } ways[] = {{"another panel's save", News::Confirmed}, {"a reconnection", News::Reconnection}};
        for (const auto &item : items) {
            for (const auto &way : ways) {
                QTest::addRow("%s, %s, the name changed", item.name, way.name)
                    << item.mode << item.id << int(way.news) << int(Edit::Name);
                QTest::addRow("%s, %s, %s changed", item.name, way.name, item.curve)
                    << item.mode << item.id << int(way.news) << int(Edit::Curve);
                QTest::addRow("%s, %s, nothing changed", item.name, way.name)
                    << item.mode << item.id << int(way.news) << int(Edit::Nothing);
                QTest::addRow("%s, %s, a level typed, not ended", item.name, way.name)
                    << item.mode << item.id << int(way.news) << int(Edit::Typed);
                if (item.mode != DovantaPageState::ColorMode)
                    QTest::addRow("%s, %s, the length typed, not ended", item.name, way.name)
                        << item.mode << item.id << int(way.news) << int(Edit::LengthTyped);
            }
        }
    }

    void anotherPanelsSave()
    {
        QFETCH(int, mode);
        QFETCH(int, id);
        QFETCH(int, news);
        QFETCH(int, edit);
        Rig rig;
        QVERIFY(rig.start());
        rig.showList(mode);
        rig.tapRow(id);
        const QString held = rig.ui->dv_nameEdit->text();
        if (Edit(edit) == Edit::Name)
            rig.typeName(usersName, false);
        else if (Edit(edit) == Edit::Curve)
            changeCurve(rig);
        else if (Edit(edit) == Edit::Typed)
            typeLevel(rig);
        else if (Edit(edit) == Edit::LengthTyped)
            typeLength(rig);
        if (QTest::currentTestFailed())
            return;
        const Curve users = shownCurve(rig);
        const bool curveChanged = Edit(edit) == Edit::Curve || Edit(edit) == Edit::Typed || Edit(edit) == Edit::LengthTyped;
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), Edit(edit) != Edit::Nothing);

        const QDomDocument others = request(othersSave(mode));
        const QString command = saveCommand(mode);
        const Curve othersCurve = sentCurve(others.documentElement().firstChildElement().firstChildElement());
        QVERIFY(users != othersCurve);
        const auto heldName = [&] {
            return mode == DovantaPageState::ColorMode ? rig.mgr->getRgbColorName(id)
                   : mode == DovantaPageState::LedMode ? rig.mgr->getLedProgName(id)
                                                       : rig.mgr->getRgbProgName(id);
        };
        QCOMPARE(heldName(), held);
        if (News(news) == News::Confirmed) {
            E2eRig::AnotherPanel other(rig.session);
            QVERIFY(other.connect());
            QVERIFY(other.send(others));
            QTRY_COMPARE_WITH_TIMEOUT(heldName(), othersName, waitMs);
        } else {
            QVERIFY(E2eRig::reconnectAfter(rig.session, {others}, waitMs));
            rig.showTab();
            QCOMPARE(heldName(), othersName);
        }
        QCoreApplication::processEvents();

        // What the form shows: the user's field, the other panel's others.
        QCOMPARE(currentIdOf(rig), id);
        QCOMPARE(rig.ui->dv_nameEdit->text(), Edit(edit) == Edit::Name ? usersName : othersName);
        const Curve expected = curveChanged ? users : othersCurve;
        QCOMPARE(shownCurve(rig), expected);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), Edit(edit) != Edit::Nothing);
        // Refilled, the form takes a change the user makes now.
        if (Edit(edit) == Edit::Nothing)
            rig.typeName(usersName, false);

        const int before = rig.session.requests.size();
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command, before).size(), 1, waitMs);
        const QDomElement save = rig.sent(command, before).first();
        QCOMPARE(save.attribute(mode == DovantaPageState::ColorMode ? QStringLiteral("color_id")
                                                                    : QStringLiteral("prog_id")),
                 QString::number(id));
        QCOMPARE(save.attribute(QStringLiteral("name")), curveChanged ? othersName : usersName);
        QCOMPARE(sentCurve(save), expected);
    }

    // Colour 2's levels set from the palette and saved, answered. Another
    // panel saves other levels, and the form follows. The user sets the
    // saved levels again; another panel renames the colour. The form keeps
    // the user's levels with the new name, and Save sends them.
    void aLevelPutBackStaysTheUsers()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.showList(DovantaPageState::ColorMode);
        rig.tapRow(2);
        const QString command = saveCommand(DovantaPageState::ColorMode);
        changeCurve(rig);
        if (QTest::currentTestFailed())
            return;
        const QList<int> users = rig.page->colorEditor()->values();
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->rgbColors().value(2).rgb_values, users, waitMs);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());

        E2eRig::AnotherPanel other(rig.session);
        QVERIFY(other.connect());
        const QString held = rig.mgr->getRgbColorName(2);
        QVERIFY(other.send(request(QStringLiteral("<saveRgbColor name=\"%1\" color_id=\"2\" rgb_value0=\"1\" "
                                                  "rgb_value1=\"2\" rgb_value2=\"3\"/>")
                                       .arg(held))));
        QTRY_COMPARE_WITH_TIMEOUT(rig.page->colorEditor()->values(), (QList<int>{1, 2, 3}), waitMs);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());

        changeCurve(rig);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rig.page->colorEditor()->values(), users);
        QVERIFY(other.send(request(QStringLiteral("<saveRgbColor name=\"%1\" color_id=\"2\" rgb_value0=\"1\" "
                                                  "rgb_value1=\"2\" rgb_value2=\"3\"/>")
                                       .arg(othersName))));
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorName(2), othersName, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rig.ui->dv_nameEdit->text(), othersName);
        QCOMPARE(rig.page->colorEditor()->values(), users);
        QVERIFY(rig.ui->dv_saveButton->isEnabled());

        const int before = rig.session.requests.size();
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command, before).size(), 1, waitMs);
        const QDomElement save = rig.sent(command, before).first();
        QCOMPARE(save.attribute(QStringLiteral("name")), othersName);
        QCOMPARE(sentCurve(save).levels, users);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->rgbColors().value(2).rgb_values, users, waitMs);
    }

    void aSaveNeverAnswered_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("putBack"); // the user puts the held name back before the give-up
        QTest::addColumn<QString>("word");
        const QString colour = QStringLiteral("Sterownik nie potwierdził zapisu koloru");
        const QString program = QStringLiteral("Sterownik nie potwierdził zapisu programu");
        QTest::newRow("colour") << int(DovantaPageState::ColorMode) << 2 << false << colour;
        QTest::newRow("LED program") << int(DovantaPageState::LedMode) << 1 << false << program;
        QTest::newRow("RGB program") << int(DovantaPageState::RgbMode) << 2 << false << program;
        QTest::newRow("colour, the name put back as held") << int(DovantaPageState::ColorMode) << 2 << true << colour;
    }

    // The controller never answers the save of the item's new name and
    // curve: the user is told, wherever the list is, naming what was not
    // confirmed. The form keeps what it shows, unsaved, so that Save sends it
    // again; a form that shows what the controller holds is refilled. Opened
    // again, it shows what the controller holds.
    void aSaveNeverAnswered()
    {
        QFETCH(int, mode);
        QFETCH(int, id);
        QFETCH(bool, putBack);
        QFETCH(QString, word);
        Rig rig;
        QVERIFY(rig.start());
        rig.page->setAnswerWait(1500);
        const QString command = saveCommand(mode);
        rig.session.server->options().leaveUnanswered[command] = 1;
        rig.showList(mode);
        rig.tapRow(id);
        const QString heldName = rig.ui->dv_nameEdit->text();
        rig.typeName(usersName, false);
        if (!putBack)
            changeCurve(rig);
        if (QTest::currentTestFailed())
            return;
        const Curve users = shownCurve(rig);
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 1, waitMs);
        if (putBack)
            rig.typeName(heldName, false);

        QVERIFY(E2eRig::toldWithin(rig.session.window.get(), word, waitMs));
        QCoreApplication::processEvents();
        QCOMPARE(rig.ui->dv_listWidget->currentItem()->text(), heldName);
        QCOMPARE(currentIdOf(rig), id);
        QCOMPARE(rig.ui->dv_nameEdit->text(), putBack ? heldName : usersName);
        QCOMPARE(shownCurve(rig), users);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), !putBack);
        if (putBack)
            return;

        // Save sends the user's values again, and the controller holds them.
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 2, waitMs);
        QCOMPARE(rig.sent(command).last().attribute(QStringLiteral("name")), usersName);
        QCOMPARE(sentCurve(rig.sent(command).last()), users);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.ui->dv_saveButton->isEnabled(), waitMs);
        QCOMPARE(rig.ui->dv_listWidget->currentItem()->text(), usersName);
    }

    // Given up, the item opened again shows what the controller holds.
    void aSaveNeverAnsweredOpensAsHeld()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.page->setAnswerWait(1500);
        rig.session.server->options().leaveUnanswered[QStringLiteral("saveRgbColor")] = 1;
        rig.showList(DovantaPageState::ColorMode);
        rig.tapRow(2);
        const QString heldName = rig.ui->dv_nameEdit->text();
        const Curve held = shownCurve(rig);
        rig.typeName(usersName, false);
        changeCurve(rig);
        if (QTest::currentTestFailed())
            return;
        E2eRig::tap(rig.ui->dv_saveButton);
        rig.tapRow(3);
        QVERIFY(E2eRig::toldWithin(rig.session.window.get(),
                                   QStringLiteral("Sterownik nie potwierdził zapisu koloru"), waitMs));
        rig.tapRow(2);
        QCOMPARE(rig.ui->dv_nameEdit->text(), heldName);
        QCOMPARE(shownCurve(rig), held);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
    }
};

TARVO_TEST(DovantaChangedFormE2eTest)
#include "dovanta-changed-form-e2e-test.moc"
