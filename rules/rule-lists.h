#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAbstractItemView;
class QDomElement;
class QTableWidget;
class QWidget;
class Request;

// Small pieces the rule pages and editors share.
namespace RuleLists {

// A scrolled list of the rule pages: per-pixel and kinetic scrolling,
// wrapped words, long texts elided in the middle.
void setScrolling(QAbstractItemView *list);
// A rule table: per-pixel and kinetic scrolling, so that a finger drag moves
// its rows instead of selecting them.
void setTableScrolling(QTableWidget *table);

// <listTag><itemTag attr="id"/>…</listTag> appended to parent, in list order.
void appendIds(Request &request, QDomElement &parent, const QString &listTag, const QString &itemTag,
               const QString &attr, const QList<int> &ids);

// The row of a rule table whose first cell holds id under Qt::UserRole; -1
// when no row does.
int rowById(const QTableWidget *table, int id);
// The table's rows become the rules ids, in that order: the row of a rule
// that went goes, a rule that came gets a row of its own, and write(row, id)
// writes each rule's row. A row keeps its place and height among the others
// whatever comes or goes above it, so that the rows in view can be kept
// under the finger (ScrollKept).
void setRows(QTableWidget *table, const QList<int> &ids, const std::function<void(int row, int id)> &write);
// An inactive rule's row stays selectable but is shown disabled.
void setRowActive(QTableWidget *table, int row, bool active);

} // namespace RuleLists
