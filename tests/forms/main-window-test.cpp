/*
 * Checks the main window form by building it for real and comparing the live widget tree with
 * expected values, partly the tables in FormTables and partly literals written here. A Form builds
 * one window, and the free helpers filter out the objects Qt adds by itself, so the checks see
 * just what the form declares. Most test classes read one form built in initTestCase; tests that
 * move focus, switch language or flip pages build their own. Data-driven tests take a row from
 * their _data function and look the object up by name.
 */
#include "common/test-registry.h"
#include "form-tables.h"
#include "ui_main-window.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// One built form, as the main window gets it.
struct Form
{
    // The constructor builds the whole widget tree, so a Form is ready to use as soon as it
    // exists, but it is not shown. Tests that need visibility or keyboard focus must call show()
    // themselves.
    Form() { ui.setupUi(&window); }

    // Returns the object only if exactly one of type T has this name. None and several both give
    // null, so a null check in a test also catches a duplicated name. Tests that hold the name as
    // a QString call findChild on the window instead, which returns the first match and does not
    // notice duplicates.
    template<typename T = QObject>
    T *find(const char *name) const
    {
        const auto all = window.findChildren<T *>(QString::fromLatin1(name));
        return all.size() == 1 ? all.first() : nullptr;
    }

    // The window owns every widget through Qt's parent tree, while ui holds plain pointers into
    // that tree. Pointers taken from ui or find() are therefore valid only as long as the Form
    // lives.
    QMainWindow window;
    Ui::MainWindow ui;
};

// Qt's own helper objects (viewports, the tab widget's page stack) sit
// between a widget and the container the form puts it in.
QObject *containerOf(const QObject *object)
{
    // Climbs past helpers by name. A tab page such as cc_tab has the tab widget's internal page
    // stack as its direct parent, whose name starts with "qt_", so the loop goes one step further
    // and returns c_tabWidget. The result is null when the climb runs out of parents.
    QObject *parent = object->parent();
    while (parent && parent->objectName().startsWith(QLatin1String("qt_")))
        parent = parent->parent();
    return parent;
}

// Objects the form creates, leaving out the window's own layout and the
// helpers that Qt widgets create inside themselves (unnamed, "qt_" names,
// the tab bars' scroll buttons).
bool isFormObject(const QObject *object)
{
    // The name test drops the inner line edit of a spin box or the viewport of a scroll area. The
    // tab bar test is separate because the scroll buttons have names without the "qt_" prefix.
    const QString name = object->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar *>(object->parent()))
        return false;
    // Layouts are not widgets, so they are let in by type. QHBoxLayout and QVBoxLayout both pass
    // as QBoxLayout. Other plain objects, such as actions, item models or animations, are not
    // counted as form objects.
    return object->isWidgetType() || qobject_cast<const QBoxLayout *>(object)
        || qobject_cast<const QGridLayout *>(object);
}

// Two QIcon objects cannot be compared by content, so icons are rendered to images, whose
// comparison looks at the pixels. Both sides of a comparison must use the same size. An icon that
// cannot be loaded gives a null image, and two null images are equal, so callers first check that
// the file exists.
QImage iconImage(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage();
}

// Gives the page names in index order, so one comparison with a fixed list checks the number, the
// order and the identity of the pages. A page without a name yields an empty entry instead of
// being skipped.
QStringList tabPages(const QTabWidget *tabs)
{
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    return names;
}

// Same as tabPages. QTabWidget and QStackedWidget both have count() and widget(), but no common
// base class declares them, hence two functions.
QStringList stackPages(const QStackedWidget *stack)
{
    QStringList names;
    for (int i = 0; i < stack->count(); ++i)
        names << stack->widget(i)->objectName();
    return names;
}

// secretsAreMasked reads this list in both directions: fields named here must hide their input,
// and other line edits of the form must show it. A new password field has to be added here or that
// test fails.
const char *const passwordFields[] = {
    "us_passEdit", "us_pass2Edit", "us_oldPass", "us_newPass", "us_newPass2", "cd_pinEdit", "cd_pinEdit2",
    "cd_oldPin", "cd_newPin", "cd_newPin2", "cp_passEdit", "ap_edit", "ap_passEdit",
};

// Expected order of the Tab key across all pages, one name after the other. Each neighbouring pair
// is checked by chainFollowsTheListedOrder; the step from the last entry back to the first is not.
// Each entry after the first must accept focus by Tab, because the search there stops only at such
// widgets.
const char *const focusChain[] = {
    "us_nameEdit", "us_passEdit", "us_pass2Edit", "us_descEdit", "us_userActiveCheckbox",
    "us_validUnlimitedCheckbox", "us_validToEdit", "us_saveUser", "us_cancelUser", "us_delUser", "us_list",
    "us_add", "us_mod", "us_del", "us_history", "wp_zone", "wp_days", "wp_selectAll", "wp_startTime",
    "wp_durationTime", "wp_dampSensor", "wp_rainSensor", "wp_active", "wp_log", "wp_add", "wp_delete",
    "wp_cancel", "wp_save", "wp_scrollArea", "sp_timeFrom", "sp_tempDial", "sp_timeTo", "sp_timeToDown",
    "sp_timeToUp", "sp_tempUp", "sp_tempDown", "sp_saveButton", "sp_delButton", "sp_cancelButton",
    "sp_strictCheckbox", "sp_nameEdit", "sp_graphicsView", "cc_graphView", "cc_table", "lc_graphView",
    "lc_cancelButton", "lc_actorList", "lc_table", "mc_graphView", "mc_table", "vrm_graphView",
    "vrm_addFunction", "vrm_functionList", "vrm_delFromVrm", "vrm_addToVrm", "vrm_nameEdit", "vrm_descEdit",
    "vrm_vrmFunctionList", "xcp_graphView", "xcp_setScene", "xcp_channelUp", "xcp_channelDown",
    "xcp_delScene", "xcp_functionList", "xcp_pilotCombo", "xcp_pilotName", "xcp_channelName", "xcp_setName",
    "xcp_upShortButton", "xcp_downShortButton", "xcp_downLongButton", "xcp_upLongButton", "xcp_commandList",
    "xcp_commandCombo", "xcp_addCommand", "xcp_delCommand", "xcp_cancelAddCommand", "xcp_devList",
    "us_scrollArea", "st_roomGraph", "graphicsView", "menuGraphicsView", "us_histUserCombo",
    "us_histFromEdit", "us_histToEdit", "us_histClear", "us_histTable", "cp_keyboard", "cp_serviceButton",
    "cp_mainWinMode", "cp_autostartCheckbox", "cp_autostartCombo", "dp1_projectCombo", "dp1_connect",
    "dp1_back", "ip_winModeCombo", "ip_ipEdit", "ip_descEdit", "ip_connect", "ip_back", "fp_languageCombo",
    "fp_myHome", "fp_demoServer", "fp_exit", "ap_edit", "ap_ok", "ap_delete", "ap_1", "ap_2", "ap_3", "ap_4",
    "ap_5", "ap_6", "ap_7", "ap_8", "ap_9", "ap_0",
};

} // namespace

// Every object of the form exists once, with its class, in its container and
// in creation order, and the form holds exactly the census of classes.
class FormTreeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form> shared;

