#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/m-graphics-view.h"
#include "heating/temp-prog-mgr.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-program-edit.h"
#include "programs/stove-program.h"
#include "run-folder.h"
#include "screen-fit-checks.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QtMath>

namespace {

using ScreenFit::settle;
using ScreenFit::sizeText;

const int waitMs = 20000;
// The height of the scales' digits on screen that reads on a panel.
const double minDigitPx = 9.0;

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A page's own scroll area scrolls down where it must, never sideways.
void checkNoSidewaysScroll(QWidget *page, const QString &where, QStringList &problems)
{
    for (const QScrollArea *scroll : page->findChildren<QScrollArea *>()) {
        if (!scroll->isVisible() || !scroll->objectName().endsWith(QLatin1String("pageScroll")))
            continue;
        const int sideways = scroll->widget()->width() - scroll->viewport()->width();
        if (sideways > 0)
            problems << QStringLiteral("%1 scrolls sideways by %2 px").arg(where).arg(sideways);
    }
}

// Room for text inside a line edit: its contents less its text margins and
// the two pixels a line edit keeps on each side.
int textRoom(const QLineEdit *edit)
{
    const QMargins margins = edit->textMargins();
    return edit->contentsRect().width() - margins.left() - margins.right() - 4;
}

// Every field shown below root shows its whole value: a spin box's or date
// field's text fits its edit line, a combo box's current text its text area,
// and a line edit shows its text or, empty, a few characters.
void checkFieldsShowValues(QWidget *root, const QString &where, QStringList &problems)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!ScreenFit::isOwnShown(w, root))
            continue;
        QString text;
        int room = 0;
        if (auto *box = qobject_cast<QAbstractSpinBox *>(w)) {
            const QLineEdit *edit = box->findChild<QLineEdit *>();
            text = edit->displayText();
            room = textRoom(edit);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->currentText().isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            text = combo->currentText();
            room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            text = edit->displayText().isEmpty() ? QStringLiteral("00000") : edit->displayText();
            room = textRoom(edit);
        } else {
            continue;
        }
        const int needs = qCeil(QFontMetricsF(w->font()).horizontalAdvance(text));
        if (room < needs)
            problems << QStringLiteral("%1: %2 shows \"%3\" in %4 px, needs %5")
                            .arg(where, ScreenFit::nameOf(w), text)
                            .arg(room)
                            .arg(needs);
    }
}

// Where the digits of a label of the graph are drawn, in scene coordinates.
QRectF inkOf(const QGraphicsTextItem *label)
{
    const QFontMetricsF metrics(label->font());
    const double margin = label->document()->documentMargin();
    const QRectF ink = metrics.tightBoundingRect(label->toPlainText()).translated(margin, margin + metrics.ascent());
    return label->mapRectToScene(ink);
}

QRect inView(const QGraphicsView *view, const QRectF &sceneRect)
{
    return view->mapFromScene(sceneRect).boundingRect();
}

// The labels of one axis that are drawn, in order along the axis.
QList<const QGraphicsTextItem *> shownLabels(const ProgramAxisStruct &axis)
{
    QList<const QGraphicsTextItem *> labels;
    for (const QGraphicsTextItem *label : axis.labels) {
        if (label->isVisible())
            labels << label;
    }
    return labels;
}

} // namespace

// The heating page and the program editor on the screens of the panels: no
// sideways scrolling, every field shows its value, every calendar shows whole
// with rows a finger can hit, and the editor's graph with
// its scales and title lies on the part of the page that is on screen.
class ScreenFitHeatingTest : public QObject
{
    Q_OBJECT

    template<typename T>
    static T *widget(MainWindow &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    static void checkEditor(MainWindow &window, const QString &where, QStringList &problems)
    {
        auto *page = widget<QWidget>(window, "progEditPage");
        auto *editor = window.findChild<StoveProgramEdit *>();
        auto *view = widget<MGraphicsView>(window, "sp_graphicsView");
        auto *scroll = widget<QScrollArea>(window, "sp_pageScroll");
        checkNoSidewaysScroll(page, where, problems);
        checkFieldsShowValues(page, where, problems);

        const QRect shown = scroll->viewport()->rect();
        const QRect graph(view->mapTo(scroll->viewport(), QPoint(0, 0)), view->size());
        if (!shown.contains(graph))
            problems << QStringLiteral("%1: the graph lies at %2, the page shows %3")
                            .arg(where, rectText(graph), rectText(shown));
        const QRect viewport = view->viewport()->rect();
        const auto onView = [&](const QString &what, const QRectF &sceneRect) {
            const QRect at = inView(view, sceneRect);
            if (!viewport.contains(at))
                problems << QStringLiteral("%1: %2 at %3 leaves the graph's %4")
                                .arg(where, what, rectText(at), sizeText(viewport.size()));
        };
        const ProgramAxisStruct &x = editor->xAxis();
        const ProgramAxisStruct &y = editor->yAxis();
        onView(QStringLiteral("the time axis"), x.line->sceneBoundingRect());
        onView(QStringLiteral("the temperature axis"), y.line->sceneBoundingRect());
        for (const ProgramAxisStruct *axis : {&x, &y}) {
            const QList<const QGraphicsTextItem *> labels = shownLabels(*axis);
            if (labels.size() < 2)
                problems << QStringLiteral("%1: %2 axis labels drawn").arg(where).arg(labels.size());
            for (int i = 0; i < labels.size(); ++i) {
                const QString name = QStringLiteral("label \"%1\"").arg(labels.at(i)->toPlainText());
                onView(name, inkOf(labels.at(i)));
                const double high = view->viewportTransform().mapRect(inkOf(labels.at(i))).height();
                if (high < minDigitPx)
                    problems << QStringLiteral("%1: %2 is %3 px high on screen").arg(where, name).arg(high);
                if (i > 0 && inkOf(labels.at(i - 1)).intersects(inkOf(labels.at(i))))
                    problems << QStringLiteral("%1: %2 at %3 overlaps \"%4\" at %5")
                                    .arg(where, name, rectText(inkOf(labels.at(i))), labels.at(i - 1)->toPlainText(),
                                         rectText(inkOf(labels.at(i - 1))));
            }
        }

        // The title reads whole, or is cut visibly.
        const QGraphicsTextItem *title = editor->completenessText();
        const QString expected = editor->isComplete() ? QStringLiteral("Program Kompletny")
                                                      : QStringLiteral("Program Niekompletny");
        if (title->toPlainText() != expected && !title->toPlainText().endsWith(QChar(0x2026)))
            problems << QStringLiteral("%1: the title reads \"%2\"").arg(where, title->toPlainText());
        onView(QStringLiteral("the title"), title->mapRectToScene(title->boundingRect()));
    }

private slots:
    void cleanup()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    void heatingPageAndProgramEditorFit_data()
    {
        ScreenFit::screens_data();
    }

    void heatingPageAndProgramEditorFit()
    {
        QFETCH(QSize, screen);
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, screen));
        MainWindow &window = *session.window;
        QStringList problems;

