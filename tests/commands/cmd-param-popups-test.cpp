/*
 * Exercises the popups that edit a command's parameters: a single value, a pause, a dimmer and an
 * RGB lamp. A test binds a popup to fields of a Values record by pointer, edits it through its
 * child widgets or methods, then confirms, cancels or closes it. Until OK the edits live in the
 * popup alone; OK writes them through the pointers, and paramClosed tells whether the user changed
 * anything. A popup answered by OK or Cancel fades out and then deletes itself, so finishFadeOut
 * has to run before the final values are checked. DovantaMgr supplies the programs and colours
 * offered as buttons.
 */
#include "commands/cmd-param-button-row.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "lighting/dovanta-mgr.h"
#include "widgets/popup-fader.h"

#include "common/test-registry.h"
#include "keyboard/language-scope.h"

#include <QDomDocument>
#include <QLCDNumber>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <functional>

// The seven values of a command, as the pages keep them.
struct Values
{
    // The tests fill this record by position, so the order of the fields matters: {10, 20, 30, 0,
    // 0, 0, 5} sets v1 to v3 and a pause of 5.
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    // Held in hundredths of a second: 300 is 3 s. The pause below is in whole seconds.
    int time = 0;
    int program = 0;
    int color = 0;
    int pause = 0;
};
// Lets a whole record be a test data column. The macro has to stand at global scope, which is why
// Values is declared outside the unnamed namespace.
Q_DECLARE_METATYPE(Values)