private slots:
    // Runs once before the test functions of the class, so they all see the same form. A test must
    // leave it as it found it, since others check starting values. The const reference they use
    // does not prevent changes: it freezes the pointers in ui, not the widgets behind them.
    void initTestCase() { shared = std::make_unique<Form>(); }

    // The row tag joins page and name, for example "page/name", so a failure shows at once where
    // in the form the widget belongs.
    void membersHaveClassAndContainer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("container");
        for (const auto &m : FormTables::members)
            QTest::newRow(QByteArray(m.page).append('/').append(m.name).constData())
                << QString::fromLatin1(m.name) << QString::fromLatin1(m.className)
                << QString::fromLatin1(m.container);
    }

    void membersHaveClassAndContainer()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, container);
        const Form &form = *shared;
        // Asking for all matches instead of the first makes both a missing widget and a second one
        // with the same name fail the size check.
        const auto found = form.window.findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        // className() gives the exact class of the object. A MyLineEdit where the table says
        // QLineEdit fails here, although it is a QLineEdit by inheritance.
        QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
        QCOMPARE(containerOf(found.first())->objectName(), container);
    }

    // Checks the relative order of the listed widgets inside each container. The widgets are
    // grouped by container first, because positions can be compared only between siblings.
    void membersAreCreatedInListedOrder()
    {
        const Form &form = *shared;
        QMap<QString, QList<QWidget *>> byContainer;
        // The map sorts its keys by name, so this list keeps the order in which the containers
        // first appear in the table. The checks below then run, and fail, in table order.
        QStringList containers;
        for (const auto &m : FormTables::members) {
            const QString key = QString::fromLatin1(m.container);
            if (!byContainer.contains(key))
                containers << key;
            byContainer[key] << form.find<QWidget>(m.name);
        }
        for (const QString &key : qAsConst(containers)) {
            const QList<QWidget *> &widgets = byContainer[key];
            int previous = -1;
            for (QWidget *widget : widgets) {
                QVERIFY(widget);
                // The position is taken in the direct parent, which may be a "qt_" helper instead
                // of the named container. For tab pages this still works, since they share the
                // same helper. Only rising positions are required, so unlisted siblings may lie
                // between: 1, 2, 5 passes, while 1, 5, 2 fails at the third widget because 2 is
                // not above 5.
                const int index = widget->parent()->children().indexOf(widget);
                QVERIFY2(index > previous, qPrintable(key + QLatin1String(": ") + widget->objectName()));
                previous = index;
            }
        }
    }

    void layoutsBelongToTheirPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        for (const auto &l : FormTables::layouts)
            QTest::newRow(l.name) << QString::fromLatin1(l.page) << QString::fromLatin1(l.name);
        // These two layouts belong to the frame around the pages, so their rows name the frame
        // widgets centralWidget and menuWidget instead of a page.
        QTest::newRow("horizontalLayout_2") << QStringLiteral("centralWidget") << QStringLiteral("horizontalLayout_2");
        QTest::newRow("gridLayout_2") << QStringLiteral("menuWidget") << QStringLiteral("gridLayout_2");
    }

    void layoutsBelongToTheirPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        const Form &form = *shared;
        const auto found = form.window.findChildren<QLayout *>(name);
        QCOMPARE(found.size(), 1);
        QLayout *layout = found.first();
        const QString className = QString::fromLatin1(layout->metaObject()->className());
        // The expected class follows from the name's prefix: gridLayout_7 must be a QGridLayout,
        // horizontalLayout_2 a QHBoxLayout, and any other name a QVBoxLayout. A layout whose name
        // has none of these prefixes is thus held to be vertical.
        if (name.startsWith(QLatin1String("gridLayout")))
            QCOMPARE(className, QStringLiteral("QGridLayout"));
        else if (name.startsWith(QLatin1String("horizontalLayout")))
            QCOMPARE(className, QStringLiteral("QHBoxLayout"));
        else
            QCOMPARE(className, QStringLiteral("QVBoxLayout"));
        // For a nested layout, parentWidget() returns the widget that the outermost layout is set
        // on. The climb starts at that widget itself, so a page's own layout matches without a
        // step. Reaching the top without meeting the page leaves null and fails.
        QWidget *owner = layout->parentWidget();
        while (owner && owner->objectName() != page)
            owner = owner->parentWidget();
        QVERIFY(owner);
    }

    // Spacers are layout items, not QObjects, so findChildren cannot return them and they have no
    // names to check. They are counted by walking the items of each form layout and are credited
    // to the page around it.
    void spacersPerPage()
    {
        const Form &form = *shared;
        QSet<QString> pages;
        QMap<QString, int> expected;
        for (const auto &s : FormTables::spacers) {
            pages << QString::fromLatin1(s.page);
            // A page has one entry in this map. If the table listed a page twice, the later count
            // would replace the earlier one.
            expected[QString::fromLatin1(s.page)] = s.count;
        }
        QMap<QString, int> counted;
        int total = 0;
        const auto layouts = form.window.findChildren<QLayout *>();
        for (QLayout *layout : layouts) {
            if (!isFormObject(layout))
                continue;
            QWidget *page = layout->parentWidget();
            // Stops at the nearest ancestor that the table lists. If both a tab and the page
            // around it are listed, the spacer counts for the tab alone.
            while (page && !pages.contains(page->objectName()))
                page = page->parentWidget();
            // Only the layout's direct items are looked at. Layouts nested in it are entries of
            // their own in the list from findChildren, so each spacer is counted once.
            for (int i = 0; i < layout->count(); ++i) {
                if (layout->itemAt(i)->spacerItem()) {
                    // Checked only when a spacer turns up, so a layout outside the listed pages is
                    // fine as long as it holds none. The check also protects the use of page on
                    // the next line.
                    QVERIFY2(page, qPrintable(layout->objectName()));
                    ++counted[page->objectName()];
                    ++total;
                }
            }
        }
        // value() returns 0 for a page where no spacer was found, so a listed page that has lost
        // all its spacers fails instead of being skipped.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(counted.value(it.key()), it.value());
        // Spacers are counted only for pages in the table, so once the loop above has passed, the
        // total is the sum of the table's counts. This line therefore pins the table too: adding a
        // spacer to the form means changing both the table and this number.
        QCOMPARE(total, 64);
    }

    void classCensus()
    {
        // Counts go by exact class name, so derived classes stand apart from their base: the 11
        // MyLineEdit objects are not among the 19 of QLineEdit. Adding or removing a single widget
        // or layout in the form changes a number here.
        const QMap<QString, int> expected = {
            {"MGraphicsView", 13}, {"StoveGraphicsView", 2}, {"MyLineEdit", 11}, {"PictureLabel", 1},
            {"ElidingComboBox", 2}, {"QPushButton", 179}, {"QLabel", 105}, {"QWidget", 61}, {"QFrame", 26}, {"QListWidget", 23},
            {"QComboBox", 21}, {"QLineEdit", 19}, {"QCheckBox", 17}, {"QGroupBox", 13}, {"QStackedWidget", 8},
            {"QTableWidget", 6}, {"QTimeEdit", 5}, {"QSpinBox", 5}, {"QPlainTextEdit", 5}, {"QLCDNumber", 4},
            {"QDateTimeEdit", 4}, {"QDateEdit", 4}, {"QTextEdit", 3}, {"QScrollArea", 16}, {"QListView", 3},
            {"QDoubleSpinBox", 3}, {"QDial", 3}, {"QTabWidget", 2}, {"QGraphicsView", 1},
            {"QCalendarWidget", 1}, {"QGridLayout", 83}, {"QHBoxLayout", 28}, {"QVBoxLayout", 35},
        };
        const Form &form = *shared;
        QMap<QString, int> counted;
        const auto objects = form.window.findChildren<QObject *>();
        for (QObject *object : objects) {
            if (isFormObject(object))
                ++counted[QString::fromLatin1(object->metaObject()->className())];
        }
        // This loop exists for its message, which names the class and the count found. A class
        // that is missing from the expected map compares against 0 and is reported as well.
        for (auto it = counted.cbegin(); it != counted.cend(); ++it)
            QVERIFY2(expected.value(it.key()) == it.value(), qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(it.value())));
        // Catches what the loop cannot see: a class that is expected but has no object in the form
        // never becomes a key of counted.
        QCOMPARE(counted, expected);
    }

    // The census compares class names as text. Here qobject_cast checks against the types the test
    // was compiled with, so the objects can really be used through those classes.
    void customClassesAreTheRealOnes()
    {
        const Form &form = *shared;
        const QStringList views = {"menuGraphicsView", "graphicsView", "sp_graphicsView", "cc_graphView",
                                   "lc_graphView", "mc_graphView", "xcp_graphView", "vrm_graphView",
                                   "vrm_graphView2", "vrm_graphView3", "vrm_graphView4", "dv_graphicsView",
                                   "dev_graphView"};
        for (const QString &name : views)
            QVERIFY2(qobject_cast<MGraphicsView *>(form.window.findChild<QObject *>(name)), qPrintable(name));
        for (const char *name : {"st_roomGraph", "stp_programGraph"})
            QVERIFY2(qobject_cast<StoveGraphicsView *>(form.find(name)), name);
        const QStringList edits = {"sp_nameEdit", "vrm_nameEdit", "vrm_descEdit", "cd_newPin", "cd_newPin2",
                                   "cd_oldPin", "us_userName", "us_newPass2", "us_newPass", "us_oldPass",
                                   "ap_passEdit"};
        for (const QString &name : edits)
            QVERIFY2(qobject_cast<MyLineEdit *>(form.window.findChild<QObject *>(name)), qPrintable(name));
        QVERIFY(qobject_cast<PictureLabel *>(form.find("fp_imageLabel")));
        // A lookup by name and the ui member must lead to the same object. Otherwise code that
        // uses ui would work on a different widget from the one the tests find.
        QCOMPARE(form.ui.fp_imageLabel, form.find<PictureLabel>("fp_imageLabel"));
        QCOMPARE(form.ui.ap_passEdit, form.find<MyLineEdit>("ap_passEdit"));
        for (const char *name : {"cd_pinAuthMode", "cd_pinAuthMode_2"})
            QVERIFY2(qobject_cast<ElidingComboBox *>(form.find(name)), name);
    }

    void frameAroundThePages()
    {
        const Form &form = *shared;
        QCOMPARE(form.window.centralWidget(), form.ui.centralWidget);
        QCOMPARE(form.ui.menuWidget->parentWidget(), form.ui.centralWidget);
        QCOMPARE(form.ui.horizontalLayout_2->count(), 1);
        QCOMPARE(form.ui.horizontalLayout_2->itemAt(0)->widget(), form.ui.menuWidget);
        QCOMPARE(form.ui.horizontalLayout_2->spacing(), 0);
        QCOMPARE(form.ui.horizontalLayout_2->contentsMargins(), QMargins(0, 0, 0, 0));
        // getItemPosition fills in row, column, row span and column span, in this order. The menu
        // view must take cell (0, 0) and the page stack cell (0, 1), each spanning one row and one
        // column, so the menu stands beside the pages.
        int row, column, rows, columns;
        const QGridLayout *grid = form.ui.gridLayout_2;
        grid->getItemPosition(grid->indexOf(form.ui.menuGraphicsView), &row, &column, &rows, &columns);
        QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({0, 0, 1, 1}));
        grid->getItemPosition(grid->indexOf(form.ui.stackedWidget), &row, &column, &rows, &columns);
        QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({0, 1, 1, 1}));
        // Equal minimum and maximum widths fix the menu view at 150 pixels, so extra window width
        // goes to the page stack.
        QCOMPARE(form.ui.menuGraphicsView->minimumWidth(), 150);
        QCOMPARE(form.ui.menuGraphicsView->maximumWidth(), 150);
        QCOMPARE(form.ui.menuWidget->minimumWidth(), 160);
        // Expanding, not MinimumExpanding: the stack may be lower than its
        // tallest page's preferred height, so the window fits small screens.
        QCOMPARE(form.ui.stackedWidget->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(form.window.size(), QSize(1026, 712));
        QCOMPARE(form.window.sizePolicy().horizontalStretch(), 2);
        QCOMPARE(form.window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(form.window.windowTitle(), QStringLiteral("MainWindow"));
    }

    // setupUi names the window "MainWindow" only if it has no name yet, the case
    // frameAroundThePages covers. A name set beforehand must survive, so that code which finds or
    // stores things by window name keeps working.
    void windowKeepsItsOwnName()
    {
        QMainWindow window;
        window.setObjectName(QStringLiteral("panelWindow"));
        Ui::MainWindow ui;
        ui.setupUi(&window);
        QCOMPARE(window.objectName(), QStringLiteral("panelWindow"));
    }
};

