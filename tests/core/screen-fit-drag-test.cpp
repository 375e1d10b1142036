#include "app/tarvo-multi.h"
#include "commands/cmd-param-button-row.h"
#include "commands/cmd-param-dv-rgb.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "heating/temp-prog-mgr.h"
#include "keyboard/text-field-watcher.h"
#include "lighting/dovanta-mgr.h"
#include "programs/copy-to-sp-ids.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/logic-config.h"
#include "rules/logic-edit.h"
#include "rules/motion-config.h"
#include "rules/motion-edit.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "widgets/my-pin-frame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The pages, rule editors and popups with more than an 800x480 panel shows,
// filled with the sample house, as a finger moves them: a drag on what they
// show scrolls them, a tap still taps, and what takes drags itself keeps them.
class ScreenFitDragTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;
    MainWindow *window = nullptr;

    template<typename T>
    T *widget(const QString &name) const { return window->findChild<T *>(name); }

    // The page stacks and tabs that hold w show it, and the page's scroll
    // area shows it.
    QScrollArea *showPageOf(QWidget *w)
    {
        QScrollArea *page = nullptr;
        for (QWidget *up = w; up && up != window; up = up->parentWidget()) {
            if (!page && up != w && up->objectName().endsWith(QLatin1String("pageScroll")))
                page = qobject_cast<QScrollArea *>(up);
            auto *stack = qobject_cast<QStackedWidget *>(up->parentWidget());
            if (!stack)
                continue;
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(up);
            else
                stack->setCurrentWidget(up);
        }
        ScreenFit::scrollIntoView(w);
        return page;
    }

    // The middle of the part of w that its page shows, in w.
    static QPoint shownMiddle(QWidget *w, QScrollArea *page)
    {
        const QRect at(w->mapTo(page->viewport(), QPoint(0, 0)), w->size());
        return w->mapFrom(page->viewport(), at.intersected(page->viewport()->rect()).center());
    }

    // The page of w shown at its top once its scroller is idle.
    QScrollArea *showTopOfPage(QWidget *w)
    {
        QScrollArea *page = showPageOf(w);
        if (!page)
            return nullptr;
        QScroller *scroller = QScroller::scroller(page->viewport());
        if (!QTest::qWaitFor([scroller] { return scroller->state() == QScroller::Inactive; }))
            return nullptr;
        page->verticalScrollBar()->setValue(0);
        ScreenFit::settle();
        return page;
    }

    // A widget by its name, or the first row of a list of records
    // ("<its scroll area>/record").
    QWidget *startWidget(const QString &name) const
    {
        if (!name.endsWith(QLatin1String("/record")))
            return widget<QWidget>(name);
        const auto *records = widget<QScrollArea>(name.section(QLatin1Char('/'), 0, 0));
        const auto rows = records->widget()->findChildren<MyPinFrame *>();
        return rows.isEmpty() ? nullptr : rows.first();
    }

    // The rule editor of a tab ("cron", "logic", "motion") as the tab opens it
    // to modify the sample house's first rule.
    RuleEdit *openEditor(const QString &kind)
    {
        auto *stack = widget<QStackedWidget>(QStringLiteral("stackedWidget"));
        stack->setCurrentWidget(widget<QWidget>(QStringLiteral("configPage")));
        auto *tabs = widget<QTabWidget>(QStringLiteral("c_tabWidget"));
        RuleEdit *edit = nullptr;
        if (kind == QLatin1String("cron")) {
            tabs->setCurrentWidget(widget<QWidget>(QStringLiteral("cc_tab")));
            auto *page = window->findChild<CronConfig *>();
            page->taskClicked(0, 0);
            page->actionEditClicked();
            edit = page->editor();
        } else if (kind == QLatin1String("logic")) {
            tabs->setCurrentWidget(widget<QWidget>(QStringLiteral("lc_tab")));
            auto *page = window->findChild<LogicConfig *>();
            page->taskClicked(0, 0);
            page->actionEditClicked();
            edit = page->editor();
        } else {
            tabs->setCurrentWidget(widget<QWidget>(QStringLiteral("mc_tab")));
            auto *page = window->findChild<MotionConfig *>();
            page->taskClicked(0, 0);
            page->assignEditClicked();
            edit = page->editor();
        }
        editor = edit;
        if (!edit || !QTest::qWaitForWindowExposed(edit))
            return nullptr;
        // The e-mail notice on: its address field takes taps.
        auto *email = edit->findChild<QAbstractButton *>(QStringLiteral("sendEmailCheckbox"));
        if (email->isVisibleTo(edit) && !email->isChecked())
            email->click();
        ScreenFit::settle();
        return edit;
    }

    // A widget of the editor of a tab, opened, shown whole in the editor's
    // view from its top; none where the editor does not open or show it.
    QWidget *editorWidget(const QString &kind, const QString &name)
    {
        RuleEdit *edit = openEditor(kind);
        auto *w = edit ? edit->findChild<QWidget *>(name) : nullptr;
        if (!w || !w->isVisible())
            return nullptr;
        editorView()->verticalScrollBar()->setValue(0);
        ScreenFit::scrollIntoView(w);
        return w;
    }

    QScrollArea *editorView() const { return editor->findChild<QScrollArea *>(); }

    // A point of w where no child of it lies: a drag there begins on w.
    static QPoint bareSpot(QWidget *w)
    {
        for (int y = w->height() / 2; y > 0; y -= 4) {
            for (int x = 2; x < w->width(); x += 4) {
                if (!w->childAt(x, y))
                    return QPoint(x, y);
            }
        }
        return QPoint(-1, -1);
    }

    QPointer<RuleEdit> editor;

    // A popup that scrolls, as its page opens it over the page stack, and
    // the first of its controls in its scroll area.
    struct ScrollingPopup
    {
        QPointer<QWidget> window;
        QAbstractButton *control = nullptr;
    };

    ScrollingPopup openPopup(const QString &name)
    {
        auto *stack = widget<QStackedWidget>(QStringLiteral("stackedWidget"));
        const int offset = widget<QWidget>(QStringLiteral("menuGraphicsView"))->width();
        ScrollingPopup shown;
        if (name == QLatin1String("copy")) {
            // The program editor's copy to the other programs of the house.
            auto *copy = new CopyToSpIds(this, stack);
            copy->setProgramList(window->findChild<TempProgMgr *>(), 1);
            copy->calcPosition(stack, offset);
            copy->start(true);
            shown = {copy, qobject_cast<QCheckBox *>(copy->programTable()->itemAtPosition(1, 0)->widget())};
        } else {
            // The colours of the LED gateway, for a rule's RGB command.
            auto *rgb = new CmdParamDvRgb(this, stack, window->findChild<DovantaMgr *>(), true);
            rgb->setContent(&colour[0], &colour[1], &colour[2], &colour[3], &colour[4], &colour[5], CmdRgbColor);
            rgb->calcPosition(stack, offset);
            rgb->start(true);
            const QList<int> colours = rgb->buttonRow()->ids();
            shown = {rgb, colours.isEmpty() ? nullptr : rgb->buttonRow()->button(colours.first())};
        }
        popup = shown.window;
        if (!QTest::qWaitForWindowExposed(shown.window))
            return {};
        ScreenFit::settle();
        return shown;
    }

    QPointer<QWidget> popup;
    int colour[6] = {255, 255, 255, 0, 0, 0};

