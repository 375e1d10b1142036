#pragma once

#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "rule-tab-rig.h"
#include "rules/cron-config.h"
#include "rules/logic-config.h"
#include "rules/motion-config.h"
#include "rules/rule-edit.h"
#include "rules/rule-lists.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

// The real window on a rule tab of the sample house, and another panel: what
// the end-to-end tests of the rule tabs against the simulator drive.
namespace RuleTabRig {

const int waitMs = 20000;
// A controller answering later than a page once waited for its answer.
const int lateMs = 3500;

inline QDomDocument document(const QString &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        qFatal("bad request: %s", qPrintable(xml));
    return doc;
}

inline QDomDocument request(const QString &module, const QString &command)
{
    return document(QStringLiteral("<request><module name=\"%1\">%2</module></request>").arg(module, command));
}

// One rule tab of the sample house: the rule the user chooses and another
// one, and what changes them in place.
struct Tab
{
    QString prefix;     // "cc": the form's widget names
    QString module;     // "cron"
    QString idName;     // "c_id"
    QString change;     // the in-place change's request, "modTaskDate"
    QString sendButton; // the button that sends it
    QString editButton; // opens the editor on the chosen rule
    int chosen;         // a rule the user chooses
    int other;          // a rule another panel changes

    QString tabName() const { return prefix + QStringLiteral("_tab"); }
    QString tableName() const { return prefix + QStringLiteral("_table"); }
    // Another panel's in-place change of rule id.
    QDomDocument changeOf(int id) const
    {
        if (module == QLatin1String("cron"))
            return request(module, QStringLiteral("<modTaskDate><cron c_id=\"%1\" date_type=\"1\" date=\"2026-01-01\" "
                                                  "time=\"05:05\"><days><d day=\"3\"/></days></cron></modTaskDate>")
                                       .arg(id));
        const QString rule = module == QLatin1String("logic") ? QStringLiteral("logic") : QStringLiteral("motion");
        return request(module, QStringLiteral("<modTaskActor><%1 %2=\"%3\" actor_type=\"60\"><actors><a actor_id=\"4\"/>"
                                              "</actors></%1></modTaskActor>")
                                    .arg(rule, idName)
                                    .arg(id));
    }
    QDomDocument deletionOf(int id) const
    {
        return request(module, QStringLiteral("<delTask><task %1=\"%2\"/></delTask>").arg(idName).arg(id));
    }
};

const Tab timed{QStringLiteral("cc"), QStringLiteral("cron"), QStringLiteral("c_id"), QStringLiteral("modTaskDate"),
                QStringLiteral("cc_actionAddButton"), QStringLiteral("cc_actionEditButton"), 1, 2};
// Rule 5 watches motion sensor 2 of five, rule 3 a temperature sensor.
const Tab logic{QStringLiteral("lc"), QStringLiteral("logic"), QStringLiteral("l_id"), QStringLiteral("modTaskActor"),
                QStringLiteral("lc_actionAddButton"), QStringLiteral("lc_actionEditButton"), 5, 3};
// Binding 1 watches sensor 2, binding 3 sensors 2 and 3.
const Tab motion{QStringLiteral("mc"), QStringLiteral("motion"), QStringLiteral("mc_id"), QStringLiteral("modTaskActor"),
                 QStringLiteral("mc_assignAddButton"), QStringLiteral("mc_assignEditButton"), 1, 3};

inline Tab tabNamed(const QString &prefix)
{
    for (const Tab &tab : {timed, logic, motion}) {
        if (tab.prefix == prefix)
            return tab;
    }
    qFatal("no tab %s", qPrintable(prefix));
    return {};
}

// What a change of the chosen rule sends: the time and days of a timed
// rule, the watched actors of the others.
inline QStringList sentValues(const QDomElement &command)
{
    const QDomElement rule = command.firstChildElement();
    QStringList values;
    if (rule.hasAttribute(QStringLiteral("time")))
        values << rule.attribute(QStringLiteral("time"));
    const QDomElement list = rule.firstChildElement(rule.hasAttribute(QStringLiteral("time")) ? QStringLiteral("days")
                                                                                              : QStringLiteral("actors"));
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        values << e.attribute(e.hasAttribute(QStringLiteral("day")) ? QStringLiteral("day") : QStringLiteral("actor_id"));
    return values;
}

// A finger's tap on a check box's box: a box wider than its text takes
// taps on its box and text only.
inline void tapBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// The editor's save is offered: lit, as the tabs light theirs.
inline bool editorOffered(const RuleEdit *editor)
{
    return editor->form().saveButton->isEnabled() && editor->form().saveButton->property("active").toBool();
}

// The real window at 800x480 on a rule tab, and another panel.
struct Rig
{
    E2eRig::Session session;
    Tab tab;
    QWidget *page = nullptr;
    QTableWidget *rules = nullptr;
    ConfigItemView *plan = nullptr;
    std::unique_ptr<E2eRig::AnotherPanel> other;

