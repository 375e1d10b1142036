#pragma once

#include <QList>
#include <QString>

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
// An inactive rule's row stays selectable but is shown disabled.
void setRowActive(QTableWidget *table, int row, bool active);

} // namespace RuleLists