// Pages, tabs and inner stacks: order, titles, icons and the indexes the
// form starts on.
class FormPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form> shared;

private slots:
    void initTestCase() { shared = std::make_unique<Form>(); }

    // The order fixes the index of each page. Counting from 0, firstPage is number 7, which
    // initialIndexes relies on, and the nine pages are part of the sum in everyPageAndTabShows.
    void pageStackOrder()
    {
        const Form &form = *shared;
        QCOMPARE(stackPages(form.ui.stackedWidget),
                 QStringList({"page", "stovePage", "wateringPlanPage", "progEditPage", "configPage", "demoPage1",
                              "installPage", "firstPage", "authPage"}));
    }

    void configurationTabs()
    {
        const Form &form = *shared;
        const QTabWidget *tabs = form.ui.c_tabWidget;
        QCOMPARE(tabPages(tabs), QStringList({"cc_tab", "lc_tab", "mc_tab", "xcp_tab", "vrm_tab", "dv_tab", "dev_tab",
                                              "cd_tab", "us_tab", "cp_tab"}));
        // Titles and icons run parallel to the tab names above, so entry i of each list describes
        // tab i, and moving a tab means moving its entry in all three. The doubled ampersand shows
        // as a single one, since a lone "&" in a tab text marks a shortcut letter.
        const QStringList titles = {"Funkcje okresowe", "Funkcje logiczne", "Czujniki ruchu", "xComfort Pilot",
                                    "Wirtualny Room Manager", "LED && RGB", "Urządzenia", "Aplikacje",
                                    "Użytkownicy", "Ustawienia"};
        const QStringList icons = {"menu_clock", "menu_logic", "menu_motion", "menu_pilot", "menu_panel",
                                   "menu_devices", "menu_profile", "menu_devices", "menu_users", "menu_settings"};
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), titles.at(i));
            const QString path = QStringLiteral(":/images/%1.png").arg(icons.at(i));
            // Has to come before the image comparison: with a missing file, the tab's icon and the
            // icon built here could both render to a null image and pass as equal.
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(iconImage(tabs->tabIcon(i), 46), iconImage(QIcon(path), 46));
        }
        QCOMPARE(tabs->iconSize(), QSize(46, 46));
    }

    // Pages and tabs larger than a small screen's room for them scroll: their
    // content, with its own layout, sits in a frameless scroll area that
    // takes no focus; the tab bars scroll too.
    void largePagesScroll_data()
    {
        // The prefix builds the names of the scroll area and its content: "st_" leads to
        // st_pageScroll and st_pageContents. A new scrolling page must follow this naming to be
        // tested by a row here.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("contentLayout");
        QTest::newRow("heating") << "stovePage" << "st_" << "gridLayout_7";
        QTest::newRow("watering") << "wateringPlanPage" << "wp_" << "gridLayout_15";
        QTest::newRow("program editor") << "progEditPage" << "sp_" << "gridLayout_31";
        QTest::newRow("timed rules") << "cc_tab" << "cc_" << "verticalLayout_3";
        QTest::newRow("logic rules") << "lc_tab" << "lc_" << "verticalLayout_4";
        QTest::newRow("motion") << "mc_tab" << "mc_" << "verticalLayout_5";
        QTest::newRow("remotes") << "xcp_tab" << "xcp_" << "verticalLayout_8";
        QTest::newRow("room manager") << "vrm_tab" << "vrm_" << "gridLayout_4";
        QTest::newRow("led") << "dv_tab" << "dv_" << "gridLayout_80";
        QTest::newRow("devices") << "dev_tab" << "dev_" << "gridLayout_63";
        QTest::newRow("applications") << "cd_tab" << "cd_" << "verticalLayout_14";
        QTest::newRow("users") << "us_tab" << "us_" << "verticalLayout_12";
        QTest::newRow("settings") << "cp_tab" << "cp_" << "gridLayout_26";
    }

    void largePagesScroll()
    {
        QFETCH(QString, page);
        QFETCH(QString, prefix);
        QFETCH(QString, contentLayout);
        const Form &form = *shared;
        auto *pageWidget = form.window.findChild<QWidget *>(page);
        auto *scroll = form.window.findChild<QScrollArea *>(prefix + QStringLiteral("pageScroll"));
        auto *contents = form.window.findChild<QWidget *>(prefix + QStringLiteral("pageContents"));
        QVERIFY(pageWidget && scroll && contents);
        // The scroll area must be the only item in the page's layout, without margins, so it fills
        // the page to its edges.
        QCOMPARE(pageWidget->layout()->count(), 1);
        QCOMPARE(pageWidget->layout()->itemAt(0)->widget(), scroll);
        QCOMPARE(pageWidget->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(scroll->widget(), contents);
        // With a resizable widget the content grows along with the scroll area. Without it, the
        // content would keep its own size and leave unused room on large screens.
        QVERIFY(scroll->widgetResizable());
        // A scroll area normally accepts focus, which would add a stop to the Tab order. The list
        // in focusChain has no entry for these page scroll areas.
        QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
        QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
        QCOMPARE(contents->layout()->objectName(), contentLayout);
        // The content is kept at its minimum size at least, so the scroll
        // area learns of every change of it.
        QCOMPARE(contents->layout()->sizeConstraint(), QLayout::SetMinimumSize);
    }

    void tabBarsScroll()
    {
        const Form &form = *shared;
        QVERIFY(form.ui.c_tabWidget->usesScrollButtons());
        QVERIFY(form.ui.st_tabWidget->usesScrollButtons());
    }

    // Works like configurationTabs, including the file check before the icons are compared. The
    // last two tabs share one icon.
    void heatingTabs()
    {
        const Form &form = *shared;
        const QTabWidget *tabs = form.ui.st_tabWidget;
        QCOMPARE(tabPages(tabs), QStringList({"stp_programTab", "sth_harmonogramTab", "sthi_histTab"}));
        const QStringList titles = {"Programy temperatury", "Harmonogram", "Historia temperatur"};
        const QStringList icons = {"menu_clock", "menu8-small", "menu8-small"};
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), titles.at(i));
            const QString path = QStringLiteral(":/images/%1.png").arg(icons.at(i));
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(iconImage(tabs->tabIcon(i), 46), iconImage(QIcon(path), 46));
        }
        QCOMPARE(tabs->iconSize(), QSize(46, 46));
    }

    void innerStacks_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("cc") << "cc_stackedWidget" << QStringList({"cDatePage", "sDatePage"});
        QTest::newRow("vrm") << "vrm_stackedWidget"
                             << QStringList({"vrm_listPage", "vrm_devPage", "vrm_tempPage", "vrm_eventPage"});
        QTest::newRow("dev desc") << "dev_descStackedWidget" << QStringList({"dev_xcDesc", "dev_dvDesc"});
        QTest::newRow("dev error") << "dev_errorStackedWidget"
                                   << QStringList({"dev_displayErrorWidget", "dev_showErrorWidget"});
        QTest::newRow("cd") << "cd_stackedWidget"
                            << QStringList({"cd_groupPage", "cd_devPage", "cd_installPage", "cd_historyPage",
                                            "cd_pinPage"});
        QTest::newRow("us") << "us_stackedWidget"
                            << QStringList({"us_groupPage", "us_accountPage", "us_historyPage", "us_passPage"});
        QTest::newRow("ap") << "ap_stackedWidget" << QStringList({"pinAuthPage", "passAuthPage"});
    }

    void innerStacks()
    {
        QFETCH(QString, stack);
        QFETCH(QStringList, pages);
        const Form &form = *shared;
        auto *widget = form.window.findChild<QStackedWidget *>(stack);
        QVERIFY(widget);
        QCOMPARE(stackPages(widget), pages);
        // The inner stacks listed here start on their first page. The outer page stack does not,
        // see initialIndexes.
        QCOMPARE(widget->currentIndex(), 0);
    }

    void initialIndexes()
    {
        const Form &form = *shared;
        // Index 7 and firstPage are checked separately, so a change in the page order that leaves
        // the number alone still fails.
        QCOMPARE(form.ui.stackedWidget->currentIndex(), 7);
        QCOMPARE(form.ui.stackedWidget->currentWidget(), form.ui.firstPage);
        QCOMPARE(form.ui.st_tabWidget->currentIndex(), 0);
        QCOMPARE(form.ui.c_tabWidget->currentIndex(), 0);
        QCOMPARE(form.ui.c_tabWidget->currentWidget(), form.ui.cc_tab);
        QCOMPARE(form.ui.cc_stackedWidget->currentWidget(), form.ui.cDatePage);
        QCOMPARE(form.ui.ap_stackedWidget->currentWidget(), form.ui.pinAuthPage);
    }

    void buttonIcons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        for (const auto &icon : FormTables::icons)
            QTest::newRow(icon.button) << QString::fromLatin1(icon.button) << QString::fromLatin1(icon.path)
                                       << icon.size;
    }

    void buttonIcons()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(int, size);
        const Form &form = *shared;
        auto *widget = form.window.findChild<QAbstractButton *>(button);
        QVERIFY(widget);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The button's icon size and the size used for rendering both come from the row, so the
        // images are compared at the size the user sees.
        QCOMPARE(widget->iconSize(), QSize(size, size));
        const QImage shown = iconImage(widget->icon(), size);
        // An existing file may still fail to load as an image. Without this check, two null images
        // would compare as equal.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, iconImage(QIcon(path), size));
    }

    void onlyTheListedButtonsHaveIcons()
    {
        const Form &form = *shared;
        QSet<QString> listed;
        for (const auto &icon : FormTables::icons)
            listed << QString::fromLatin1(icon.button);
        const auto buttons = form.window.findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // Compares in both directions: a listed button without an icon fails, and so does an
            // unlisted button with one. The filter leaves out buttons that Qt creates itself, such
            // as those in the calendar, which may carry icons of their own.
            if (isFormObject(button))
                QCOMPARE(!button->icon().isNull(), listed.contains(button->objectName()));
        }
    }
};

