#include "common/modal-activation.h"
#include "common/tap-on-top.h"
#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "rules-rig.h"
#include "widgets/ask-page1.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace RuleTabRig;

namespace {

// What the popup covers of the question's buttons and texts.
QStringList coveredOf(const InfoPage *popup, const QWidget *question)
{
    QStringList covered;
    for (QWidget *w : question->findChildren<QWidget *>()) {
        const auto *button = qobject_cast<QAbstractButton *>(w);
        const auto *label = qobject_cast<QLabel *>(w);
        if (!w->isVisible() || !(button || (label && !label->text().isEmpty())))
            continue;
        if (popup->frameGeometry().intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            covered << (button ? button->text() : label->text());
    }
    return covered;
}

} // namespace

// A word left unanswered on the timed rules tab at 800x480, one panel and
// no late answer: "Usuń" on rule 1, which a wall-panel function runs, says
// why it stays, once however often it is tapped. Rule 2 chosen, "Usuń" asks
// the question over the word: the word leaves the question's text and
// buttons uncovered, one tap on its OK closes it, and the question's OK
// deletes rule 2. As a panel's X server does, the question becomes the
// active window, and a tap goes to the window on top at its point.
class RuleWordE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void wordOverTheQuestion()
    {
        ModalActivation activation;
        Rig rig;
        QVERIFY(rig.start(timed));
        auto *del = rig.find<QPushButton>(QStringLiteral("cc_delButton"));
        QVERIFY(rig.choose(1));
        E2eRig::tapOnTop(del);
        E2eRig::tapOnTop(del);
        QCOMPARE(E2eRig::shownPopups().size(), 1);
        QPointer<InfoPage> word = E2eRig::shownPopups().first();
        QVERIFY(E2eRig::wordOf(word).startsWith(QStringLiteral("Zadanie jest używane w funkcji")));
        QVERIFY(!word->frameGeometry().intersects(QRect(del->mapToGlobal(QPoint(0, 0)), del->size())));

        QVERIFY(rig.choose(2));
        E2eRig::tapOnTop(del);
        QPointer<AskPage1> ask = RulesRig::question();
        QVERIFY(ask);
        QVERIFY(QTest::qWaitForWindowActive(ask));
        QCoreApplication::processEvents();
        QVERIFY(word && word->isVisible());
        QCOMPARE(coveredOf(word, ask), QStringList());

        E2eRig::tapOnTop(word->findChild<QPushButton *>(QStringLiteral("ip_okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(word.isNull(), waitMs);
        QVERIFY(ask && ask->isVisible());
        const int before = rig.sent().size();
        E2eRig::tapOnTop(ask->findChild<QPushButton *>(QStringLiteral("ap1_okButton")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent().size(), before + 1, waitMs);
        QCOMPARE(rig.sent().last().tagName(), QStringLiteral("delTask"));
        QCOMPARE(rig.sent().last().firstChildElement().attribute(QStringLiteral("c_id")), QStringLiteral("2"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.rowOf(2), -1, waitMs);
    }
};

TARVO_TEST(RuleWordE2eTest)
#include "rule-word-e2e-test.moc"
