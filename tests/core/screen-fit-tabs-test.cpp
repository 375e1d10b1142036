#include "app/tarvo-multi.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/translation.h"
#include "floorplan/m-graphics-view.h"
#include "lighting/dovanta-color-editor.h"
#include "lighting/dovanta-config.h"
#include "lighting/dv-bar-item.h"
#include "rules/cron-config.h"
#include "rules/days-param.h"
#include "rules/logic-param.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "widgets/picture-label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

// The configuration tabs and the command-parameter popups on the screens of
// the panels the program runs on, filled with the sample house: every list and
// table shows at least three rows at its needed width, every control the user
// taps has a finger's size, and a popup stays inside the screen.
class ScreenFitTabsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimServer> controller;
    std::unique_ptr<MainWindow> window;

    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // The window at the screen's size, showing the sample house.
    bool showHouse(const QSize &screen)
    {
        controller = E2eRig::startController();
        RunFolder::write(controller->serverPort());
        window = std::make_unique<MainWindow>();
        window->resize(screen);
        window->show();
        return QTest::qWaitFor([this] { return E2eRig::controlsEnabled(*window); }, 20000);
    }

    QRect screenArea() const { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); }

    // Every page of every inner page stack of tab, the first pages first,
    // checked as shown.
    void checkStackPages(QWidget *tab, const QString &where, QStringList &problems)
    {
        ScreenFit::checkShown(tab, where, problems);
        const auto stacks = tab->findChildren<QStackedWidget *>();
        for (QStackedWidget *stack : stacks) {
            if (!stack->isVisible() || stack->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const int shown = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                ScreenFit::settle();
                ScreenFit::checkShown(tab, where + QLatin1Char('/') + stack->widget(i)->objectName(), problems);
            }
            stack->setCurrentIndex(shown);
            ScreenFit::settle();
        }
    }

    // The remotes tab with a remote chosen, scrolled to its command list:
    // nothing lies over anything else and every button's legend is whole.
    void checkRemotesTab(QStringList &problems)
    {
        auto *remotes = widget<QComboBox>("xcp_pilotCombo");
        const int salon = remotes->findText(QStringLiteral("Pilot salon"));
        QVERIFY(salon > 0);
        remotes->setCurrentIndex(salon);
        emit remotes->activated(salon);
        ScreenFit::settle();
        widget<QScrollArea>("xcp_pageScroll")->ensureWidgetVisible(widget<QWidget>("xcp_commandList"), 0, 0);
        ScreenFit::settle();
        ScreenFit::checkNoOverlaps(widget<QWidget>("xcp_pageContents"), QStringLiteral("xcp_tab"), problems);
    }

    // A rule table of tab, if it has one, reads whole: every row shows its
    // whole texts, every column its whole title, and three rows show at once
    // at their own heights.
    void checkRuleTable(QWidget *tab, QStringList &problems)
    {
        for (const char *name : {"cc_table", "lc_table", "mc_table"}) {
            if (auto *table = tab->findChild<QTableWidget *>(QLatin1String(name))) {
                QVERIFY(table->rowCount() >= ListRows::shownRows);
                ScreenFit::checkRowTexts(table, tab->objectName(), problems);
                ScreenFit::checkGrownRowsShown(table, tab->objectName(), problems);
                ScreenFit::checkHeaderTexts(table, tab->objectName(), problems);
            }
        }
    }

    // The geometry of every widget a user sees inside root, relative to root.
    static QMap<QString, QRect> placesIn(QWidget *root)
    {
        QMap<QString, QRect> places;
        const auto widgets = root->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (ScreenFit::isOwnShown(w, root) && ScreenFit::isSeen(w))
                places.insert(w->objectName(), QRect(w->mapTo(root, QPoint(0, 0)), w->size()));
        }
        return places;
    }

    // Every widget a user sees inside frame lies whole within its border,
    // and the page holding it does not scroll sideways.
    void checkInsideFrame(QFrame *frame, const QString &where, QStringList &problems)
    {
        const QScrollBar *sideways = widget<QScrollArea>("cc_pageScroll")->horizontalScrollBar();
        if (sideways->maximum() > 0)
            problems << QStringLiteral("%1: cc_tab scrolls sideways by %2 px").arg(where).arg(sideways->maximum());
        const auto places = placesIn(frame);
        for (auto at = places.cbegin(); at != places.cend(); ++at) {
            if (!frame->contentsRect().contains(at.value()))
                problems << QStringLiteral("%1: %2 at %3,%4 %5 is cut by %6 of %7")
                                .arg(where, at.key())
                                .arg(at.value().x())
                                .arg(at.value().y())
                                .arg(ScreenFit::sizeText(at.value().size()), frame->objectName(),
                                     ScreenFit::sizeText(frame->size()));
        }
    }

    // The PIN mode boxes of the client-device tab, each on its page with its
    // longest mode chosen: shown whole or shortened, never cut.
    void checkPinModeBoxes(QStringList &problems)
    {
        auto *pages = widget<QStackedWidget>("cd_stackedWidget");
        for (const char *name : {"cd_pinAuthMode", "cd_pinAuthMode_2"}) {
            auto *box = widget<QComboBox>(name);
            QWidget *page = box->parentWidget();
            while (page && page->parentWidget() != pages)
                page = page->parentWidget();
            QVERIFY(page);
            pages->setCurrentWidget(page);
            int longest = 0;
            for (int i = 1; i < box->count(); ++i) {
                if (box->itemText(i).size() > box->itemText(longest).size())
                    longest = i;
            }
            box->setCurrentIndex(longest);
            ScreenFit::settle();
            ScreenFit::checkComboText(box, QStringLiteral("cd_tab"), problems);
        }
        pages->setCurrentIndex(0);
        ScreenFit::settle();
    }