// The single keyboard focus chain the form sets.
class FormFocusTest : public QObject
{
    Q_OBJECT

private slots:
    // Follows Qt's internal focus chain instead of pressing Tab. Pressing Tab skips hidden
    // widgets, so it could never cross from one page to the next, while the chain links the
    // widgets of all pages and can be followed without showing the window.
    void chainFollowsTheListedOrder()
    {
        Form form;
        QWidget *previous = nullptr;
        for (const char *name : focusChain) {
            QWidget *widget = form.find<QWidget>(name);
            QVERIFY2(widget, name);
            if (previous) {
                // Tab skips what takes no keyboard focus and the inner
                // widgets of a composite one (spin box, scroll area).
                QWidget *next = previous->nextInFocusChain();
                // Starting from a spin box, the next link may be its own inner line edit, which is
                // a descendant and is passed over, and so is a label that takes no focus. The
                // chain is a ring, so the walk ends as long as some widget outside the previous
                // one accepts Tab.
                while (previous->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus))
                    next = next->nextInFocusChain();
                QVERIFY2(next == widget, qPrintable(QStringLiteral("%1 -> %2, found %3")
                                                         .arg(previous->objectName(), widget->objectName(),
                                                              next->objectName())));
            }
            previous = widget;
        }
    }

    // Complements the chain test with real key presses on one page. The account page lies inside a
    // page stack, a tab widget and an inner stack, and all three must be switched to it, because a
    // hidden field cannot receive focus.
    void tabFromUserNameWalksTheAccountPage()
    {
        Form form;
        form.ui.stackedWidget->setCurrentWidget(form.ui.configPage);
        form.ui.c_tabWidget->setCurrentWidget(form.ui.us_tab);
        form.ui.us_stackedWidget->setCurrentWidget(form.ui.us_accountPage);
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        form.window.activateWindow();
        form.ui.us_nameEdit->setFocus();
        // Activating a window takes effect through the event loop, so the focus may arrive late.
        // The macro keeps processing events and retries until the comparison holds or it times
        // out.
        QTRY_COMPARE(QApplication::focusWidget(), form.ui.us_nameEdit);
        const QList<QWidget *> expected = {form.ui.us_passEdit, form.ui.us_pass2Edit, form.ui.us_descEdit};
        for (QWidget *widget : expected) {
            // The key goes to whichever widget has focus now, so each round continues from the
            // last: name to password, password to its repetition, and on to the description.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), widget);
        }
    }
};

