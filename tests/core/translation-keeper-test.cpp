#include "common/test-registry.h"
#include "core/translation-keeper.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// How a form writes one kind of text, and how a test reads it back.
struct TextSlot
{
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, const QString &)> set;
    std::function<QString(QWidget *)> get;
};

template <class W>
TextSlot property(const char *name)
{
    return {[](QWidget *parent) { return new W(parent); },
            [name](QWidget *w, const QString &text) { w->setProperty(name, text); },
            [name](QWidget *w) { return w->property(name).toString(); }};
}

QHash<QString, TextSlot> textSlots()
{
    return {
        {QStringLiteral("label"), property<QLabel>("text")},
        {QStringLiteral("button"), property<QPushButton>("text")},
        {QStringLiteral("group title"), property<QGroupBox>("title")},
        {QStringLiteral("spin box suffix"), property<QSpinBox>("suffix")},
        {QStringLiteral("tool tip"), property<QLabel>("toolTip")},
        {QStringLiteral("combo item"),
         {[](QWidget *parent) {
              auto *combo = new QComboBox(parent);
              combo->addItems({QString(), QStringLiteral("-")});
              return combo;
          },
          [](QWidget *w, const QString &text) { static_cast<QComboBox *>(w)->setItemText(0, text); },
          [](QWidget *w) { return static_cast<QComboBox *>(w)->itemText(0); }}},
        {QStringLiteral("tab title"),
         {[](QWidget *parent) {
              auto *tabs = new QTabWidget(parent);
              tabs->addTab(new QWidget, QString());
              return tabs;
          },
          [](QWidget *w, const QString &text) { static_cast<QTabWidget *>(w)->setTabText(0, text); },
          [](QWidget *w) { return static_cast<QTabWidget *>(w)->tabText(0); }}},
        {QStringLiteral("list row"),
         {[](QWidget *parent) {
              auto *list = new QListWidget(parent);
              list->addItem(QString());
              return list;
          },
          [](QWidget *w, const QString &text) { static_cast<QListWidget *>(w)->item(0)->setText(text); },
          [](QWidget *w) { return static_cast<QListWidget *>(w)->item(0)->text(); }}},
        {QStringLiteral("table header"),
         {[](QWidget *parent) {
              auto *table = new QTableWidget(0, 1, parent);
              table->setHorizontalHeaderItem(0, new QTableWidgetItem);
              return table;
          },
          [](QWidget *w, const QString &text) { static_cast<QTableWidget *>(w)->horizontalHeaderItem(0)->setText(text); },
          [](QWidget *w) { return static_cast<QTableWidget *>(w)->horizontalHeaderItem(0)->text(); }}},
    };
}

const QHash<QString, QString> english = {
    {QStringLiteral("Nazwa"), QStringLiteral("Name")},
    {QStringLiteral("TextLabel"), QStringLiteral("TextLabel")},
    {QStringLiteral("Zapisz"), QStringLiteral("Save")},
};

} // namespace

// A language change applies the form's texts anew: the texts that code set
// stay (their owners then write them in the new language), the others follow
// the language, in both directions.
class TranslationKeeperTest : public QObject
{
    Q_OBJECT

private slots:
    void codeSetTextsSurviveALanguageChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("formText");
        QTest::addColumn<bool>("setByCode");
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("inEnglish");

        QTest::newRow("a value over a placeholder") << "label" << "TextLabel" << true << "2.1" << "2.1";
        QTest::newRow("a label code emptied") << "label" << "TextLabel" << true << "" << "";
        QTest::newRow("a state over the form's text") << "button" << "Zapisz" << true << "Sprawdzam..." << "Sprawdzam...";
        QTest::newRow("code wrote the form's own text") << "label" << "Nazwa" << true << "Nazwa" << "Name";
        QTest::newRow("untouched label") << "label" << "Nazwa" << false << "" << "Name";
        QTest::newRow("group title") << "group title" << "Nazwa" << true << "Salon" << "Salon";
        QTest::newRow("spin box suffix") << "spin box suffix" << "Nazwa" << true << " min" << " min";
        QTest::newRow("tool tip") << "tool tip" << "Nazwa" << true << "Kuchnia" << "Kuchnia";
        QTest::newRow("refilled combo item") << "combo item" << "Nazwa" << true << "Dom: Internet" << "Dom: Internet";
        QTest::newRow("untouched combo item") << "combo item" << "Zapisz" << false << "" << "Save";
        QTest::newRow("tab title") << "tab title" << "Nazwa" << true << "Ustawienia (2)" << "Ustawienia (2)";
        QTest::newRow("list row") << "list row" << "Nazwa" << true << "Poniedziałek" << "Poniedziałek";
        QTest::newRow("untouched list row") << "list row" << "Zapisz" << false << "" << "Save";
        QTest::newRow("table header") << "table header" << "Nazwa" << true << "Czas" << "Czas";
    }

    void codeSetTextsSurviveALanguageChange()
    {
        QFETCH(QString, kind);
        QFETCH(QString, formText);
        QFETCH(bool, setByCode);
        QFETCH(QString, codeText);
        QFETCH(QString, inEnglish);

        const TextSlot slot = textSlots().value(kind);
        QWidget form;
        new QVBoxLayout(&form);
        // A neighbour of the same kind that code leaves alone.
        QWidget *widget = slot.make(&form);
        QWidget *neighbour = slot.make(&form);
        bool englishInstalled = false;
        auto applyForm = [&] {
            const QString text = englishInstalled ? english.value(formText) : formText;
            slot.set(widget, text);
            slot.set(neighbour, text);
        };
        applyForm();
        TranslationKeeper keeper(&form);
        if (setByCode)
            slot.set(widget, codeText);
        const QString polish = setByCode ? codeText : formText;

        englishInstalled = true;
        keeper.retranslate(applyForm);
        QCOMPARE(slot.get(widget), inEnglish);
        QCOMPARE(slot.get(neighbour), english.value(formText));

        englishInstalled = false;
        keeper.retranslate(applyForm);
        QCOMPARE(slot.get(widget), polish);
        QCOMPARE(slot.get(neighbour), formText);
    }

    // The owner writes its text in the new language after the change: the
    // next change keeps that one.
    void anOwnersNewTextIsKept()
    {
        QWidget form;
        auto *label = new QLabel(QStringLiteral("TextLabel"), &form);
        TranslationKeeper keeper(&form);
        label->setText(QStringLiteral("Połączenie serwisowe jest zamknięte"));
        keeper.retranslate([&] { label->setText(QStringLiteral("TextLabel")); });
        label->setText(QStringLiteral("The service connection is closed"));
        keeper.retranslate([&] { label->setText(QStringLiteral("TextLabel")); });
        QCOMPARE(label->text(), QStringLiteral("The service connection is closed"));
    }
};

TARVO_TEST(TranslationKeeperTest)
#include "translation-keeper-test.moc"
