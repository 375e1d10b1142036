#pragma once

#include "common/e2e-session.h"
#include "floorplan/config-item-view.h"
#include "widgets/page-reveal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// What the end-to-end tests of the rule tabs share.
namespace RuleTabRig {

// What a rule tab shows of its chosen rule: the form's texts and chosen list
// items, which of its buttons take taps, and the plan's marks.
inline QStringList tabState(QWidget *tab, ConfigItemView *plan)
{
    QStringList state;
    for (QWidget *w : tab->findChildren<QWidget *>()) {
        const QString name = w->objectName() + QStringLiteral(": ");
        if (auto *label = qobject_cast<QLabel *>(w)) {
            state << name + label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            state << name + button->text() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            state << name + combo->currentText();
        } else if (auto *edit = qobject_cast<QDateTimeEdit *>(w)) {
            state << name + edit->text();
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            state << name + text->toPlainText();
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            // In list order, whatever order they were chosen in.
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->isSelected())
                    state << name + list->item(row)->text();
            }
        }
    }
    state << QStringLiteral("floor %1").arg(plan->getCurrFloorId());
    for (const QString &mark : E2eRig::planMarks(plan))
        state << QStringLiteral("marked ") + mark;
    return state;
}

// A finger's tap on a row of a rule table, where the user sees it; true once
// the table took it (a kinetic table hands the press on from the event loop).
inline bool tapRow(QTableWidget *table, int row)
{
    const QModelIndex index = table->model()->index(row, 0);
    PageReveal::showRow(table, index);
    QSignalSpy clicked(table, &QTableWidget::cellClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    return QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); });
}

} // namespace RuleTabRig
