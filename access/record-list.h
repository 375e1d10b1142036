#pragma once

#include <QList>
#include <QStringList>

class MyPinFrame;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The list of records on an access tab, in its scroll area: a header row,
// one tappable row of labels per record, and a spacer that keeps the rows
// at the top. Rows are added before the spacer, so a record added later
// comes last.
class RecordList
{
public:
    RecordList(QWidget *owner, QScrollArea *area, const QStringList &titles, const QList<int> &stretches);

    // Deletes every row and starts again with the header row.
    void rebuild();
    // Header titles for the next rebuild (another language).
    void setTitles(const QStringList &newTitles) { titles = newTitles; }
    // A row for the record with that id, its labels in column order.
    MyPinFrame *addRow(int id, QList<QLabel *> *labels, int wrappedColumns);
    QWidget *widget() const { return listWidget; }
    // Marks the row of that id as chosen and every other row as not; 0
    // chooses none. The choice outlives a rebuild: the record's new row is
    // chosen again.
    void select(int id);
    int selected() const { return selectedId; }
    // Marks a row as chosen or not; its labels take the row's text colour
    // again, also those restyled while it was chosen.
    static void setRowSelected(QWidget *row, bool selected);

    // A search result in a history table: one row per entry (its date and
    // time first), the last column red where the entry failed, nothing
    // editable.
    static void showHistory(QTableWidget *table, const QList<QStringList> &rows, const QList<bool> &failed);

private:
    void clear();
    void alignColumns();

    QWidget *listWidget;
    QVBoxLayout *listLayout;
    QSpacerItem *listSpacer = nullptr;
    QStringList titles;
    QList<int> stretches;
    int selectedId = 0;
};
