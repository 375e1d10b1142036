/*
 * Checks that a language change rewrites a form's own texts while texts put there by code stay.
 * The data-driven test works on bare widgets built from textSlots(), with a flag and a small table
 * playing the installed translation; the tests with Form go through Translation and a
 * LanguageChange event. Where a test drives the keeper directly the order matters: noteFormTexts()
 * while the form still shows the old language, then the switch, then retranslate().
 */
#include "common/test-registry.h"
#include "core/translation-keeper.h"
#include "core/translation.h"

#include <QComboBox>
#include <QCoreApplication>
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
    // Where the kind has items, the new widget must come with one at index 0, because set and get
    // go straight to that index.
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, const QString &)> set;
    std::function<QString(QWidget *)> get;
};

// The lambdas keep the bare pointer, so name must outlive the slot, as a string literal does. It
// must also be a property that W declares: setProperty() stores an unknown name as a dynamic
// property, which would read back correctly without the widget showing it.
template <class W>
TextSlot property(const char *name)
{
    return {[](QWidget *parent) { return new W(parent); },
            [name](QWidget *w, const QString &text) { w->setProperty(name, text); },
            [name](QWidget *w) { return w->property(name).toString(); }};
}

// The keys are the values of the test's "kind" column. For a key missing here value() gives a slot
// with empty functions, and calling one throws std::bad_function_call.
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
              // Item 0 is the one under test; setItemText() on an index that does not exist
              // changes nothing.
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
              // Without this row item(0) is null, and both lambdas below dereference it.
              list->addItem(QString());
              return list;
          },
          [](QWidget *w, const QString &text) { static_cast<QListWidget *>(w)->item(0)->setText(text); },
          [](QWidget *w) { return static_cast<QListWidget *>(w)->item(0)->text(); }}},
        {QStringLiteral("table header"),
         {[](QWidget *parent) {
              auto *table = new QTableWidget(0, 1, parent);
              // A fresh table has no header items, so horizontalHeaderItem(0) is null until one is
              // set. The table owns it from here.
              table->setHorizontalHeaderItem(0, new QTableWidgetItem);
              return table;
          },
          [](QWidget *w, const QString &text) { static_cast<QTableWidget *>(w)->horizontalHeaderItem(0)->setText(text); },
          [](QWidget *w) { return static_cast<QTableWidget *>(w)->horizontalHeaderItem(0)->text(); }}},
    };
}

// value() gives an empty text for a missing key, so a formText used in the data rows needs an
// entry, even a placeholder that stays the same in both languages.
const QHash<QString, QString> english = {
    {QStringLiteral("Nazwa"), QStringLiteral("Name")},
    {QStringLiteral("TextLabel"), QStringLiteral("TextLabel")},
    {QStringLiteral("Zapisz"), QStringLiteral("Save")},
};

// A form of two texts in the main window's context, following the
// program's translation as the main window does.
class Form : public QWidget
{
public:
    Form()
        : label(new QLabel(this)), button(new QPushButton(this)),
          keeper(this, [this] { applyForm(); })
    {
        applyForm();
        show();
    }

    QLabel *label;
    QPushButton *button;

protected:
    void changeEvent(QEvent *event) override
    {
        // Qt posts this event to top-level windows when a translator is installed or removed, so
        // the texts change when the event is delivered, not at the install itself.
        if (event->type() == QEvent::LanguageChange)
            keeper.retranslate();
        QWidget::changeEvent(event);
    }

private:
    void applyForm()
    {
        // translate() returns the source text when no installed translator knows it, so without a
        // translation the form shows Polish.
        label->setText(QCoreApplication::translate("MainWindow", "Nazwa"));
        button->setText(QCoreApplication::translate("MainWindow", "Zapisz"));
    }