    bool start(const Tab &on)
    {
        tab = on;
        if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
            return false;
        MainWindow *window = session.window.get();
        window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
            ->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("configPage")));
        page = window->findChild<QWidget *>(tab.tabName());
        window->findChild<QTabWidget *>(QStringLiteral("c_tabWidget"))->setCurrentWidget(page);
        QCoreApplication::processEvents();
        rules = window->findChild<QTableWidget *>(tab.tableName());
        plan = window->findChild<ConfigItemView *>();
        other = std::make_unique<E2eRig::AnotherPanel>(session);
        return other->connect();
    }

    ~Rig() { E2eRig::endSession(session); }

    template <class T>
    T *find(const QString &name) const
    {
        return session.window->findChild<T *>(name);
    }

    int rowOf(int id) const { return RuleLists::rowById(rules, id); }
    // What the rule's row shows: its texts, and whether it shows the rule
    // active.
    QString textOf(int id) const
    {
        const int row = rowOf(id);
        if (row < 0)
            return QString();
        QString text;
        for (int col = 0; col < rules->columnCount(); ++col)
            text += rules->item(row, col)->text() + QLatin1Char('|');
        return text + ((rules->item(row, 0)->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral("inactive"));
    }
    // A tap on the rule's row: true once it is the chosen rule.
    bool choose(int id) { return tapRow(rules, rowOf(id)) && chosenId() == id; }
    QList<int> chosenRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : rules->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    int chosenId() const
    {
        MainWindow *window = session.window.get();
        if (tab.prefix == QLatin1String("cc"))
            return window->findChild<CronConfig *>()->buffer().c_id;
        if (tab.prefix == QLatin1String("lc"))
            return window->findChild<LogicConfig *>()->buffer().l_id;
        return window->findChild<MotionConfig *>()->buffer().mc_id;
    }
    RulePage *rulePage() const
    {
        MainWindow *window = session.window.get();
        if (tab.prefix == QLatin1String("cc"))
            return window->findChild<CronConfig *>();
        if (tab.prefix == QLatin1String("lc"))
            return window->findChild<LogicConfig *>();
        return window->findChild<MotionConfig *>();
    }
    bool changed() const
    {
        MainWindow *window = session.window.get();
        if (tab.prefix == QLatin1String("cc"))
            return window->findChild<CronConfig *>()->isDateModified();
        if (tab.prefix == QLatin1String("lc"))
            return window->findChild<LogicConfig *>()->isActorsModified();
        return window->findChild<MotionConfig *>()->isActorsModified();
    }

    // An unsaved change in the form, as a user makes it: an hour later for a
    // timed rule; one more watched sensor (the first not watched yet) for the
    // others.
    void changeInForm()
    {
        if (tab.prefix == QLatin1String("cc")) {
            E2eRig::tap(find<QPushButton>(QStringLiteral("cc_hourUp")));
            return;
        }
        auto *actors = page->findChild<QListWidget *>();
        const int idRole = tab.prefix == QLatin1String("lc") ? Qt::UserRole + 1 : Qt::UserRole;
        for (int i = 0; i < actors->count(); ++i) {
            QListWidgetItem *item = actors->item(i);
            if (item->isSelected() || item->data(idRole).toInt() <= 0)
                continue;
            PageReveal::showRow(actors, actors->model()->index(i, 0));
            QTest::mouseClick(actors->viewport(), Qt::LeftButton, Qt::NoModifier, actors->visualItemRect(item).center());
            return;
        }
        QFAIL("no sensor left to pick");
    }

    // The requests of the tab's module that the window sent, from index from.
    QList<QDomElement> sent(int from = 0) const
    {
        QList<QDomElement> commands;
        for (int i = from; i < session.requests.size(); ++i) {
            const QDomElement module = session.requests.at(i).documentElement().firstChildElement(QStringLiteral("module"));
            if (module.attribute(QStringLiteral("name")) == tab.module)
                commands << module.firstChildElement();
        }
        return commands;
    }

    // What the form would send for the chosen rule, as sentValues reads a
    // change.
    QStringList shownValues() const
    {
        MainWindow *window = session.window.get();
        QStringList values;
        QList<int> ids;
        if (tab.prefix == QLatin1String("cc")) {
            const CCDataStruct &form = window->findChild<CronConfig *>()->buffer();
            values << form.time.toString(QStringLiteral("hh:mm"));
            ids = form.days;
        } else if (tab.prefix == QLatin1String("lc")) {
            ids = window->findChild<LogicConfig *>()->buffer().actors;
        } else {
            ids = window->findChild<MotionConfig *>()->buffer().actorIds;
        }
        for (int id : ids)
            values << QString::number(id);
        return values;
    }

    // The send button offers a save: lit, with its modify text.
    bool saveOffered() const
    {
        auto *button = find<QPushButton>(tab.sendButton);
        return button->isEnabled() && button->property("active").toBool()
            && button->text().startsWith(QStringLiteral("Modyfikuj"));
    }

    // The editor opened on the chosen rule by its button, once shown.
    RuleEdit *openEditor()
    {
        E2eRig::tap(find<QPushButton>(tab.editButton));
        RuleEdit *editor = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (RuleEdit *e : session.window->findChildren<RuleEdit *>()) {
                    if (e->isVisible() && e->windowOpacity() > 0.99)
                        editor = e;
                }
                return editor != nullptr;
            },
            waitMs);
        return shown ? editor : nullptr;
    }

    // Saves in the editor: the modTask it sent, once the editor has gone.
    QDomElement saveEditor(RuleEdit *editor)
    {
        QPointer<RuleEdit> open = editor;
        const int before = sent().size();
        QTest::mouseClick(editor->form().saveButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return sent().size() > before && !open; }, waitMs))
            return QDomElement();
        return sent().at(before);
    }

    // Taps the button that sends the in-place change; the change it sent.
    QDomElement sendChange()
    {
        const int before = sent().size();
        E2eRig::tap(find<QPushButton>(tab.sendButton));
        if (!QTest::qWaitFor([&] { return sent().size() > before; }, waitMs))
            return QDomElement();
        return sent().last();
    }
};