        // Every tab of the heating page, filled with the house's rooms,
        // programs and schedule.
        window.changePage(Singleton::getInstance()->stovePageIdx, 0);
        auto *stovePage = widget<QWidget>(window, "stovePage");
        auto *tabs = widget<QTabWidget>(window, "st_tabWidget");
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            settle();
            const QString where = QStringLiteral("stovePage/") + tabs->widget(t)->objectName();
            checkNoSidewaysScroll(stovePage, where, problems);
            checkFieldsShowValues(stovePage, where, problems);
            ScreenFit::checkSpinBoxes(stovePage, where, problems);
            for (QListWidget *list : stovePage->findChildren<QListWidget *>()) {
                if (list->isVisible())
                    ScreenFit::checkRowTexts(list, where, problems);
            }
        }

        // The schedule's entries name their programs; the time field is
        // there to be set by a finger.
        tabs->setCurrentWidget(widget<QWidget>(window, "sth_harmonogramTab"));
        settle();
        ScreenFit::checkSpinBox(widget<QAbstractSpinBox>(window, "sth_timeEdit"), QStringLiteral("schedule"), problems);
        const auto *programs = window.findChild<TempProgMgr *>();
        const auto *schedule = window.findChild<StoveHarmonogramMgr *>();
        auto *records = widget<QListWidget>(window, "sth_recordList");
        QVERIFY(records->count() > 0);
        for (int row = 0; row < records->count(); ++row) {
            const int id = records->item(row)->data(Qt::UserRole).toInt();
            const QString name = programs->progMap.value(schedule->records().value(id).sth_program).sp_name;
            if (name.isEmpty() || !records->item(row)->text().contains(name))
                problems << QStringLiteral("schedule entry \"%1\" does not name its program \"%2\"")
                                .arg(records->item(row)->text(), name);
        }
        // The schedule's calendar, and the calendars of the temperature
        // history's date fields.
        const QRect area(window.mapToGlobal(QPoint(0, 0)), screen);
        auto *calendar = widget<QCalendarWidget>(window, "sth_calendarWidget");
        ScreenFit::scrollIntoView(calendar);
        ScreenFit::checkCalendar(calendar, ScreenFit::onScreen(calendar), area, ScreenFit::fingerPx,
                                 QStringLiteral("sth_calendarWidget"), problems);
        tabs->setCurrentWidget(widget<QWidget>(window, "sthi_histTab"));
        settle();
        ScreenFit::checkDateCalendars(tabs->currentWidget(), area, QStringLiteral("sthi_histTab"), problems);
        tabs->setCurrentIndex(0);
        settle();

        // A complete program of the house, then a new one.
        auto *list = window.findChild<StoveProgram *>();
        auto *programList = widget<QListWidget>(window, "stp_programList");
        QVERIFY(programList->count() > 0);
        list->programItemClicked(programList->item(0));
        widget<QPushButton>(window, "stp_editProgram")->click();
        auto *editor = window.findChild<StoveProgramEdit *>();
        QTRY_VERIFY(editor->hasLayout());
        settle();
        QVERIFY(editor->isComplete());
        checkEditor(window, QStringLiteral("a program"), problems);
        widget<QPushButton>(window, "sp_cancelButton")->click();

        widget<QPushButton>(window, "stp_addProgram")->click();
        settle();
        QVERIFY(!editor->isComplete());
        checkEditor(window, QStringLiteral("a new program"), problems);
        widget<QPushButton>(window, "sp_cancelButton")->click();

        E2eRig::endSession(session);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TARVO_TEST(ScreenFitHeatingTest)
#include "screen-fit-heating-test.moc"