    // Declared after label and button: members are built in this order and destroyed in reverse,
    // so the callback has both widgets as long as the keeper lives.
    TranslationKeeper keeper;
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
        // An empty text set by code counts as a text to keep, not as nothing to keep.
        QTest::newRow("a label code emptied") << "label" << "TextLabel" << true << "" << "";
        QTest::newRow("a state over the form's text") << "button" << "Zapisz" << true << "Sprawdzam..." << "Sprawdzam...";
        // Code's text equal to the form's cannot be told from it, so it follows the language:
        // Nazwa becomes Name.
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
        // Overwrites both widgets, code's text included, so a code text still there afterwards is
        // the keeper's doing. The captures are by reference: flipping englishInstalled changes
        // what the next run writes.
        auto applyForm = [&] {
            const QString text = englishInstalled ? english.value(formText) : formText;
            slot.set(widget, text);
            slot.set(neighbour, text);
        };
        applyForm();
        TranslationKeeper keeper(&form, applyForm);
        if (setByCode)
            slot.set(widget, codeText);
        const QString polish = setByCode ? codeText : formText;

        keeper.noteFormTexts();
        englishInstalled = true;
        keeper.retranslate();
        QCOMPARE(slot.get(widget), inEnglish);
        // The neighbour went through the same calls, so this fails if texts were kept for the
        // whole form instead of widget by widget.
        QCOMPARE(slot.get(neighbour), english.value(formText));

        // The form now shows English, so its texts are noted again before the way back.
        keeper.noteFormTexts();
        englishInstalled = false;
        keeper.retranslate();
        QCOMPARE(slot.get(widget), polish);
        QCOMPARE(slot.get(neighbour), formText);
    }

    // The owner writes its text in the new language after the change: the
    // next change keeps that one.
    void anOwnersNewTextIsKept()
    {
        QWidget form;
        auto *label = new QLabel(QStringLiteral("TextLabel"), &form);
        TranslationKeeper keeper(&form, [&] { label->setText(QStringLiteral("TextLabel")); });
        label->setText(QStringLiteral("Połączenie serwisowe jest zamknięte"));
        keeper.noteFormTexts();
        keeper.retranslate();
        // Replaces the text kept by the first round. If the keeper held on to that one, the second
        // retranslate() would bring the Polish sentence back.
        label->setText(QStringLiteral("The service connection is closed"));
        keeper.noteFormTexts();
        keeper.retranslate();
        QCOMPARE(label->text(), QStringLiteral("The service connection is closed"));
    }

    // Changes made through the program's translation, twice over: a text
    // that code set before the first one stays through both, the form's
    // follow each language, and nothing shows the form's placeholder while
    // the keeper learns the form's texts.
    void changesThroughTheTranslation()
    {
        Form form;
        form.label->setText(QStringLiteral("2.1"));
        QVERIFY(Translation::install(QStringLiteral("en")));
        // The event is still queued here, so this catches a form text left on the label by the
        // install itself.
        QCOMPARE(form.label->text(), QStringLiteral("2.1"));
        // A null receiver means the queued events of this type for any object of this thread;
        // Form::changeEvent() runs inside this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.button->text(), QStringLiteral("Save"));
        QCOMPARE(form.label->text(), QStringLiteral("2.1"));
        Translation::remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.button->text(), QStringLiteral("Zapisz"));
        QCOMPARE(form.label->text(), QStringLiteral("2.1"));
    }

    // A second change before the window heard of the first: the form still
    // shows the first language, and its texts are not taken for code's.
    void aSecondChangeBeforeTheFirstIsApplied()
    {
        Form form;
        QVERIFY(Translation::install(QStringLiteral("en")));
        // Nothing is delivered between the two installs, so the form still shows Nazwa and Zapisz
        // at the second one.
        QVERIFY(Translation::install(QStringLiteral("en")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.button->text(), QStringLiteral("Save"));
        QCOMPARE(form.label->text(), QStringLiteral("Name"));
        // A translation applies to the whole application, so it is taken out again before the next
        // test.
        Translation::remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
};

TARVO_TEST(TranslationKeeperTest)
#include "translation-keeper-test.moc"