private slots:
    // A run folder that does not connect at start.
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        window.reset();
        controller.reset();
        Translation::remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        initTestCase();
    }

    void configTabsShowTheirLists_data()
    {
        ScreenFit::screens_data();
    }

    // Every tab with its inner pages; the wall-panel tab with a function
    // chosen, so that its command pages show that function's commands; the
    // remotes tab with a remote chosen, where nothing overlaps; the rule
    // tables with the house's rules, whole; the client-device tab's PIN mode
    // boxes with their longest text.
    void configTabsShowTheirLists()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        auto *functions = widget<QListWidget>("vrm_functionList");
        QVERIFY(functions->count() > 0);
        QStringList problems;
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            ScreenFit::settle();
            QWidget *tab = tabs->widget(t);
            if (tab == widget<QWidget>("vrm_tab")) {
                functions->setCurrentRow(0);
                emit functions->itemClicked(functions->item(0));
                for (const char *page : {"vrm_devPageButton", "vrm_tempPageButton", "vrm_eventPageButton"}) {
                    widget<QAbstractButton>(page)->click();
                    ScreenFit::settle();
                    ScreenFit::checkShown(tab, QLatin1String(page), problems);
                }
                widget<QAbstractButton>("vrm_listPageButton")->click();
                ScreenFit::settle();
            }
            if (tab == widget<QWidget>("xcp_tab"))
                checkRemotesTab(problems);
            checkRuleTable(tab, problems);
            if (tab == widget<QWidget>("cd_tab"))
                checkPinModeBoxes(problems);
            checkStackPages(tab, tab->objectName(), problems);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void parameterPopupsFitTheScreen_data()
    {
        ScreenFit::screens_data();
    }

    // The command-parameter popups, the week-day picker and the logic event
    // popup, placed over the page stack as their pages place them; the logic
    // event popup shows all seven days.
    void parameterPopupsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        auto *stack = widget<QStackedWidget>("stackedWidget");
        const int offset = widget<MGraphicsView>("menuGraphicsView")->viewport()->width();
        int v[7] = {255, 255, 255, 0, 0, 0, 0};
        QList<int> days{1, 2, 3};
        int minutes = 0;
        int logicType = 0;
        auto *xc = new CmdParamXc(this, stack, true);
        xc->setContent(&v[0], CmdDimOn);
        auto *pause = new CmdParamPause(this, stack, true);
        pause->setContent(&v[6], CmdPause);
        auto *dimmer = new CmdParamDvDimmer(this, stack, nullptr, true);
        dimmer->setContent(&v[0], &v[3], &v[4], CmdDimSmoothOn);
        auto *rgb = new CmdParamDvRgb(this, stack, nullptr, true);
        rgb->setContent(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], CmdRgbSmoothOn);
        auto *logic = new LogicParam(this, stack);
        logic->setContent(&days, &minutes, &logicType, 1);
        logic->calcPosition(stack, offset);
        auto *cron = window->findChild<CronConfig *>();
        cron->selectDaysClicked();
        const QList<QWidget *> popups{xc, pause, dimmer, rgb, logic->window(), cron->daysPicker()};
        xc->calcPosition(stack, offset);
        pause->calcPosition(stack, offset);
        dimmer->calcPosition(stack, offset);
        rgb->calcPosition(stack, offset);

        QStringList problems;
        for (QWidget *popup : popups) {
            popup->show();
            ScreenFit::settle();
            ScreenFit::checkPopup(popup, screenArea(), problems);
            popup->hide();
        }
        ScreenFit::checkDaysShown(logic->window()->findChild<QListWidget *>(QStringLiteral("dayList")),
                                  QStringLiteral("LogicParam"), problems);
        cron->daysPicker()->close();
        for (QWidget *popup : {static_cast<QWidget *>(xc), static_cast<QWidget *>(pause),
                               static_cast<QWidget *>(dimmer), static_cast<QWidget *>(rgb)})
            delete popup;
        delete logic;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void firstPageBannerIsReadable_data()
    {
        ScreenFit::screens_data();
    }

    // The banner of a new panel's first page is scaled to the room the page
    // leaves it; its subtitle, 46 px high in the picture, stays readable.
    void firstPageBannerIsReadable()
    {
        QFETCH(QSize, screen);
        window = std::make_unique<MainWindow>();
        window->resize(screen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("firstPage"));
        ScreenFit::settle();
        auto *banner = widget<PictureLabel>("fp_imageLabel");
        banner->grab();
        const QSize picture = QImage(QStringLiteral(":/images/fp_image_pl.jpg")).size();
        QVERIFY(!picture.isEmpty());
        const qreal shownSubtitle = 46.0 * banner->displaySize().height() / picture.height();
        QVERIFY2(shownSubtitle >= 12, qPrintable(QStringLiteral("subtitle %1 px").arg(shownSubtitle)));
    }

    void timedRuleControlsStayWhole_data()
    {
        ScreenFit::screens_data();
    }

    // The timed-rule tab's controls with days that wrap onto two lines: all
    // of them whole inside their frame, and none moves (nor does the tab
    // scroll sideways) when the add button turns into the modify button.
    void timedRuleControlsStayWhole()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>("cc_tab"));
        auto *page = window->findChild<CronConfig *>();
        auto *frame = widget<QFrame>("cc_frame");
        auto *add = widget<QPushButton>("cc_actionAddButton");
        auto *daysLabel = widget<QLabel>("cc_daysLabel");
        const QList<int> workingDays{1, 2, 3, 4, 5, 6};
        page->daysSelected(workingDays);
        ScreenFit::settle();
        QCOMPARE(page->buffer().c_id, 0);
        const QString adding = add->text();
        QVERIFY(daysLabel->heightForWidth(daysLabel->width()) > daysLabel->fontMetrics().height() * 3 / 2);
        QStringList problems;
        checkInsideFrame(frame, QStringLiteral("adding"), problems);
        const auto adds = placesIn(frame);

        emit widget<QTableWidget>("cc_table")->cellClicked(0, 0);
        QVERIFY(page->buffer().c_id != 0);
        page->daysSelected(workingDays);
        ScreenFit::settle();
        QVERIFY(page->isDateModified());
        QVERIFY(add->text() != adding);
        checkInsideFrame(frame, QStringLiteral("modifying"), problems);
        const auto modifies = placesIn(frame);
        for (auto at = adds.cbegin(); at != adds.cend(); ++at) {
            if (modifies.value(at.key()) != at.value())
                problems << QStringLiteral("%1 moves from %2,%3 %4 to %5,%6 %7")
                                .arg(at.key())
                                .arg(at.value().x())
                                .arg(at.value().y())
                                .arg(ScreenFit::sizeText(at.value().size()))
                                .arg(modifies.value(at.key()).x())
                                .arg(modifies.value(at.key()).y())
                                .arg(ScreenFit::sizeText(modifies.value(at.key()).size()));
        }
        ScreenFit::checkShown(frame, QStringLiteral("cc_frame"), problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void ledColourTextIsWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("language");
        for (const QString &language : {QStringLiteral("pl"), QStringLiteral("en")}) {
            for (const QSize &screen : {QSize(1280, 800), QSize(1024, 600), QSize(800, 480)})
                QTest::addRow("%dx%d %s", screen.width(), screen.height(), qPrintable(language)) << screen << language;
        }
    }

    // The LED & RGB tab with the house's widest colour text chosen: the
    // text lies whole inside its swatch, and the swatch inside the view.
    void ledColourTextIsWhole()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, language);
        if (language != QLatin1String("pl"))
            QVERIFY(Translation::install(language));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QVERIFY(showHouse(screen));
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>("dv_tab"));
        widget<QAbstractButton>("dv_colorButton")->click();
        auto *colours = widget<QListWidget>("dv_listWidget");
        QVERIFY(colours->count() > 0);
        emit colours->itemClicked(colours->item(0));
        ScreenFit::settle();
        const DvBarItem *swatch = window->findChild<DovantaConfig *>()->colorEditor()->swatch();
        QGraphicsTextItem *text = nullptr;
        for (QGraphicsItem *item : swatch->childItems())
            text = text ? text : qgraphicsitem_cast<QGraphicsTextItem *>(item);
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("RGB(255,214,170)"));
        const QRectF room = swatch->sceneBoundingRect();
        const QRectF written = text->sceneBoundingRect();
        QVERIFY2(room.contains(written), qPrintable(QStringLiteral("text %1 x %2 in a swatch %3 x %4")
                                                        .arg(written.width())
                                                        .arg(written.height())
                                                        .arg(room.width())
                                                        .arg(room.height())));
        auto *view = widget<QGraphicsView>("dv_graphicsView");
        const QRect seen = view->mapFromScene(room).boundingRect();
        QVERIFY2(view->viewport()->rect().contains(seen),
                 qPrintable(QStringLiteral("swatch at %1,%2 %3 in a view of %4")
                                .arg(seen.x())
                                .arg(seen.y())
                                .arg(ScreenFit::sizeText(seen.size()), ScreenFit::sizeText(view->viewport()->size()))));
    }

    // A finger drag on a rule table scrolls its rows and chooses none; a tap
    // still chooses the row under it.
    void ruleTableScrollsByDrag()
    {
        QVERIFY(showHouse(QSize(800, 480)));
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>("cc_tab"));
        auto *table = widget<QTableWidget>("cc_table");
        // More rows than the table shows.
        const int rows = table->rowCount() + 30;
        for (int row = table->rowCount(); row < rows; ++row) {
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("%1:00").arg(row)));
            table->setRowHeight(row, 40);
        }
        table->clearSelection();
        ScreenFit::settle();
        // On a small screen the tab scrolls: the finger goes where the table shows.
        widget<QScrollArea>("cc_pageScroll")->ensureWidgetVisible(table, 0, 0);
        ScreenFit::settle();
        QWidget *viewport = table->viewport();
        QScrollBar *bar = table->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);

        const QPoint start(viewport->width() / 2, viewport->height() - 5);
        ScreenFit::drag(viewport, start, QPoint(start.x(), 5));
        QTRY_VERIFY(bar->value() > 0);
        QVERIFY(table->selectedItems().isEmpty());

        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        const QPoint tap(5, viewport->height() / 2);
        const int tapped = table->rowAt(tap.y());
        ScreenFit::tap(viewport, tap);
        QTRY_VERIFY(!table->selectedItems().isEmpty());
        QCOMPARE(table->selectedItems().first()->row(), tapped);
    }
};

TARVO_TEST(ScreenFitTabsTest)
#include "screen-fit-tabs-test.moc"
