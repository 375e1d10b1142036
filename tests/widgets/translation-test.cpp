/*
 * Builds the widgets under one language and compares their button and header texts with a fixed
 * list, once for Polish and once for English. The texts are collected in one QStringList, so the
 * order of the appends in texts() must match the order of the expected lists in texts_data().
 */
#include "widgets/ask-page.h"
#include "widgets/ask-page1.h"
#include "widgets/my-calendar.h"
#include "widgets/overlay-widget.h"
#include "widgets/table-form.h"
#include "keyboard/language-scope.h"

#include "common/test-registry.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class WidgetTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void WidgetTranslationTest::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    // Nine texts: the buttons of AskPage, AskPage1, MyCalendar and TableForm, two headers for type
    // 1, two for type 2, and the overlay's button.
    QTest::newRow("pl") << "pl"
                        << QStringList{"Anuluj", "Anuluj", "Zamknij", "Anuluj", "urządzenie", "logowanie",
                                       "Prawo dostępu", "autoryzacja", "Anuluj"};
    QTest::newRow("en") << "en"
                        << QStringList{"Cancel", "Cancel", "Close", "Cancel", "device", "login",
                                       "Access right", "authorisation", "Cancel"};
}

void WidgetTranslationTest::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    // Stands before the widgets so that they are built while it is alive; declared first, it is
    // also destroyed last.
    LanguageScope scope(language);

    QWidget stack;
    auto *ask = new AskPage(nullptr, &stack);
    AskPage1 ask1;
    // This page lives on the stack, so closing it must not delete it.
    ask1.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *calendar = new MyCalendar(nullptr, &stack);
    TableForm table(nullptr, &stack);
    QMap<int, int> ticks{{0, 0}};
    auto *overlay = new OverlayDialogBox(&stack);

    QStringList texts;
    texts << ask->findChild<QPushButton *>(QStringLiteral("cancelButton"))->text();
    texts << ask1.findChild<QPushButton *>(QStringLiteral("ap1_cancelButton"))->text();
    texts << calendar->findChild<QPushButton *>(QStringLiteral("closeButton"))->text();
    texts << table.popupWindow()->findChild<QPushButton *>(QStringLiteral("cancelButton"))->text();
    table.setContent(&ticks, {}, 1, 0);
    // Read before the next setContent, which relabels the same two columns.
    texts << table.table()->horizontalHeaderItem(1)->text() << table.table()->horizontalHeaderItem(2)->text();
    table.setContent(&ticks, {}, 2, 0);
    texts << table.table()->horizontalHeaderItem(1)->text() << table.table()->horizontalHeaderItem(2)->text();
    texts << overlay->cancelButton()->text();
    QCOMPARE(texts, expected);
}

TARVO_TEST(WidgetTranslationTest)
#include "translation-test.moc"
