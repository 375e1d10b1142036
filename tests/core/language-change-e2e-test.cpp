#include "access/update-mgr.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/translation.h"
#include "run-folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Every text a user reads on a widget of the window, by widget and place.
using Shown = std::vector<std::pair<QPointer<QWidget>, QStringList>>;

QStringList texts(const QWidget *w)
{
    QStringList out;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        out << label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        out << button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(w))
        out << group->title();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        out << edit->text() << edit->placeholderText();
    else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
    }
    else if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i);
    }
    return out;
}

Shown shown(QWidget *window)
{
    Shown all;
    for (QWidget *w : window->findChildren<QWidget *>())
        all.emplace_back(w, texts(w));
    return all;
}

void switchTo(const QString &language)
{
    if (language == QLatin1String("pl"))
        Translation::remove();
    else
        QVERIFY(Translation::install(language));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

// The texts that code gives the form's widgets (values, states, messages)
// against a language change of the running window with the sample house:
// none falls back to the form's placeholder, the settings tab's writes its
// texts in the new language, and a change there and back shows every text
// as it was.
class LanguageChangeE2eTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;

    template <typename T>
    T *widget(const char *name) const { return session.window->findChild<T *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
        QVERIFY(E2eRig::startSession(session, 20000));
        // The controller tells of a new version of its software.
        QDomDocument info;
        info.setContent(QStringLiteral("<m><updateInfo new_version=\"21\" min_client=\"20\" error=\"0\"/></m>"));
        session.window->findChild<UpdateMgr *>()->updateUpdateServerInfo(info.documentElement());
    }

    void cleanupTestCase()
    {
        Translation::remove();
        E2eRig::endSession(session);
    }

    void languageThereAndBackShowsEveryTextAsItWas()
    {
        const Shown before = shown(session.window.get());
        switchTo(QStringLiteral("en"));
        QStringList placeholders;
        for (const auto &entry : before) {
            if (entry.first && !entry.second.contains(QStringLiteral("TextLabel"))
                && texts(entry.first).contains(QStringLiteral("TextLabel")))
                placeholders << entry.first->objectName();
        }
        switchTo(QStringLiteral("pl"));
        QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders.join(QLatin1Char(' '))));

        // A language change gives the first, install and demo pages texts of
        // their own, some other than the form's first ones.
        const QStringList reTexted{"fp_myHome", "fp_demoServer", "fp_exit", "fp_languageLabel", "fp_label",
                                   "ip_connect", "ip_back", "ip_title", "ip_ipLabel", "ip_descLabel", "ip_feedback",
                                   "dp1_back", "dp1_connect", "dp1_projectLabel"};
        QStringList changed;
        for (const auto &entry : before) {
            if (entry.first && !reTexted.contains(entry.first->objectName()) && texts(entry.first) != entry.second)
                changed << QStringLiteral("%1: \"%2\" became \"%3\"")
                               .arg(entry.first->objectName(), entry.second.join(QLatin1Char('|')),
                                    texts(entry.first).join(QLatin1Char('|')));
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    }

    void settingsTabInEnglish_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::newRow("service connection") << "cp_serviceLabel" << "The service connection is closed";
        QTest::newRow("service button") << "cp_serviceButton" << "Open the service connection";
        QTest::newRow("e-mail account") << "cp_emailCfgLabel" << "E-mail configuration (valid)";
        QTest::newRow("new version") << "cp_newVersionLabel" << "New version available:";
        QTest::newRow("its number") << "cp_newVersion" << "2.1";
    }

    void settingsTabInEnglish()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        switchTo(QStringLiteral("en"));
        const QWidget *w = session.window->findChild<QWidget *>(name);
        QVERIFY(w);
        const QString text = texts(w).value(0);
        switchTo(QStringLiteral("pl"));
        QCOMPARE(text, english);
    }
};

TARVO_TEST(LanguageChangeE2eTest)
#include "language-change-e2e-test.moc"