// A rule another panel adds: at 12:00, another command than the sample
// house's rules, watching motion sensor 4.
inline QDomDocument additionOf(const Tab &tab)
{
    const QString cmd = QStringLiteral("<cmd cmd_id=\"1\" cmd_type=\"2\" actor_id=\"3\" actor_type=\"10\" actor_vendor=\"1\" "
                                       "cmd_data=\"100x100x100x200x0x0x0\"/>");
    if (tab.module == QLatin1String("cron"))
        return request(tab.module, QStringLiteral("<addTask><cron c_id=\"0\" date_type=\"1\" date=\"2026-01-01\" "
                                                  "time=\"12:00\" active=\"1\" send_email=\"0\" email=\"\"><days><d "
                                                  "day=\"6\"/></days><action>%1</action></cron></addTask>")
                                       .arg(cmd));
    if (tab.module == QLatin1String("logic"))
        return request(tab.module, QStringLiteral("<addTask><logic l_id=\"0\" active=\"1\" email=\"\" send_email=\"0\" "
                                                  "lc_type=\"8\" actor_type=\"60\" logic_type=\"17\" logic_val1=\"0\" "
                                                  "logic_val2=\"1\"><days><d day=\"6\"/></days><actors><a actor_id=\"4\"/>"
                                                  "</actors><action>%1</action></logic></addTask>")
                                       .arg(cmd));
    return request(tab.module, QStringLiteral("<addTask><task mc_id=\"0\" active=\"1\" mc_type=\"2\" actor_type=\"60\" "
                                              "mc_time=\"7\" mc_all_day=\"1\" mc_from_dusk=\"0\" mc_till_dawn=\"0\" "
                                              "mc_from_offset=\"0\" mc_to_offset=\"0\" mc_from_time=\"00:00\" "
                                              "mc_to_time=\"23:59\"><days><d day=\"6\"/></days><actors><a actor_id=\"4\"/>"
                                              "</actors><assign>%1</assign></task></addTask>")
                                   .arg(cmd));
}

// The page and the tab shown again after the link came back (the lost link
// showed the main page; a login may show the configuration's first tab),
// laid out as a user finds them.
inline void backToTab(Rig &rig)
{
    MainWindow *window = rig.session.window.get();
    window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
        ->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("configPage")));
    window->findChild<QTabWidget *>(QStringLiteral("c_tabWidget"))->setCurrentWidget(rig.page);
    QTest::qWait(100);
}

} // namespace RuleTabRig