namespace {

QDomNode node(const QString &xml)
{
    // The returned node holds its own reference to the parsed data, so it can be used after this
    // local document is gone.
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// LED programs 1 (order 3), 2 (order 1), 3 (order 2); RGB programs 5 and 6;
// colours 7 (order 2, red) and 8 (order 1, blue).
void fillGateway(DovantaMgr *mgr)
{
    // The order_id values deliberately disagree with the ids: sorting by order gives 2, 3, 1,
    // whereas sorting by id or keeping the XML order gives 1, 2, 3.
    mgr->settingsLedProgramsConfig(node(QStringLiteral(
        "<ledPrograms><p prog_id=\"1\" order_id=\"3\" name=\"A\"/><p prog_id=\"2\" order_id=\"1\" name=\"B\"/>"
        "<p prog_id=\"3\" order_id=\"2\" name=\"C\"/></ledPrograms>")));
    mgr->settingsRgbProgramsConfig(node(QStringLiteral(
        "<rgbPrograms><p prog_id=\"5\" order_id=\"1\" name=\"T\"/><p prog_id=\"6\" order_id=\"2\" name=\"U\"/></rgbPrograms>")));
    mgr->settingsRgbColorsConfig(node(QStringLiteral(
        "<rgbColors><c color_id=\"7\" order_id=\"2\" name=\"R\" rgb_val0=\"255\" rgb_val1=\"0\" rgb_val2=\"0\"/>"
        "<c color_id=\"8\" order_id=\"1\" name=\"B\" rgb_val0=\"0\" rgb_val1=\"0\" rgb_val2=\"255\"/></rgbColors>")));
}

// Runs the fade-out to its end and lets the closed popup delete itself.
void finishFadeOut(CmdParamPopup *popup)
{
    // Call this only after OK or Cancel, since the fade-out must already be running. Afterwards
    // the pointer passed in is dangling; callers either hold a QPointer or do not touch the popup
    // again.
    QPropertyAnimation *out = popup->fader()->fadeOutAnimation();
    QCOMPARE(out->state(), QAbstractAnimation::Running);
    // Jumping to the end time stops the animation and emits its finished signal at once, so no
    // test waits for real time to pass.
    out->setCurrentTime(out->duration());
    // Deferred deletes normally wait for the event loop, which does not run inside a test
    // function. Sending them by hand deletes the popup before this helper returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class Widget>
Widget *child(QObject *popup, const char *name)
{
    // The search goes through all nested children and matches the objectName, so renaming a widget
    // in a popup breaks the tests that use it.
    auto *w = popup->findChild<Widget *>(QString::fromLatin1(name));
    Q_ASSERT(w);
    return w;
}

// One popup of each kind bound to a Values record, as a page opens it.
CmdParamPopup *open(const QString &kind, QObject *caller, QWidget *stack, DovantaMgr *mgr, Values *v,
                    PanelCmdTypes type)
{
    // The popup keeps pointers into the record, so v must stay alive until the popup has been
    // answered. This kind binds v1 alone and ignores mgr, which may therefore be null here.
    if (kind == QLatin1String("xc")) {
        auto *p = new CmdParamXc(caller, stack, true);
        p->setContent(&v->v1, type);
        return p;
    }
    if (kind == QLatin1String("pause")) {
        auto *p = new CmdParamPause(caller, stack, true);
        p->setContent(&v->pause, type);
        return p;
    }
    if (kind == QLatin1String("dimmer")) {
        auto *p = new CmdParamDvDimmer(caller, stack, mgr, true);
        p->setContent(&v->v1, &v->time, &v->program, type);
        return p;
    }
    // Any other kind string ends up here. This popup binds all fields except the pause.
    auto *p = new CmdParamDvRgb(caller, stack, mgr, true);
    p->setContent(&v->v1, &v->v2, &v->v3, &v->time, &v->program, &v->color, type);
    return p;
}

// The one edit a user makes in each popup.
void edit(const QString &kind, CmdParamPopup *popup)
{
    // Pass the same kind as to open, because the control names differ. A slider emits valueChanged
    // only when its value really changes, so the stored value must not already be 42. The pause
    // button adds one, turning 5 into 6.
    if (kind == QLatin1String("xc") || kind == QLatin1String("dimmer"))
        child<QSlider>(popup, "vrm_valueSlider")->setValue(42);
    else if (kind == QLatin1String("pause"))
        child<QPushButton>(popup, "vrm_upPauseButton")->click();
    else
        child<QSlider>(popup, "vrm_value2Slider")->setValue(42);
}

} // namespace

// Holds no state of its own: the tests build their own parent widget, record and, where needed,
// manager, so they can run in any order.
class CmdParamPopupsTest : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<QRect>("expected");
        // With a width of 500 the left edge is 200 + (1000 - 500) / 2 = 450. A height of 200 puts
        // the top at (800 - 200) / 2 = 300.
        QTest::newRow("xc") << "xc" << int(CmdDimOn) << QRect(450, 300, 500, 200);
        QTest::newRow("pause") << "pause" << int(CmdPause) << QRect(450, 300, 500, 200);
        QTest::newRow("dimmer soft on, time row") << "dimmer" << int(CmdDimSmoothOn) << QRect(450, 200, 500, 400);
        // Hiding the time row takes 75 off the height, but the top stays at 200, worked out from
        // the full height of 400. Centring the reduced height would give about 237. The RGB popup
        // keeps its 400 even with rows hidden.
        QTest::newRow("dimmer on, time row hidden") << "dimmer" << int(CmdDimOn) << QRect(450, 200, 500, 325);
        QTest::newRow("dimmer program") << "dimmer" << int(CmdDimProgram) << QRect(450, 200, 500, 325);
        QTest::newRow("rgb soft off") << "rgb" << int(CmdRgbSmoothOff) << QRect(450, 200, 500, 400);
        QTest::newRow("rgb colour, rows hidden") << "rgb" << int(CmdRgbColor) << QRect(450, 200, 500, 400);
    }

    // Centred on a 1000 x 800 page area moved right by a 200 px side menu.
    void geometry()
    {
        QFETCH(QString, kind);
        QFETCH(int, cmdType);
        QFETCH(QRect, expected);
        QWidget stack;
        stack.resize(1000, 800);
        DovantaMgr mgr(nullptr);
        Values v;
        QPointer<CmdParamPopup> popup = open(kind, this, &stack, &mgr, &v, PanelCmdTypes(cmdType));
        // Called by name through the meta-object, so the method must be a slot or invokable with
        // exactly these argument types. After a rename this still compiles and fails only at run
        // time.
        QMetaObject::invokeMethod(popup, "calcPosition", Q_ARG(QWidget *, &stack), Q_ARG(int, 200));
        QCOMPARE(popup->geometry(), expected);
        // This popup was never answered, so it will not delete itself.
        delete popup;
    }