// Field settings the page controllers and the user rely on.
class FormFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form> shared;

private slots:
    void initTestCase() { shared = std::make_unique<Form>(); }

    void secretsAreMasked()
    {
        const Form &form = *shared;
        QSet<QString> secret;
        for (const char *name : passwordFields) {
            auto *edit = form.find<QLineEdit>(name);
            QVERIFY2(edit, name);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            secret << QString::fromLatin1(name);
        }
        const auto edits = form.window.findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            // Line edits inside spin boxes and the like have "qt_" names and are left out. The
            // rest must use Normal mode exactly, so a field that hides its text in some other way
            // also has to be listed in passwordFields.
            if (isFormObject(edit) && !secret.contains(edit->objectName()))
                QVERIFY2(edit->echoMode() == QLineEdit::Normal, qPrintable(edit->objectName()));
        }
        QVERIFY(form.ui.ap_edit->isReadOnly());
        QVERIFY(form.ui.us_userName->isReadOnly());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("title");
        QTest::addColumn<QString>("text");
        // Object names are plain Latin-1, but the texts hold Polish letters and have to be decoded
        // as UTF-8. The title flag selects the property to read, since a group box keeps its
        // caption in "title" while labels and buttons use "text".
        for (const auto &t : FormTables::texts)
            QTest::newRow(t.name) << QString::fromLatin1(t.name) << t.title << QString::fromUtf8(t.text);
    }

    void texts()
    {
        QFETCH(QString, name);
        QFETCH(bool, title);
        QFETCH(QString, text);
        const Form &form = *shared;
        QObject *object = form.window.findChild<QObject *>(name);
        QVERIFY(object);
        // Reading through the property system lets one test serve labels, buttons and group boxes
        // without a cast for each class.
        QCOMPARE(object->property(title ? "title" : "text").toString(), text);
    }

    void firstPageProjectLine()
    {
        const Form &form = *shared;
        QVERIFY(form.ui.fp_label->text().startsWith(QStringLiteral("Więcej o projekcie Velmora: ")));
        // The prefix checked above is 28 characters long, counting the final space. A longer text
        // means that something follows it.
        QVERIFY(form.ui.fp_label->text().size() > 28);
        QCOMPARE(form.ui.fp_label->font().pointSize(), 15);
    }

    void heatingPage()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        // Dials hold whole numbers only, so the ranges are integers. The offset dial is symmetric
        // around 0, from -31 to 31, while the other range starts at 0.
        QCOMPARE(ui.st_askedTempDial->minimum(), 0);
        QCOMPARE(ui.st_askedTempDial->maximum(), 250);
        QCOMPARE(ui.st_offsetTempDial->minimum(), -31);
        QCOMPARE(ui.st_offsetTempDial->maximum(), 31);
        for (QDial *dial : {ui.st_askedTempDial, ui.st_offsetTempDial, ui.sp_tempDial}) {
            QVERIFY(dial->notchesVisible());
            QCOMPARE(dial->notchTarget(), 9.5);
        }
        for (QGroupBox *group : {ui.st_roomGroup, ui.st_offsetGroup, ui.st_roomState})
            QCOMPARE(group->maximumHeight(), 230);
        for (QLCDNumber *lcd : {ui.st_currentWheel, ui.st_currentTemp, ui.st_askedTemp}) {
            QCOMPARE(lcd->maximumHeight(), 32);
            QCOMPARE(lcd->digitCount(), 4);
            QCOMPARE(lcd->segmentStyle(), QLCDNumber::Flat);
        }
        for (QPushButton *button : {ui.st_askedTempUp, ui.st_askedTempDown, ui.st_offsetTempUp, ui.st_offsetTempDown})
            QVERIFY(button->text().isEmpty());
        QCOMPARE(ui.sth_roomList->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(ui.sth_programList->selectionMode(), QAbstractItemView::SingleSelection);
        // Qt's own limit for a widget's size is 16777215, which means no limit. The smaller values
        // here count as explicit limits, though far larger than a usual screen, and are checked
        // exactly as the form sets them.
        QCOMPARE(ui.stp_programList->maximumSize(), QSize(677777, 67777));
        QCOMPARE(ui.stp_roomList->maximumSize(), QSize(16777215, 1677215));
        QVERIFY(ui.sthi_fromEdit->calendarPopup());
        QCOMPARE(ui.gridLayout_27->verticalSpacing(), 15);
        QCOMPARE(ui.gridLayout_7->columnStretch(2), 3);
    }

    void wateringPage()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QCOMPARE(ui.wp_durationTime->minimum(), 1);
        QCOMPARE(ui.wp_durationTime->maximum(), 99);
        QCOMPARE(ui.wp_durationTime->value(), 1);
        // The count is checked first, so item(i) in the loop below cannot be null. The row number
        // stands for the weekday, with Monday in row 0 and Sunday in row 6.
        QCOMPARE(ui.wp_days->count(), 7);
        const QStringList days = {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"};
        for (int i = 0; i < days.size(); ++i)
            QCOMPARE(ui.wp_days->item(i)->text(), days.at(i));
        QCOMPARE(ui.wp_days->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(ui.wp_days->selectedItems().isEmpty());
        QCOMPARE(ui.wp_log->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(ui.wp_log->wordWrap());
        QCOMPARE(ui.wp_zone->maximumHeight(), 80);
        QCOMPARE(ui.wp_scrollArea->widget(), ui.widget);
        QVERIFY(ui.wp_scrollArea->widgetResizable());
        QCOMPARE(ui.wp_scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void programEditor()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        for (QTimeEdit *edit : {ui.sp_timeFrom, ui.sp_timeTo}) {
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QCOMPARE(edit->displayFormat(), QStringLiteral("hh:mm"));
        }
        // The end time carries 59 seconds that the hh:mm format hides: it holds 00:00:59 and shows
        // 00:00. The maximum has the same seconds, so 23:59:59 is still allowed. With a maximum of
        // 23:59:00, the last minute of the day could not be set with its seconds.
        QCOMPARE(ui.sp_timeTo->maximumTime(), QTime(23, 59, 59));
        QCOMPARE(ui.sp_timeTo->time(), QTime(0, 0, 59));
        QCOMPARE(ui.sp_timeTo->text(), QStringLiteral("00:00"));
        QCOMPARE(ui.sp_tempDial->maximum(), 250);
        for (QPushButton *button : {ui.sp_timeToUp, ui.sp_timeToDown, ui.sp_tempUp, ui.sp_tempDown})
            QVERIFY(button->text().isEmpty());
        QCOMPARE(ui.sp_toLabel->maximumHeight(), 1677);
        QCOMPARE(ui.sp_delButton->maximumWidth(), 16777215);
        QCOMPARE(ui.sp_saveButton->maximumWidth(), 16777);
        QCOMPARE(ui.sp_line1->frameShape(), QFrame::VLine);
        QCOMPARE(ui.gridLayout_31->rowStretch(1), 4);
    }

    void ruleTabs()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QCOMPARE(ui.cc_dateType->count(), 2);
        QCOMPARE(ui.cc_dateType->itemText(0), QStringLiteral("Cykliczne zdarzenie"));
        QCOMPARE(ui.cc_dateType->itemText(1), QStringLiteral("Pojedyncze zdarzenie"));
        // Auto-repeat makes a held button click again and again, so the hour and minute can be run
        // through without separate clicks.
        for (QPushButton *button : {ui.cc_hourUp, ui.cc_hourDown, ui.cc_minUp, ui.cc_minDown})
            QVERIFY(button->autoRepeat());
        for (QTableWidget *table : {ui.cc_table, ui.lc_table, ui.mc_table}) {
            QCOMPARE(table->columnCount(), 0);
            QCOMPARE(table->rowCount(), 0);
            // isHidden() tells that the header was hidden explicitly. isVisible() would prove
            // nothing here, because it is false for every widget of a window that is not shown.
            QVERIFY(table->verticalHeader()->isHidden());
            QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        }
        QCOMPARE(ui.cc_timeEdit->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QVERIFY(ui.cc_timeEdit->calendarPopup());
        QCOMPARE(ui.lc_logicTypeCombo->count(), 0);
        QCOMPARE(ui.lc_actorList->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(ui.lc_actorList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(ui.lc_actorList->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(ui.mc_actorList->selectionMode(), QAbstractItemView::MultiSelection);
        for (QGraphicsView *view : {static_cast<QGraphicsView *>(ui.cc_graphView), static_cast<QGraphicsView *>(ui.lc_graphView)}) {
            QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
    }

    void remotesTab()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QVERIFY(ui.xcp_channelUp->autoRepeat());
        QVERIFY(ui.xcp_channelDown->autoRepeat());
        // Unlike the channel buttons above, these must not repeat: holding one down must give one
        // click on release, not a series.
        for (QPushButton *button : {ui.xcp_upShortButton, ui.xcp_downShortButton, ui.xcp_downLongButton,
                                    ui.xcp_upLongButton})
            QVERIFY(!button->autoRepeat());
        QCOMPARE(ui.xcp_channel->digitCount(), 2);
        QCOMPARE(ui.xcp_channel->intValue(), 0);
        QCOMPARE(ui.gridLayout_34->columnStretch(3), 4);
    }

    void ledTab()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        // A double spin box rounds its limits to its number of decimals. With one decimal the
        // maximum 99.99 would become 100.0 and the minimum 0.01 of dv_pointTime would become 0, so
        // the two decimals and the limits belong together.
        for (QDoubleSpinBox *box : {ui.dv_time, ui.dv_timeScale, ui.dv_pointTime}) {
            QCOMPARE(box->decimals(), 2);
            QCOMPARE(box->maximum(), 99.99);
            QCOMPARE(box->value(), 5.0);
            QCOMPARE(box->suffix(), QStringLiteral("[s.]"));
            QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        }
        QCOMPARE(ui.dv_time->minimum(), 0.5);
        QCOMPARE(ui.dv_timeScale->minimum(), 0.5);
        QCOMPARE(ui.dv_pointTime->minimum(), 0.01);
        QCOMPARE(ui.dv_pointValue->minimum(), 0);
        QCOMPARE(ui.dv_pointValue->maximum(), 255);
        for (QPushButton *button : {ui.dv_downTime, ui.dv_upTime, ui.dv_downTimeScale, ui.dv_upTimeScale,
                                    ui.dv_downPointTime, ui.dv_upPointTime, ui.dv_upPointValue, ui.dv_downPointValue}) {
            QVERIFY(button->autoRepeat());
            QVERIFY(button->text().isEmpty());
        }
        // These three change or remove something once per press, so holding them must not repeat
        // the action, in contrast to the value buttons above.
        QVERIFY(!ui.dv_upButton->autoRepeat());
        QVERIFY(!ui.dv_downButton->autoRepeat());
        QVERIFY(!ui.dv_pointDelete->autoRepeat());
        QCOMPARE(ui.c_tabWidget->tabText(5), QStringLiteral("LED && RGB"));
    }

    void roomManagerTab()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        for (QListWidget *list : {ui.vrm_functionList, ui.vrm_vrmFunctionList, ui.vrm_commandList,
                                  ui.vrm_commandList2, ui.vrm_commandList3}) {
            QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        // This list takes no part in dragging, while the lists below let the user reorder entries
        // inside the same list.
        QCOMPARE(ui.vrm_functionList->dragDropMode(), QAbstractItemView::NoDragDrop);
        for (QListWidget *list : {ui.vrm_vrmFunctionList, ui.vrm_commandList, ui.vrm_commandList2,
                                  ui.vrm_commandList3}) {
            QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
            QVERIFY(list->dragEnabled());
        }
        QCOMPARE(ui.vrm_roomList->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(ui.vrm_programList->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(ui.vrm_eventList->selectionMode(), QAbstractItemView::SingleSelection);
        for (QLabel *label : {ui.vrm_buttonModeLabel, ui.vrm_buttonModeLabel2, ui.vrm_buttonModeLabel3,
                              ui.vrm_cmdParamsLabel, ui.vrm_eventParamsLabel}) {
            QVERIFY(label->wordWrap());
            QVERIFY(label->text().isEmpty());
        }
        // The order of this list is the expected column order: the stop button sits in column 2
        // between the long presses, with the short presses at the outer ends in columns 0 and 4.
        const QList<QPushButton *> modes = {ui.vrm_upShortButton2, ui.vrm_upLongButton2, ui.vrm_stopButton2,
                                            ui.vrm_downLongButton2, ui.vrm_downShortButton2};
        for (int i = 0; i < modes.size(); ++i) {
            int row, column, rows, columns;
            ui.gridLayout_17->getItemPosition(ui.gridLayout_17->indexOf(modes.at(i)), &row, &column, &rows, &columns);
            QCOMPARE(row, 0);
            QCOMPARE(column, i);
            QVERIFY(modes.at(i)->text().isEmpty());
        }
        QCOMPARE(ui.gridLayout_4->rowStretch(1), 10);
    }

    void devicesTab()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        for (QComboBox *combo : {ui.dev_onOffType_xc, ui.dev_onOffType_dv}) {
            QCOMPARE(combo->count(), 2);
            QCOMPARE(combo->itemText(0), QStringLiteral("Natychmiastowy"));
            QCOMPARE(combo->itemText(1), QStringLiteral("Płynny"));
        }
        QCOMPARE(ui.dev_onOffTime->minimum(), 1);
        QCOMPARE(ui.dev_onOffTime->maximum(), 10);
        QCOMPARE(ui.dev_onOffTime->value(), 1);
        // The suffix is placed directly after the number, so its leading space is needed to show
        // "1 sekund".
        QCOMPARE(ui.dev_onOffTime->suffix(), QStringLiteral(" sekund"));
        QCOMPARE(ui.dev_onOffTime->alignment(), Qt::AlignCenter);
        QCOMPARE(ui.dev_onOffTime->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // The column count comes first, as the header items read below exist only if both columns
        // do.
        QCOMPARE(ui.dev_errorListWidget->columnCount(), 2);
        QCOMPARE(ui.dev_errorListWidget->horizontalHeaderItem(0)->text(), QStringLiteral("Data"));
        QCOMPARE(ui.dev_errorListWidget->horizontalHeaderItem(1)->text(), QStringLiteral("Opis błędu"));
        QCOMPARE(ui.dev_errorListWidget->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(ui.dev_errorListWidget->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(ui.dev_errorDisplayWidget->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(ui.dev_descStackedWidget->currentWidget(), ui.dev_xcDesc);
        QCOMPARE(ui.dev_errorStackedWidget->currentWidget(), ui.dev_displayErrorWidget);
    }

    void applicationsAndUsersTabs()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QCOMPARE(ui.cd_devScaleBox->minimum(), 10);
        QCOMPARE(ui.cd_devScaleBox->maximum(), 200);
        QCOMPARE(ui.cd_devScaleBox->suffix(), QStringLiteral(" %"));
        QCOMPARE(ui.cd_devScaleBox->buttonSymbols(), QAbstractSpinBox::NoButtons);
        for (QPushButton *button : {ui.cd_devResDown, ui.cd_devResUp}) {
            QVERIFY(button->autoRepeat());
            // The interval is in milliseconds, so a held button clicks about ten times a second
            // once the initial delay has passed.
            QCOMPARE(button->autoRepeatInterval(), 100);
            QVERIFY(button->text().isEmpty());
        }
        QCOMPARE(ui.cd_scrollArea->widget(), ui.scrollAreaWidgetContents_3);
        QCOMPARE(ui.us_scrollArea->widget(), ui.scrollAreaWidgetContents_2);
        for (QCheckBox *box : {ui.cd_devActiveCheckbox, ui.cd_validUnlimitedCheckbox, ui.cd_showPin,
                               ui.us_userActiveCheckbox, ui.us_validUnlimitedCheckbox, ui.us_showPass})
            QVERIFY(!box->isChecked());
        // A braced list in a loop needs a single element type. The two mode boxes are
        // ElidingComboBox objects, so they are cast to their base class to stand beside the plain
        // combo boxes. All of them start empty; their entries do not come from the form.
        for (QComboBox *combo : {static_cast<QComboBox *>(ui.cd_pinAuthMode), static_cast<QComboBox *>(ui.cd_pinAuthMode_2),
                                 ui.cd_histDevCombo, ui.cd_histActivityCombo, ui.us_histUserCombo,
                                 ui.us_histActivityCombo})
            QCOMPARE(combo->count(), 0);
        for (QTableWidget *table : {ui.cd_histTable, ui.us_histTable})
            QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        for (QPlainTextEdit *text : {ui.us_rightsText, ui.us_devicesText}) {
            QVERIFY(text->isReadOnly());
            QCOMPARE(text->font().pointSize(), 15);
        }
        QVERIFY(ui.cd_validToEdit->calendarPopup());
        QCOMPARE(ui.gridLayout_20->rowMinimumHeight(1), 40);
        QCOMPARE(ui.gridLayout_70->rowMinimumHeight(0), 80);
    }

    void settingsTab()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QCOMPARE(ui.cp_mainWinMode->count(), 3);
        const QStringList modes = {"Normalne okno", "Okno bez ramek", "Pełen ekran"};
        for (int i = 0; i < modes.size(); ++i)
            QCOMPARE(ui.cp_mainWinMode->itemText(i), modes.at(i));
        QCOMPARE(ui.cp_pinchValue->count(), 10);
        // Entry i shows the number i + 1: index 0 reads "1" and index 9 reads "10". Code that
        // turns the index into the value, or back, has to allow for this difference of one.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(ui.cp_pinchValue->itemText(i), QString::number(i + 1));
        QCOMPARE(ui.cp_autostartCombo->count(), 0);
        QCOMPARE(ui.cp_lockScreenTime->minimum(), 1);
        QCOMPARE(ui.cp_lockScreenTime->maximum(), 99);
        QCOMPARE(ui.cp_lockScreenTime->suffix(), QStringLiteral(" [min]"));
        QVERIFY(ui.cp_logEdit->toPlainText().isEmpty());
        QVERIFY(ui.cp_emailCfgLabel->wordWrap());
    }

    void entryPages()
    {
        const Form &form = *shared;
        const auto &ui = form.ui;
        QCOMPARE(ui.dp1_projectCombo->count(), 0);
        QVERIFY(ui.dp1_description->wordWrap());
        QCOMPARE(ui.gridLayout_39->contentsMargins(), QMargins(19, 19, 19, 19));
        QCOMPARE(ui.ip_winModeCombo->count(), 0);
        QVERIFY(ui.ip_connect->isEnabled());
        QVERIFY(ui.ip_back->isEnabled());
        QCOMPARE(ui.fp_languageCombo->count(), 0);
        // The form itself sets no picture on this label. The ReturnByValue overload returns the
        // pixmap itself instead of a pointer, so an unset one can be asked whether it is null.
        QVERIFY(ui.fp_imageLabel->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(ui.gridLayout_48->rowStretch(0), 3);
        QCOMPARE(ui.gridLayout_48->rowStretch(1), 2);
        QVERIFY(!ui.ap_showPass->isChecked());
        QVERIFY(ui.ap_edit->text().isEmpty());
        QCOMPARE(ui.gridLayout_13->columnStretch(0), 2);
        QCOMPARE(ui.gridLayout_13->columnStretch(1), 1);
    }

    // The field is read-only, so typed digits must leave it unchanged. The field stays empty
    // afterwards, which keeps the shared form fit for entryPages, whatever the order of the tests.
    void pinFieldIgnoresTyping()
    {
        const Form &form = *shared;
        QTest::keyClicks(form.ui.ap_edit, QStringLiteral("1234"));
        QVERIFY(form.ui.ap_edit->text().isEmpty());
    }

    void passwordEnterActsLikeOk()
    {
        const Form &form = *shared;
        // The spy has to be connected before the key is sent, or the signal would be missed. A
        // count of exactly 1 also rules out that one key press is reported twice, which would
        // start whatever is connected to it twice.
        QSignalSpy enter(form.ui.ap_passEdit, &MyLineEdit::enterPressed);
        QTest::keyClick(form.ui.ap_passEdit, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
    }
};

// Texts through Qt translation: the English translation covers the form.
class FormTranslationTest : public QObject
{
    Q_OBJECT

private:
    // Collects the texts that the user can read on labels, buttons, titles, tabs, list and combo
    // entries, table headers and suffixes. Contents of line edits and text edits are not
    // collected, so the translation tests say nothing about them.
    static QStringList formTexts(const QMainWindow &window)
    {
        QStringList texts;
        const auto objects = window.findChildren<QWidget *>();
        for (QWidget *w : objects) {
            if (!isFormObject(w))
                continue;
            // The chain takes the first class that matches. QAbstractButton stands first and
            // covers check boxes as well as push buttons, and derived classes such as PictureLabel
            // and ElidingComboBox are caught through their bases.
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts << button->text();
            else if (auto *label = qobject_cast<QLabel *>(w))
                texts << label->text();
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                texts << group->title();
            else if (auto *tabs = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            else if (auto *list = qobject_cast<QListWidget *>(w))
                for (int i = 0; i < list->count(); ++i)
                    texts << list->item(i)->text();
            else if (auto *table = qobject_cast<QTableWidget *>(w))
                for (int i = 0; i < table->columnCount(); ++i)
                    texts << table->horizontalHeaderItem(i)->text();
            else if (auto *spin = qobject_cast<QSpinBox *>(w))
                texts << spin->suffix();
            else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
                texts << spin->suffix();
            else if (auto *edit = qobject_cast<QTimeEdit *>(w); edit && edit->objectName().startsWith("sp_"))
                texts << edit->displayFormat(); // the other time edits keep the locale's format
        }
        // The window is not among its own children, so its title has to be added separately.
        texts << window.windowTitle();
        // Buttons without text and spin boxes without a suffix yield empty strings. They have
        // nothing to translate and would only inflate the count that englishCoversEveryText
        // checks.
        texts.removeAll(QString());
        return texts;
    }

private slots:
    void englishCoversEveryText()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/velmorapanel_en.qm")));
        // The English translator is loaded but not installed, so the form is built with its source
        // texts. Those are the keys for the lookup below.
        Form form;
        const QStringList texts = formTexts(form.window);
        // The loop below would pass without checking anything if no texts were collected, so a
        // minimum number is required first.
        QVERIFY(texts.size() > 250);
        // translate() returns an empty string when the file has no entry for the text in the
        // "MainWindow" context. The message then shows the source text that still needs a
        // translation.
        for (const QString &text : texts)
            QVERIFY2(!english.translate("MainWindow", text.toUtf8().constData()).isEmpty(), qPrintable(text));
    }

    void englishFormShowsNoPolish()
    {
        auto english = std::make_unique<QTranslator>();
        QVERIFY(english->load(QStringLiteral(":/translations/velmorapanel_en.qm")));
        // The texts are fetched while setupUi runs, so the translator must be installed before the
        // form is built. It can be removed straight afterwards: the window is a plain QMainWindow
        // that does not fetch its texts again, so they stay English while other tests are not
        // affected.
        QCoreApplication::installTranslator(english.get());
        Form form;
        QCoreApplication::removeTranslator(english.get());
        const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
        for (const QString &text : formTexts(form.window)) {
            for (const QChar c : text)
                QVERIFY2(!polish.contains(c), qPrintable(text));
        }
        // This title must read the same in both languages, including the doubled ampersand.
        QCOMPARE(form.ui.c_tabWidget->tabText(5), QStringLiteral("LED && RGB"));
        // "Funkcje okresowe" has none of the letters searched for above, so the loop would not
        // notice it if it were left untranslated. Hence the direct comparison.
        QVERIFY(form.ui.c_tabWidget->tabText(0) != QStringLiteral("Funkcje okresowe"));
    }
};

// Every page and tab can be shown offscreen without a warning.
class FormSmokeTest : public QObject
{
    Q_OBJECT

private:
    // A Qt message handler is a plain function without a pointer to user data, so collect() can
    // reach the list only through static storage. The list outlives a single test run and has to
    // be cleared at the start.
    static QStringList &warnings()
    {
        static QStringList list;
        return list;
    }

    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // The offscreen platform itself warns that it cannot pass size hints
        // to a window system; that is about the test platform, not the form.
        if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
            return;
        // Everything above debug and info level is recorded, so critical messages count as well as
        // warnings.
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings() << message;
    }

    // Flips through every page of the visible inner stacks below root and calls itself for each
    // page, which reaches stacks inside stacks. The window must already be shown, or the
    // visibility check would skip everything.
    static void showAll(QWidget *root, QWidget *window)
    {
        const auto stacks = root->findChildren<QStackedWidget *>();
        for (QStackedWidget *stack : stacks) {
            // Skips the page stack inside a tab widget, which everyPageAndTabShows drives through
            // its tabs, and stacks on pages that are not on screen now. Those are reached once
            // their own page is current.
            if (!isFormObject(stack) || !stack->isVisible())
                continue;
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                // Lets pending layout and show events run before grab() renders the window, so
                // that warnings from layout and from painting both turn up while this page is
                // current.
                QCoreApplication::processEvents();
                window->grab();
                showAll(stack->widget(i), window);
            }
            // Goes back to the page on which the form's inner stacks start. The outer list also
            // holds nested stacks, so one on the first page may be visited a second time, which
            // costs time but changes nothing.
            stack->setCurrentIndex(0);
        }
    }

private slots:
    void everyPageAndTabShows()
    {
        warnings().clear();
        // From here on, messages go to collect(). The handler in place before is kept so that it
        // can be put back below.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        {
            // The form lives in a block of its own, so it is destroyed while collect() is still
            // installed and warnings raised during destruction count too.
            Form form;
            form.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form.window));
            int shown = 0;
            for (int page = 0; page < form.ui.stackedWidget->count(); ++page) {
                form.ui.stackedWidget->setCurrentIndex(page);
                QCoreApplication::processEvents();
                form.window.grab();
                ++shown;
                for (QTabWidget *tabs : {form.ui.st_tabWidget, form.ui.c_tabWidget}) {
                    // A tab widget is visible only while its own page is current, so the tabs of
                    // each are walked on that page alone.
                    if (!tabs->isVisible())
                        continue;
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        tabs->setCurrentIndex(tab);
                        QCoreApplication::processEvents();
                        form.window.grab();
                        showAll(tabs->widget(tab), &form.window);
                        ++shown;
                    }
                }
                // Covers inner stacks that are on the page itself and not in a tab, such as
                // ap_stackedWidget on authPage.
                showAll(form.ui.stackedWidget->currentWidget(), &form.window);
            }
            // Nine pages of the outer stack, three heating tabs and ten configuration tabs make
            // 22. A lower number means a tab widget never became visible, so its tabs were not
            // tested. Adding a page or a tab changes the sum.
            QCOMPARE(shown, 9 + 3 + 10);
        }
        qInstallMessageHandler(previous);
        // The check comes after the old handler is back, and on failure it prints all collected
        // messages, one per line.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char('\n'))));
    }
};

// Each test class above has one line here. The moc file included last is needed because the
// Q_OBJECT classes are defined in a .cpp file, and it must follow them, as its code uses their
// full definitions.
TARVO_TEST(FormTreeTest)
TARVO_TEST(FormPagesTest)
TARVO_TEST(FormFocusTest)
TARVO_TEST(FormFieldsTest)
TARVO_TEST(FormTranslationTest)
TARVO_TEST(FormSmokeTest)
#include "main-window-test.moc"