private slots:
    // One window for every case: each goes to its page's top first.
    void initTestCase()
    {
        qRegisterMetaType<QLineEdit *>();
        QVERIFY(E2eRig::startSession(session, 20000, QSize(800, 480)));
        window = session.window.get();
        // A wall panel chosen: its function list takes drags.
        auto *panels = widget<QComboBox>(QStringLiteral("vrm_vrmCombo"));
        const int panel = panels->findData(2);
        QVERIFY(panel >= 0);
        panels->setCurrentIndex(panel);
        emit panels->activated(panel);
        // A colour chosen in the LED & RGB tab: its editor takes drags.
        widget<QAbstractButton>(QStringLiteral("dv_colorButton"))->click();
        auto *colours = widget<QListWidget>(QStringLiteral("dv_listWidget"));
        QVERIFY(colours->count() > 0);
        emit colours->itemClicked(colours->item(0));
        ScreenFit::settle();
    }

    void cleanupTestCase() { E2eRig::endSession(session); }

    // An editor or popup a case opened goes before the next case.
    void cleanup()
    {
        delete popup;
        if (!editor)
            return;
        editor->closeClicked();
        QTRY_VERIFY(editor.isNull());
    }

    void tapStillTaps_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("holdMs");
        for (int holdMs : {0, ScreenFit::longTapMs()}) {
            const char *how = holdMs > 0 ? "long" : "short";
            QTest::addRow("%s tap on a button", how) << "cd_history" << holdMs;
            QTest::addRow("%s tap on a check box", how) << "cp_autostartCheckbox" << holdMs;
            QTest::addRow("%s tap on a text field", how) << "cp_serverEdit" << holdMs;
        }
    }

    // On a page that scrolls, a tap, short or resting longer than the page
    // waits for a drag, presses a button or is seen as a tap on a field (the
    // keyboard opens for it), and the page stays where it is.
    void tapStillTaps()
    {
        QFETCH(QString, target);
        QFETCH(int, holdMs);
        auto *w = widget<QWidget>(target);
        QVERIFY(w && w->isEnabled());
        QScrollArea *page = showPageOf(w);
        QVERIFY(page && page->verticalScrollBar()->maximum() > 0);
        const int scrolled = page->verticalScrollBar()->value();
        auto *button = qobject_cast<QAbstractButton *>(w);
        std::unique_ptr<QSignalSpy> clicks(button ? new QSignalSpy(button, &QAbstractButton::clicked) : nullptr);
        QSignalSpy fieldTaps(window->findChild<TextFieldWatcher *>(), &TextFieldWatcher::fieldTapped);

        ScreenFit::fingerTap(w, shownMiddle(w, page), holdMs);
        if (button) {
            QTRY_COMPARE(clicks->count(), 1);
        } else {
            QTRY_COMPARE(fieldTaps.count(), 1);
            QCOMPARE(fieldTaps.first().first().value<QLineEdit *>(), w);
        }
        QCOMPARE(page->verticalScrollBar()->value(), scrolled);
    }

    void ownDragsStay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("dial") << "st_askedTempDial";
        QTest::newRow("list with more rows than it shows") << "stp_roomList";
        QTest::newRow("list that reorders its rows") << "vrm_vrmFunctionList";
        QTest::newRow("plan") << "dev_graphView";
        QTest::newRow("LED program and colour editor") << "dv_graphicsView";
    }

    // A drag on what takes drags itself leaves its page where it is; a dial
    // turns.
    void ownDragsStay()
    {
        QFETCH(QString, target);
        auto *w = widget<QWidget>(target);
        QVERIFY(w && w->isEnabled());
        QScrollArea *page = showPageOf(w);
        QVERIFY(page && page->verticalScrollBar()->maximum() > 0);
        const int scrolled = page->verticalScrollBar()->value();
        QSignalSpy pageScroller(QScroller::scroller(page->viewport()), &QScroller::stateChanged);
        auto *dial = qobject_cast<QDial *>(w);
        const int value = dial ? dial->value() : 0;

        const QPoint at = shownMiddle(w, page);
        ScreenFit::fingerDrag(w, at + QPoint(20, 20), at - QPoint(20, 20));
        QCOMPARE(page->verticalScrollBar()->value(), scrolled);
        QVERIFY2(pageScroller.isEmpty(), "the page's scroller took the drag");
        if (dial)
            QVERIFY(dial->value() != value);
    }

    void dragOnContentMovesPage_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("heating page, on a room's graph") << "st_roomGraph";
        QTest::newRow("watering page, on a check box") << "wp_dampSensor";
        QTest::newRow("timed rules, on a button") << "cc_actionAddButton";
        QTest::newRow("wall panels, on a caption") << "vrm_nameLabel";
        QTest::newRow("devices, on a text field") << "dev_nameEdit_xc";
        QTest::newRow("settings, on a combo box") << "cp_mainWinMode";
        QTest::newRow("client devices, on a record") << "cd_scrollArea/record";
    }

    // A drag up from a widget that has no drag of its own moves its page up
    // and neither presses the widget nor opens the keyboard.
    void dragOnContentMovesPage()
    {
        QFETCH(QString, start);
        QWidget *from = startWidget(start);
        QVERIFY(from);
        QScrollArea *page = showTopOfPage(from);
        QVERIFY(page);
        QScrollBar *bar = page->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the page fits the screen");
        QSignalSpy fieldTaps(window->findChild<TextFieldWatcher *>(), &TextFieldWatcher::fieldTapped);
        auto *button = qobject_cast<QAbstractButton *>(from);
        const bool checked = button && button->isChecked();

        const QPoint at = shownMiddle(from, page);
        const int up = qMin(150, from->mapTo(window, at).y() - 5);
        ScreenFit::fingerDrag(from, at, at - QPoint(0, up));
        QTRY_VERIFY(bar->value() > 0);
        QTRY_COMPARE(QScroller::scroller(page->viewport())->state(), QScroller::Inactive);
        QCOMPARE(fieldTaps.count(), 0);
        if (button)
            QCOMPARE(button->isChecked(), checked);
    }

    void editorDragOnContentMovesIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::newRow("timed rule, on a frame") << "cron" << "frame_2";
        QTest::newRow("timed rule, on a caption") << "cron" << "label";
        QTest::newRow("timed rule, on a text field") << "cron" << "emailEdit";
        QTest::newRow("logic rule, on a frame") << "logic" << "frame";
        QTest::newRow("logic rule, on a check box") << "logic" << "activeBox";
        QTest::newRow("motion task, on a frame") << "motion" << "frame_3";
        QTest::newRow("motion task, on a combo box") << "motion" << "configTypeCombo";
        QTest::newRow("motion task, on the week days") << "motion" << "daysList";
    }

    // The rule editors are taller than the screen: a drag up from what they
    // show moves them up, and neither presses what it began on nor opens the
    // keyboard. A frame is dragged where none of its widgets lies.
    void editorDragOnContentMovesIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QWidget *from = editorWidget(kind, start);
        QVERIFY(from && from->isEnabled());
        QScrollArea *view = editorView();
        QScrollBar *bar = view->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the editor fits the screen");
        const int scrolled = bar->value();
        QVERIFY(scrolled < bar->maximum());
        QSignalSpy fieldTaps(window->findChild<TextFieldWatcher *>(), &TextFieldWatcher::fieldTapped);
        auto *button = qobject_cast<QAbstractButton *>(from);
        const bool checked = button && button->isChecked();
        auto *combo = qobject_cast<QComboBox *>(from);
        const int chosen = combo ? combo->currentIndex() : -1;
        auto *list = qobject_cast<QAbstractItemView *>(from);
        const QModelIndexList picked = list ? list->selectionModel()->selectedIndexes() : QModelIndexList();

        const QPoint at = from->metaObject() == &QFrame::staticMetaObject ? bareSpot(from) : shownMiddle(from, view);
        QVERIFY(from->rect().contains(at));
        const int up = qMin(150, from->mapTo(editor, at).y() - 5);
        ScreenFit::fingerDrag(from, at, at - QPoint(0, up));
        QTRY_VERIFY(bar->value() > scrolled);
        QTRY_COMPARE(QScroller::scroller(view->viewport())->state(), QScroller::Inactive);
        QCOMPARE(fieldTaps.count(), 0);
        if (button)
            QCOMPARE(button->isChecked(), checked);
        if (combo) {
            QVERIFY(!combo->view()->isVisible());
            QCOMPARE(combo->currentIndex(), chosen);
        }
        if (list)
            QCOMPARE(list->selectionModel()->selectedIndexes(), picked);
    }

    void editorOwnDragsStay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::newRow("targets with more rows than they show") << "cron" << "actorList";
        QTest::newRow("commands that reorder") << "logic" << "cmdListWidget";
        QTest::newRow("plan") << "motion" << "graphicsView";
    }

    // A drag on an editor's lists and plan leaves the editor where it is.
    void editorOwnDragsStay()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QWidget *w = editorWidget(kind, target);
        QVERIFY(w);
        QScrollArea *view = editorView();
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        if (auto *list = qobject_cast<QAbstractItemView *>(w))
            QVERIFY(list->model()->rowCount() > 1);
        const int scrolled = view->verticalScrollBar()->value();
        QSignalSpy viewScroller(QScroller::scroller(view->viewport()), &QScroller::stateChanged);

        const QPoint at = shownMiddle(w, view);
        ScreenFit::fingerDrag(w, at + QPoint(20, 20), at - QPoint(20, 20));
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
        QVERIFY2(viewScroller.isEmpty(), "the editor's scroller took the drag");
    }

    void editorTapStillTaps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("holdMs");
        for (int holdMs : {0, ScreenFit::longTapMs()}) {
            const char *how = holdMs > 0 ? "long" : "short";
            QTest::addRow("%s tap on a timed rule's button", how) << "cron" << "cmdCancelButton" << holdMs;
            QTest::addRow("%s tap on a timed rule's text field", how) << "cron" << "emailEdit" << holdMs;
            QTest::addRow("%s tap on a logic rule's check box", how) << "logic" << "activeBox" << holdMs;
            QTest::addRow("%s tap on a motion task's combo box", how) << "motion" << "configTypeCombo" << holdMs;
            QTest::addRow("%s tap on a motion task's week day", how) << "motion" << "daysList" << holdMs;
        }
    }

    // In an editor that scrolls, a tap presses a button, opens a combo box,
    // picks a row or is seen as a tap on a field, and the editor stays where
    // it is.
    void editorTapStillTaps()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(int, holdMs);
        QWidget *w = editorWidget(kind, target);
        QVERIFY(w && w->isEnabled());
        QScrollArea *view = editorView();
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        const int scrolled = view->verticalScrollBar()->value();
        auto *button = qobject_cast<QAbstractButton *>(w);
        std::unique_ptr<QSignalSpy> clicks(button ? new QSignalSpy(button, &QAbstractButton::clicked) : nullptr);
        auto *list = qobject_cast<QAbstractItemView *>(w);
        std::unique_ptr<QSignalSpy> rowTaps(list ? new QSignalSpy(list, &QAbstractItemView::clicked) : nullptr);
        auto *combo = qobject_cast<QComboBox *>(w);
        QSignalSpy fieldTaps(window->findChild<TextFieldWatcher *>(), &TextFieldWatcher::fieldTapped);

        if (list)
            ScreenFit::fingerTap(list->viewport(), list->visualRect(list->model()->index(0, 0)).center(), holdMs);
        else
            ScreenFit::fingerTap(w, shownMiddle(w, view), holdMs);
        if (button) {
            QTRY_COMPARE(clicks->count(), 1);
        } else if (list) {
            QTRY_COMPARE(rowTaps->count(), 1);
            QCOMPARE(rowTaps->first().first().toModelIndex().row(), 0);
        } else if (combo) {
            QTRY_VERIFY(combo->view()->isVisible());
            combo->hidePopup();
        } else {
            QTRY_COMPARE(fieldTaps.count(), 1);
            QCOMPARE(fieldTaps.first().first().value<QLineEdit *>(), w);
        }
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    }

    void popupDragMovesIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("move");
        QTest::newRow("copy of a program, up") << "copy" << QPoint(0, -100);
        QTest::newRow("LED colours, sideways") << "colours" << QPoint(-150, 0);
    }

    // A popup with more than it shows follows a drag on its controls, and
    // the control the drag began on is not pressed.
    void popupDragMovesIt()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, move);
        const ScrollingPopup shown = openPopup(name);
        QVERIFY(shown.window && shown.control);
        auto *area = shown.window->findChild<QScrollArea *>();
        QScrollBar *bar = move.x() != 0 ? area->horizontalScrollBar() : area->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the popup shows all it holds");
        QCOMPARE(bar->value(), 0);
        QSignalSpy clicks(shown.control, &QAbstractButton::clicked);

        const QPoint at = shownMiddle(shown.control, area);
        ScreenFit::fingerDrag(shown.control, at, at + move);
        QTRY_VERIFY(bar->value() > 0);
        QTRY_COMPARE(QScroller::scroller(area->viewport())->state(), QScroller::Inactive);
        QCOMPARE(clicks.count(), 0);
    }

    void popupTapStillTaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("holdMs");
        for (int holdMs : {0, ScreenFit::longTapMs()}) {
            const char *how = holdMs > 0 ? "long" : "short";
            QTest::addRow("%s tap on a program to copy to", how) << "copy" << holdMs;
            QTest::addRow("%s tap on an LED colour", how) << "colours" << holdMs;
        }
    }

    // In a popup that scrolls, a tap, short or long, presses its control.
    void popupTapStillTaps()
    {
        QFETCH(QString, name);
        QFETCH(int, holdMs);
        const ScrollingPopup shown = openPopup(name);
        QVERIFY(shown.window && shown.control);
        auto *area = shown.window->findChild<QScrollArea *>();
        QVERIFY(area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0);
        QSignalSpy clicks(shown.control, &QAbstractButton::clicked);

        ScreenFit::fingerTap(shown.control, shownMiddle(shown.control, area), holdMs);
        QTRY_COMPARE(clicks.count(), 1);
    }
};

TARVO_TEST(ScreenFitDragTest)
#include "screen-fit-drag-test.moc"
