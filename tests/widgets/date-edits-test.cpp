#include "core/singleton.h"
#include "widgets/date-edits.h"

#include "common/test-registry.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QToolButton>
#include <QtTest>

// The calendar popup of a date edit is a window of its own, built on the
// first press: it names the months in the configured language, also after
// the user picks another one.
class DateEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { savedLocale = Singleton::getInstance()->locale; }
    void cleanup() { Singleton::getInstance()->locale = savedLocale; }

    void calendarPopupFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("openedBeforeSwitch");
        QTest::newRow("pl, then en, opened before") << "pl" << "en" << true;
        QTest::newRow("pl, then en, first opened after") << "pl" << "en" << false;
        QTest::newRow("en, then pl, opened before") << "en" << "pl" << true;
        QTest::newRow("en, then pl, first opened after") << "en" << "pl" << false;
    }

    void calendarPopupFollowsTheLanguage()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, openedBeforeSwitch);
        Singleton *s = Singleton::getInstance();
        s->locale = QLocale(first);
        QDateEdit edit(QDate(2026, 3, 15));
        edit.setCalendarPopup(true);
        DateEdits::useConfiguredLocale(&edit);
        edit.resize(240, 48);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));

        if (openedBeforeSwitch) {
            QCOMPARE(shownMonth(&edit), QLocale(first).standaloneMonthName(3));
            edit.calendarWidget()->window()->hide();
        }
        // What installing another translation delivers to every widget.
        s->locale = QLocale(second);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&edit, &change);
        QCOMPARE(shownMonth(&edit), QLocale(second).standaloneMonthName(3));
    }

private:
    // Opens the popup with a press on the edit's arrow, as a finger does, and
    // reads the month its calendar names.
    static QString shownMonth(QDateEdit *edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QCalendarWidget *calendar = edit->calendarWidget();
        if (!calendar->isVisible())
            return QStringLiteral("popup not open");
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        return month ? month->text() : QString();
    }

    QLocale savedLocale;
};

TARVO_TEST(DateEditsTest)
#include "date-edits-test.moc"