    void okCommitsCancelDiscards_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<Values>("expected");
        QTest::addColumn<bool>("reported");

        // The time starts at 0 so that the soft commands show their default of 300 on OK. Cancel
        // must leave even that 0 untouched.
        const Values stored{10, 20, 30, 0, 0, 0, 5};
        Values xc = stored;
        xc.v1 = 42;
        Values pause = stored;
        pause.pause = 6;
        Values dimmer = stored;
        dimmer.v1 = 42;
        dimmer.time = 300;
        Values softStart = stored;
        softStart.time = 300;
        // The edit for this kind moves the second slider, so v2 changes and v1 keeps its 10.
        Values rgb = stored;
        rgb.v2 = 42;
        rgb.time = 300;
        for (const char *kind : {"xc", "pause", "dimmer", "rgb"}) {
            const int type = QByteArray(kind) == "dimmer" ? CmdDimSmoothOn
                           : QByteArray(kind) == "rgb"    ? CmdRgbSmoothOn
                                                           : CmdDimOn;
            QTest::addRow("%s cancel after an edit", kind) << kind << type << false << true << stored << false;
            QTest::addRow("%s cancel untouched", kind) << kind << type << false << false << stored << false;
        }
        QTest::newRow("xc ok after an edit") << "xc" << int(CmdDimOn) << true << true << xc << true;
        QTest::newRow("pause ok after an edit") << "pause" << int(CmdPause) << true << true << pause << true;
        QTest::newRow("dimmer ok after an edit") << "dimmer" << int(CmdDimSmoothOn) << true << true << dimmer << true;
        QTest::newRow("rgb ok after an edit") << "rgb" << int(CmdRgbSmoothOn) << true << true << rgb << true;
        // A soft command's time of 0 becomes 3 s when confirmed; no change of the user's.
        QTest::newRow("dimmer ok untouched") << "dimmer" << int(CmdDimSmoothOn) << true << false << softStart << false;
        QTest::newRow("xc ok untouched") << "xc" << int(CmdDimOn) << true << false << stored << false;
    }

    void okCommitsCancelDiscards()
    {
        QFETCH(QString, kind);
        QFETCH(int, cmdType);
        QFETCH(bool, ok);
        QFETCH(bool, touch);
        QFETCH(Values, expected);
        QFETCH(bool, reported);

        QWidget stack;
        stack.resize(1000, 800);
        DovantaMgr mgr(nullptr);
        Values v{10, 20, 30, 0, 0, 0, 5};
        QPointer<CmdParamPopup> popup = open(kind, this, &stack, &mgr, &v, PanelCmdTypes(cmdType));
        // Connected before the popup starts, so no closing signal can be missed. The spy keeps its
        // records after the popup is deleted, which allows the checks further down.
        QSignalSpy closed(popup.data(), &CmdParamPopup::paramClosed);
        popup->start(true);
        if (touch)
            edit(kind, popup);
        // Edits stay in the popup until OK.
        QCOMPARE(v.v1, 10);
        QCOMPARE(v.v2, 20);
        QCOMPARE(v.pause, 5);
        // Also holds for the soft commands: the default time of 300 must not reach the record
        // before OK.
        QCOMPARE(v.time, 0);
        if (ok)
            popup->okClicked();
        else
            popup->cancelClicked();
        // A second tap during the fade-out answers nothing.
        popup->okClicked();
        // By now okClicked has run a second time. After a Cancel, that call would commit the edit
        // if the popup did not ignore it.
        finishFadeOut(popup);
        // QPointer turns null when its object is destroyed, which proves that the popup deleted
        // itself.
        QVERIFY(!popup);
        QCOMPARE(closed.count(), 1);
        // The signal's argument means that the user changed something, not that a value was
        // written: an untouched soft dimmer writes 300 and still reports false.
        QCOMPARE(closed.at(0).at(0).toBool(), reported);
        QCOMPARE(v.v1, expected.v1);
        QCOMPARE(v.v2, expected.v2);
        QCOMPARE(v.v3, expected.v3);
        QCOMPARE(v.time, expected.time);
        QCOMPARE(v.pause, expected.pause);
    }

    void okHandsBackOnlyTheUsersChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("touch");
        for (const char *kind : {"xc", "dimmer", "rgb", "pause"}) {
            QTest::addRow("%s only looked", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s edited", kind) << QString::fromLatin1(kind) << true;
        }
    }

    // The caller's form is refilled under the open popup (every value
    // another): an OK after the popup only looked hands back nothing, one
    // after an edit hands back the value edited alone. While open, the
    // popup is read as the user sees it (shownParams).
    void okHandsBackOnlyTheUsersChange()
    {
        QFETCH(QString, kind);
        QFETCH(bool, touch);
        QWidget stack;
        DovantaMgr mgr(nullptr);
        // The time is not 0 here, so the default for soft commands stays out of play and any
        // change of time would be an error.
        Values v{10, 20, 30, 400, 0, 0, 5};
        const PanelCmdTypes type = kind == QLatin1String("xc")      ? CmdDimOn
                                 : kind == QLatin1String("dimmer") ? CmdDimSmoothOn
                                 : kind == QLatin1String("rgb")    ? CmdRgbSmoothOn
                                                                   : CmdPause;
        QPointer<CmdParamPopup> popup = open(kind, this, &stack, &mgr, &v, type);
        popup->start(true);
        if (touch)
            edit(kind, popup);
        const Values refilled{11, 21, 31, 410, 0, 0, 8};
        // Overwrites the bound fields in place; the popup's pointers stay valid and now lead to
        // the new values.
        v = refilled;
        // Example for the edited RGB popup: v2 goes from 20 to 42, the refill sets it to 21, and
        // OK must give 42 while v1 becomes 11 and v3 31. For the pause the result is the edited 6,
        // not the refilled 8 plus one.
        Values shown = refilled;
        if (touch) {
            if (kind == QLatin1String("pause"))
                shown.pause = 6;
            else if (kind == QLatin1String("rgb"))
                shown.v2 = 42;
            else
                shown.v1 = 42;
        }
        // The address of the variable serves as the key. An edited field answers with the popup's
        // value, an unedited one with the caller's current value. The same is expected for a field
        // this kind never bound, such as v2 in the xc popup.
        QCOMPARE(popup->shown(&v.v1), shown.v1);
        QCOMPARE(popup->shown(&v.v2), shown.v2);
        QCOMPARE(popup->shown(&v.pause), shown.pause);
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(v.v1, shown.v1);
        QCOMPARE(v.v2, shown.v2);
        QCOMPARE(v.v3, shown.v3);
        QCOMPARE(v.time, shown.time);
        QCOMPARE(v.pause, shown.pause);
    }

    // Closed from outside (lost link, command deleted): as Cancel.
    void closeFromOutsideDiscards()
    {
        QWidget stack;
        Values v{10, 20, 30, 0, 0, 0, 5};
        QPointer<CmdParamPopup> popup = open(QStringLiteral("xc"), this, &stack, nullptr, &v, CmdDimOn);
        QSignalSpy closed(popup.data(), &CmdParamPopup::paramClosed);
        edit(QStringLiteral("xc"), popup);
        popup->close();
        // No fade-out is run here: after close() the pending delete alone must be enough to remove
        // the popup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), false);
        QCOMPARE(v.v1, 10);
    }

    // The caller that owns the variables is gone: OK writes nowhere.
    void okAfterTheCallerIsGoneWritesNothing()
    {
        QWidget stack;
        auto *caller = new QObject;
        // The record is a local and does not belong to the caller, so it outlives the deletion
        // below and a stray write would show as a pause of 6.
        Values v{10, 20, 30, 0, 0, 0, 5};
        QPointer<CmdParamPopup> popup = open(QStringLiteral("pause"), caller, &stack, nullptr, &v, CmdPause);
        QSignalSpy closed(popup.data(), &CmdParamPopup::paramClosed);
        popup->start(true);
        edit(QStringLiteral("pause"), popup);
        // Deleted between the edit and OK, the moment at which an unsaved change is waiting. The
        // popup must then report false although the user did edit.
        delete caller;
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), false);
        QCOMPARE(v.pause, 5);
    }

    void valueRanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("modified");

        // The control column is either "slider:" plus a value or the name of a button to press.
        // Here 300 is clamped to 100, which equals the stored value, so the slider emits nothing
        // and the popup stays unmodified.
        QTest::newRow("xc slider stops at 100") << "xc" << 100 << "slider:300" << 0 << 100 << false;
        QTest::newRow("xc slider to 0") << "xc" << 100 << "slider:0" << 0 << 0 << true;
        QTest::newRow("dimmer slider stops at 255") << "dimmer" << 10 << "slider:999" << 0 << 255 << true;
        QTest::newRow("rgb slider stops at 255") << "rgb" << 10 << "slider:999" << 0 << 255 << true;
        QTest::newRow("pause 9999 ignores up") << "pause" << 9999 << "vrm_upPauseButton" << 1 << 9999 << false;
        QTest::newRow("pause 0 ignores down") << "pause" << 0 << "vrm_downPauseButton" << 1 << 0 << false;
        QTest::newRow("pause 9998 up twice") << "pause" << 9998 << "vrm_upPauseButton" << 2 << 9999 << true;
        // A stored pause above the limit is not clamped on opening; it can be stepped down from
        // where it is.
        QTest::newRow("pause above range comes down") << "pause" << 12000 << "vrm_downPauseButton" << 1 << 11999 << true;
        QTest::newRow("dimmer time 1000 ignores up") << "dimmer" << 1000 << "vrm_upTimeButton" << 1 << 1000 << false;
        QTest::newRow("dimmer time 10 ignores down") << "dimmer" << 10 << "vrm_downTimeButton" << 1 << 10 << false;
        // The limit is tested before the step of 10 is added: 995 is below 1000 and becomes 1005,
        // and the second press is ignored.
        QTest::newRow("dimmer time 995 up once more") << "dimmer" << 995 << "vrm_upTimeButton" << 2 << 1005 << true;
        // The first press gives 10, the lower limit, and the other two do nothing.
        QTest::newRow("rgb time 20 down to 10") << "rgb" << 20 << "vrm_downTimeButton" << 3 << 10 << true;
    }

    void valueRanges()
    {
        QFETCH(QString, kind);
        QFETCH(int, stored);
        QFETCH(QString, control);
        QFETCH(int, presses);
        QFETCH(int, expected);
        QFETCH(bool, modified);

        QWidget stack;
        // All the numeric fields get the stored value, so one column serves whichever control the
        // row is about.
        Values v{stored, stored, stored, stored, 0, 0, stored};
        const PanelCmdTypes type = kind == QLatin1String("dimmer") ? CmdDimSmoothOn
                                 : kind == QLatin1String("rgb")    ? CmdRgbSmoothOn
                                 : kind == QLatin1String("pause")  ? CmdPause
                                                                   : CmdDimOn;
        QPointer<CmdParamPopup> popup = open(kind, this, &stack, nullptr, &v, type);
        QSlider *slider = popup->findChild<QSlider *>(kind == QLatin1String("rgb") ? QStringLiteral("vrm_value1Slider")
                                                                                    : QStringLiteral("vrm_valueSlider"));
        if (control.startsWith(QLatin1String("slider:"))) {
            // Skips the seven characters of "slider:" to get at the number.
            slider->setValue(control.mid(7).toInt());
        } else {
            for (int i = 0; i < presses; ++i)
                popup->findChild<QPushButton *>(control)->click();
        }
        // Has to be read before OK, since the popup no longer exists after the fade-out.
        QCOMPARE(popup->isModified(), modified);
        popup->okClicked();
        finishFadeOut(popup);
        // The button name tells which field to check: "Pause" the pause, "Time" the time. A slider
        // row falls through to v1, which is why the RGB case above picks the first slider.
        const int result = control.contains(QLatin1String("Pause")) ? v.pause
                         : control.contains(QLatin1String("Time"))  ? v.time
                                                                    : v.v1;
        QCOMPARE(result, expected);
    }

    // Dragging away and back to the start still counts as a change.
    void sliderBackToTheStartIsAChange()
    {
        QWidget stack;
        Values v{40, 0, 0, 0, 0, 0, 0};
        auto *popup = new CmdParamXc(this, &stack, true);
        popup->setContent(&v.v1, CmdDimOn);
        auto *slider = child<QSlider>(popup, "vrm_valueSlider");
        QCOMPARE(slider->value(), 40);
        slider->setValue(60);
        slider->setValue(40);
        // The flag records that the slider moved; it does not compare the current value with the
        // stored one, as both are 40 here.
        QVERIFY(popup->isModified());
        delete popup;
    }

    void pauseTexts_data()
    {
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("text");
        // The text splits the seconds by 60, so 125 gives 2 and 5. The minutes appear even when
        // they are 0, and the Polish words keep one form for all numbers.
        QTest::newRow("59") << 59 << "0 minut 59 sekund";
        QTest::newRow("60") << 60 << "1 minut 0 sekund";
        QTest::newRow("125") << 125 << "2 minut 5 sekund";
        QTest::newRow("3599") << 3599 << "59 minut 59 sekund";
    }

    void pauseTexts()
    {
        QFETCH(int, pause);
        QFETCH(QString, text);
        QWidget stack;
        CmdParamPause popup(this, &stack, true);
        popup.setContent(&pause, CmdPause);
        QCOMPARE(popup.pauseText(), text);
    }

    void englishTexts()
    {
        // Must be in place before the popups are built, so that their labels and buttons get the
        // English texts.
        LanguageScope scope(QStringLiteral("en"));
        QWidget stack;
        int pause = 125;
        CmdParamPause popup(this, &stack, true);
        popup.setContent(&pause, CmdPause);
        QCOMPARE(popup.pauseText(), QStringLiteral("2 min 5 s"));
        QCOMPARE(child<QPushButton>(&popup, "vrm_cancelButton")->text(), QStringLiteral("Cancel"));
        CmdParamDvRgb rgb(this, &stack, nullptr, true);
        // Shows that the second value is the green channel, the one the RGB edits in these tests
        // change.
        QCOMPARE(child<QLabel>(&rgb, "vrm_value2Label")->text(), QStringLiteral("Green:"));
    }

    void dimmerRows_data()
    {
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("programs");
        // The value row belongs to the two switch-on commands, the time row to gradual changes,
        // and the program buttons to the program command alone. Soft on is the only one here with
        // two rows; off has none.
        QTest::newRow("10 on") << int(CmdDimOn) << true << false << false;
        QTest::newRow("12 soft on") << int(CmdDimSmoothOn) << true << true << false;
        QTest::newRow("13 soft off") << int(CmdDimSmoothOff) << false << true << false;
        QTest::newRow("14 brighter") << int(CmdDimBrighter) << false << true << false;
        QTest::newRow("15 darker") << int(CmdDimDarker) << false << true << false;
        QTest::newRow("17 program") << int(CmdDimProgram) << false << false << true;
        QTest::newRow("11 off") << int(CmdDimOff) << false << false << false;
    }

    void dimmerRows()
    {
        QFETCH(int, cmdType);
        QFETCH(bool, value);
        QFETCH(bool, time);
        QFETCH(bool, programs);
        QWidget stack;
        DovantaMgr mgr(nullptr);
        Values v;
        // Declared last and so destroyed first, while the manager and record it points to still
        // exist.
        CmdParamDvDimmer popup(this, &stack, &mgr, true);
        popup.setContent(&v.v1, &v.time, &v.program, PanelCmdTypes(cmdType));
        // The popup is never started, so these answers cannot rest on whether the rows are really
        // visible on screen.
        QCOMPARE(popup.valueShown(), value);
        QCOMPARE(popup.timeShown(), time);
        QCOMPARE(popup.programsShown(), programs);
    }

    void rgbRows_data()
    {
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<bool>("values");
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("50 on") << int(CmdRgbOn) << true << false << false;
        QTest::newRow("52 soft on") << int(CmdRgbSmoothOn) << true << true << false;
        QTest::newRow("53 soft off") << int(CmdRgbSmoothOff) << false << true << false;
        QTest::newRow("55 darker") << int(CmdRgbDarker) << false << true << false;
        // Programs and colours share one row of buttons, so the same flag is expected for both
        // commands.
        QTest::newRow("57 program") << int(CmdRgbProgram) << false << false << true;
        QTest::newRow("59 colour") << int(CmdRgbColor) << false << false << true;
        QTest::newRow("51 off") << int(CmdRgbOff) << false << false << false;
    }

    void rgbRows()
    {
        QFETCH(int, cmdType);
        QFETCH(bool, values);
        QFETCH(bool, time);
        QFETCH(bool, buttons);
        QWidget stack;
        DovantaMgr mgr(nullptr);
        Values v;
        CmdParamDvRgb popup(this, &stack, &mgr, true);
        popup.setContent(&v.v1, &v.v2, &v.v3, &v.time, &v.program, &v.color, PanelCmdTypes(cmdType));
        QCOMPARE(popup.valuesShown(), values);
        QCOMPARE(popup.timeShown(), time);
        QCOMPARE(popup.buttonsShown(), buttons);
    }

    void dimmerTimeInSeconds()
    {
        QWidget stack;
        Values v{0, 0, 0, 305, 0, 0, 0};
        CmdParamDvDimmer popup(this, &stack, nullptr, true);
        popup.setContent(&v.v1, &v.time, &v.program, CmdDimSmoothOff);
        auto *lcd = child<QLCDNumber>(&popup, "vrm_time");
        // The display shows seconds with one decimal: 305 appears as 3.0, and after a step of 10
        // the 315 appears as 3.1. The popup itself keeps the exact hundredths.
        QCOMPARE(lcd->value(), 3.0);
        popup.timeUpClicked();
        QCOMPARE(popup.time(), 315);
        QCOMPARE(lcd->value(), 3.1);
    }

    void dimmerProgramsInListOrder()
    {
        QWidget stack;
        DovantaMgr mgr(nullptr);
        fillGateway(&mgr);
        Values v{0, 0, 0, 0, 3, 0, 0};
        auto *popup = new CmdParamDvDimmer(this, &stack, &mgr, true);
        popup->setContent(&v.v1, &v.time, &v.program, CmdDimProgram);
        CmdParamButtonRow *row = popup->programRow();
        // The extra parentheses keep the commas in the braces from being read as further macro
        // arguments.
        QCOMPARE(row->ids(), (QList<int>{2, 3, 1}));
        QVERIFY(row->button(3)->property("selected").toBool());
        row->button(1)->click();
        QCOMPARE(popup->program(), 1);
        QVERIFY(row->button(1)->property("selected").toBool());
        QVERIFY(!row->button(3)->property("selected").toBool());
        // The click changes the popup's own choice at once, but the record keeps 3 until OK.
        QCOMPARE(v.program, 3);
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(v.program, 1);
    }

    // The program chosen in the popup is deleted at the controller before OK:
    // its button goes and the command keeps its stored program.
    void programDeletedWhileOpen()
    {
        QWidget stack;
        DovantaMgr mgr(nullptr);
        fillGateway(&mgr);
        Values v{0, 0, 0, 0, 3, 0, 0};
        QPointer<CmdParamDvDimmer> popup = new CmdParamDvDimmer(this, &stack, &mgr, true);
        popup->setContent(&v.v1, &v.time, &v.program, CmdDimProgram);
        popup->programRow()->button(1)->click();
        // Comes after the click, so the deleted program is the one currently chosen. The choice
        // must fall back to the stored 3 instead of keeping an id that no longer exists.
        mgr.ledProgramDeleted(1);
        QCOMPARE(popup->programRow()->ids(), (QList<int>{2, 3}));
        QCOMPARE(popup->program(), 3);
        QVERIFY(popup->programRow()->button(3)->property("selected").toBool());
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(v.program, 3);
    }

    void rgbPreviewFollowsTheSliders()
    {
        QWidget stack;
        Values v{255, 128, 0, 0, 0, 0, 0};
        CmdParamDvRgb popup(this, &stack, nullptr, true);
        popup.setContent(&v.v1, &v.v2, &v.v3, &v.time, &v.program, &v.color, CmdRgbOn);
        QCOMPARE(popup.previewStyle(), QStringLiteral("QLabel {background-color:rgb(255,128,0)}"));
        child<QSlider>(&popup, "vrm_value2Slider")->setValue(7);
        QCOMPARE(popup.previewStyle(), QStringLiteral("QLabel {background-color:rgb(255,7,0)}"));
        // The index counts from 0, so 1 is the second slider.
        QCOMPARE(popup.value(1), 7);
    }

    void rgbColoursWriteOnlyTheColour()
    {
        QWidget stack;
        DovantaMgr mgr(nullptr);
        fillGateway(&mgr);
        Values v{1, 2, 3, 4, 0, 7, 0};
        auto *popup = new CmdParamDvRgb(this, &stack, &mgr, true);
        popup->setContent(&v.v1, &v.v2, &v.v3, &v.time, &v.program, &v.color, CmdRgbColor);
        CmdParamButtonRow *row = popup->buttonRow();
        QCOMPARE(row->ids(), (QList<int>{8, 7}));
        QVERIFY(row->button(7)->property("selected").toBool());
        // The circle is painted in the colour's own values.
        const QImage circle = row->button(8)->icon().pixmap(80, 80).toImage();
        // The centre of the 80 x 80 icon carries the colour, while the corner lies outside the
        // circle and must be fully transparent.
        QCOMPARE(circle.pixelColor(40, 40), QColor(0, 0, 255));
        QCOMPARE(circle.pixelColor(0, 0).alpha(), 0);
        row->button(8)->click();
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(v.color, 8);
        // Colour 8 is 0, 0, 255, but those channel values must not be copied into v1 to v3; the
        // command stores the colour's id alone.
        QCOMPARE(v.v1, 1);
        QCOMPARE(v.v2, 2);
        QCOMPARE(v.v3, 3);
        QCOMPARE(v.program, 0);
    }

    void colourDeletedWhileOpen()
    {
        QWidget stack;
        DovantaMgr mgr(nullptr);
        fillGateway(&mgr);
        Values v{0, 0, 0, 0, 0, 7, 0};
        auto *popup = new CmdParamDvRgb(this, &stack, &mgr, true);
        popup->setContent(&v.v1, &v.v2, &v.v3, &v.time, &v.program, &v.color, CmdRgbColor);
        popup->buttonRow()->button(8)->click();
        // As with a deleted program: the unsaved choice 8 disappears and the stored 7 counts
        // again, so OK leaves the record as it was.
        mgr.rgbColorDeleted(8);
        QCOMPARE(popup->buttonRow()->ids(), (QList<int>{7}));
        QCOMPARE(popup->color(), 7);
        popup->okClicked();
        finishFadeOut(popup);
        QCOMPARE(v.color, 7);
    }

    void rgbProgramsWithoutAnyGiveAnEmptyRow()
    {
        QWidget stack;
        DovantaMgr mgr(nullptr);
        Values v;
        CmdParamDvRgb popup(this, &stack, &mgr, true);
        popup.setContent(&v.v1, &v.v2, &v.v3, &v.time, &v.program, &v.color, CmdRgbProgram);
        // The manager was given no programs. The row still counts as shown, only without buttons,
        // and the program stays 0.
        QVERIFY(popup.buttonsShown());
        QVERIFY(popup.buttonRow()->ids().isEmpty());
        QCOMPARE(popup.program(), 0);
    }
};

// The generated moc code needs the full class definition, so its include stays at the end.
TARVO_TEST(CmdParamPopupsTest)
#include "cmd-param-popups-test.moc"
