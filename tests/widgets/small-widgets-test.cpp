/*
 * Tests the small widgets and helpers: buttons, combo boxes, wrapped table rows, frames that
 * report a release, style colours, HTML lines, a key watcher and a scroll keeper. Many tests show
 * a real widget and let events run before reading sizes, because layout and row measuring may
 * happen only after control returns to the event loop. Two table tests share a delegate that logs
 * the cells it is asked to measure, which makes the amount of work done something they can
 * compare. The scroll tests rely on a guard object whose scope encloses the change to the rows.
 */
#include "widgets/eliding-combo-box.h"
#include "widgets/html-lines.h"
#include "widgets/key-row-watcher.h"
#include "widgets/my-combo-box.h"
#include "widgets/my-lcd-number.h"
#include "widgets/my-pin-frame.h"
#include "widgets/my-push-button.h"
#include "widgets/row-height-delegate.h"
#include "widgets/scroll-kept.h"
#include "widgets/style.h"
#include "widgets/wrapped-rows-delegate.h"

#include "common/test-registry.h"
#include "core/screen-fit-checks.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {

// Notes each cell whose size the table asks for.
class MeasuringDelegate : public WrappedRowsDelegate
{
public:
    using WrappedRowsDelegate::WrappedRowsDelegate;

    // Logs the cell and then leaves the size to the base class, so the row heights are the same as
    // without the logging.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        measured << qMakePair(index.row(), index.column());
        return WrappedRowsDelegate::sizeHint(option, index);
    }

    // Mutable because sizeHint is const. Cells stand in the order they were asked for and repeats
    // are kept, so measuring a cell twice shows up as a failure.
    mutable QList<QPair<int, int>> measured;
};

} // namespace

class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void pushButtonIconFollowsSize_data();
    void pushButtonIconFollowsSize();
    void rowHeightDelegate();
    void tableRowsWrapTheirTexts();
    void tableMeasuresOnlyWhatChanged();
    void tableOutlivesItsModel_data();
    void tableOutlivesItsModel();
    void comboRowsFollowHeight();
    void comboElidesWhatDoesNotFit_data();
    void comboElidesWhatDoesNotFit();
    void comboTextTakesTheStylesRoom_data();
    void comboTextTakesTheStylesRoom();
    void pinFrameReportsReleaseAnywhere();
    void lcdNumberReportsRelease();
    void styleColours();
    void htmlLinesWrittenForAChange();
    void keyRowWatcherHearsKeysOnly();
    void listRefilledKeepsItsScroll_data();
    void listRefilledKeepsItsScroll();
    void rowsInViewStayUnderTheFinger_data();
    void rowsInViewStayUnderTheFinger();
};

void SmallWidgetsTest::pushButtonIconFollowsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("icon");
    // The icon is a square whose side is the button's shorter side less 10, but never below zero:
    // 120x80 gives 70, 60x200 gives 50, and 8x8 gives 0 rather than -2.
    QTest::newRow("wide") << QSize(120, 80) << QSize(70, 70);
    QTest::newRow("square") << QSize(80, 80) << QSize(70, 70);
    QTest::newRow("tall") << QSize(60, 200) << QSize(50, 50);
    QTest::newRow("tiny") << QSize(8, 8) << QSize(0, 0);
}

void SmallWidgetsTest::pushButtonIconFollowsSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, icon);
    QWidget parent;
    auto *button = new MyPushButton(&parent);
    // Without this the widget's minimum size could enlarge the 8x8 row; the size is checked below
    // before the icon is.
    button->setMinimumSize(0, 0);
    button->setGeometry(QRect(QPoint(0, 0), size));
    parent.show();
    QCOMPARE(button->size(), size);
    QCOMPARE(button->iconSize(), icon);
}

void SmallWidgetsTest::rowHeightDelegate()
{
    RowHeightDelegate delegate;
    QVERIFY(!delegate.parent());
    QStandardItemModel model(3, 1);
    // The height is 50 until another is set, and it depends on neither the row nor its text. The
    // width is a token 1.
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), QSize(1, 50));
    delegate.setRowHeight(64);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(2, 0)), QSize(1, 64));
}

// A table's cells wrap in their columns (an address without spaces between
// its letters) and each row is as high as its tallest cell, never lower than
// a finger-high row: also after a column narrows or widens and after a
// cell's text changes.
void SmallWidgetsTest::tableRowsWrapTheirTexts()
{
    const int fingerRow = 40;
    QTableWidget table(2, 2);
    table.horizontalHeader()->setStretchLastSection(true);
    WrappedRowsDelegate::install(&table, fingerRow);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cyklicznie: poniedziałek, wtorek, środa, czwartek, piątek, godzina: 06:45")));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Blat: Włącz")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("email:jan.kowalski@example.com")));
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("Kinkiety: Wyłącz")));
    table.resize(1200, 400);
    // The first column is wide enough for its long text on one line, and the stretched last column
    // takes the rest of the 1200 pixels.
    table.setColumnWidth(0, 900);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QStringList problems;
    // Row 1 in the wide layout is the yardstick for one line of text; the later steps compare
    // against it.
    const int oneLine = table.rowHeight(1);
    QVERIFY(oneLine >= fingerRow);
    QCOMPARE(table.rowHeight(0), oneLine);
    // Findings are collected over all the stages and reported together at the end, each under its
    // stage name.
    ScreenFit::checkRowTexts(&table, QStringLiteral("wide"), problems);
    table.setColumnWidth(0, 110);
    // Heights follow a column change only after events have run, hence the retrying checks from
    // here on.
    QTRY_VERIFY(table.rowHeight(0) > 3 * table.fontMetrics().height());
    // The address has no spaces, so this row can grow only if the text also breaks inside a word.
    QTRY_VERIFY(table.rowHeight(1) > oneLine);
    ScreenFit::checkRowTexts(&table, QStringLiteral("narrow"), problems);
    // Widening again must bring the row back to one line; heights may not only grow.
    table.setColumnWidth(0, 900);
    QTRY_COMPARE(table.rowHeight(1), oneLine);
    table.setColumnWidth(0, 300);
    // The width and the text change together here, before any event runs, and the row must settle
    // for both.
    table.item(0, 0)->setText(QStringLiteral("Codziennie"));
    QTRY_COMPARE(table.rowHeight(0), oneLine);
    ScreenFit::checkRowTexts(&table, QStringLiteral("shorter"), problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A wrapped table measures a cell again only when its text or its column's
// width changed, and only while it shows: one changed cell costs its own
// row, not every row of a long table, and showing the table again after no
// change measures nothing.
void SmallWidgetsTest::tableMeasuresOnlyWhatChanged()
{
    const int rows = 30;
    QTableWidget table(rows, 2);
    // install() sets the table up for wrapped rows; the logging delegate then takes the place of
    // the item delegate, so that every size request passes through it.
    WrappedRowsDelegate::install(&table, 40);
    MeasuringDelegate delegate(&table, 40);
    table.setItemDelegate(&delegate);
    for (int row = 0; row < rows; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("Cyklicznie: poniedziałek, środa, godzina: 06:%1").arg(row)));
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("Kinkiety: Włącz")));
    }
    table.setColumnWidth(0, 200);
    table.setColumnWidth(1, 300);
    table.resize(560, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTRY_VERIFY(table.rowHeight(0) > 40);
    // Runs the pending events, then hands back the cells measured since the last call and empties
    // the log, so each step sees only what it caused itself.
    const auto settled = [&delegate] {
        ScreenFit::settle();
        const QList<QPair<int, int>> cells = delegate.measured;
        delegate.measured.clear();
        return cells;
    };
    // Discards the measurements of the first showing.
    settled();

    const QString longer = QStringLiteral("Kinkiety: Włącz, Blat: Wyłącz, Roleta salon: W górę, Taśma LED: Włącz, "
                                          "Roleta kuchnia: W dół, Pauza: 5 s, Kinkiety: Wyłącz");
    const int before = table.rowHeight(7);
    table.item(7, 1)->setText(longer);
    // The row's height depends on both of its cells, yet only the changed one is measured: the
    // neighbour's size has to be remembered from before.
    QCOMPARE(settled(), (QList<QPair<int, int>>{{7, 1}}));
    QVERIFY(table.rowHeight(7) > before);

    table.setColumnWidth(0, 150);
    const QList<QPair<int, int>> narrowed = settled();
    // A new column width concerns every row, also those scrolled out of view: all 30 are measured,
    // and only in the column that changed.
    QCOMPARE(narrowed.size(), rows);
    for (const auto &cell : narrowed)
        QCOMPARE(cell.second, 0);

    table.hide();
    table.show();
    QVERIFY(settled().isEmpty());

    table.hide();
    // A change made while the table is hidden is noted but not measured. The next show() catches
    // up on that one cell alone.
    table.item(3, 0)->setText(QStringLiteral("Codziennie"));
    QVERIFY(settled().isEmpty());
    table.show();
    QCOMPARE(settled(), (QList<QPair<int, int>>{{3, 0}}));

    table.insertRow(5);
    table.setItem(5, 0, new QTableWidgetItem(longer));
    table.setItem(5, 1, new QTableWidgetItem(QStringLiteral("Blat: Włącz")));
    // The rows below the new one move from 5..29 to 6..30. Their remembered heights must move with
    // them, otherwise they would be measured again here.
    QCOMPARE(settled(), (QList<QPair<int, int>>{{5, 0}, {5, 1}}));
    // Removing a row needs no measuring and brings the table back to 30 rows, which is why the
    // next column change again expects exactly that many cells.
    table.removeRow(0);
    QVERIFY(settled().isEmpty());
    table.setColumnWidth(1, 250);
    QCOMPARE(settled().size(), rows);

    // Each row as high as measuring all its cells anew makes it.
    QList<int> heights;
    for (int row = 0; row < rows; ++row)
        heights << table.rowHeight(row);
    // Measures every cell from scratch. Any height remembered wrongly through the insertion, the
    // removal or the width changes would differ from the list taken just before.
    table.resizeRowsToContents();
    for (int row = 0; row < rows; ++row)
        QCOMPARE(heights.at(row), table.rowHeight(row));
}

void SmallWidgetsTest::tableOutlivesItsModel_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("three columns") << 3;
}

// A table view over a model of its owner's: a change that names no cell is
// no change, and the model may go before the table.
void SmallWidgetsTest::tableOutlivesItsModel()
{
    QFETCH(int, columns);
    // Kept on the heap without an owner, so that it can be deleted while the table still exists.
    auto *model = new QStandardItemModel(4, columns);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("Roleta salon %1").arg(row)));
    }
    {
        QTableView table;
        table.setModel(model);
        WrappedRowsDelegate::install(&table, 40);
        MeasuringDelegate delegate(&table, 40);
        table.setItemDelegate(&delegate);
        table.resize(400, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        ScreenFit::settle();
        delegate.measured.clear();
        QList<int> heights;
        for (int row = 0; row < model->rowCount(); ++row)
            heights << table.rowHeight(row);

        const QModelIndex cell = model->index(1, 0);
        // Covers a missing first corner, a missing last corner and both missing. A range without
        // two valid corners names no cells, so it must cause no measuring and leave the heights
        // alone.
        for (const auto &[topLeft, bottomRight] : {qMakePair(QModelIndex(), QModelIndex()), qMakePair(cell, QModelIndex()),
                                                   qMakePair(QModelIndex(), cell)})
            emit model->dataChanged(topLeft, bottomRight);
        ScreenFit::settle();
        QVERIFY(delegate.measured.isEmpty());
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(table.rowHeight(row), heights.at(row));

        // A real change must still get through after the empty ones, and it costs one cell whether
        // the model has one column or three.
        model->item(2, 0)->setText(QStringLiteral("Codziennie"));
        ScreenFit::settle();
        QCOMPARE(delegate.measured.size(), 1);
        // The table and the delegate are still alive here and are destroyed at the end of the
        // block, after the model they were showing.
        delete model;
    }
}

void SmallWidgetsTest::comboRowsFollowHeight()
{
    QWidget parent;
    auto *combo = new MyComboBox(&parent);
    combo->addItems({QStringLiteral("Parter"), QStringLiteral("Piętro")});
    // The box must use its own delegate for the list, because the row height is passed on through
    // it.
    QCOMPARE(combo->itemDelegate(), combo->rowDelegate());
    combo->setMinimumHeight(0);
    combo->setGeometry(0, 0, 200, 40);
    parent.show();
    QCOMPARE(combo->height(), 40);
    QCOMPARE(combo->rowDelegate()->rowHeight(), 40);
    QCOMPARE(combo->view()->sizeHintForRow(0), 40);
    // A resize while the box is visible must reach the rows of the list as well: 56 high gives
    // 56-pixel rows.
    combo->resize(200, 56);
    QCOMPARE(combo->view()->sizeHintForRow(1), 56);
}

void SmallWidgetsTest::comboElidesWhatDoesNotFit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("placeholder");
    QTest::newRow("narrow") << 140 << false << false;
    QTest::newRow("wide") << 600 << true << false;
    QTest::newRow("placeholder, narrow") << 140 << false << true;
    QTest::newRow("placeholder, wide") << 600 << true << true;
}

// The closed box draws a text too long for it shortened in the middle with
// an ellipsis, exactly as a box draws that shortened text, and a text that
// fits whole; a long entry does not make the box ask for more room. With no
// entry chosen it shows its placeholder text in the same way.
void SmallWidgetsTest::comboElidesWhatDoesNotFit()
{
    QFETCH(int, width);
    QFETCH(bool, whole);
    QFETCH(bool, placeholder);
    const QString address = QStringLiteral("jan.kowalski@example.com");
    QWidget parent;
    auto *combo = new ElidingComboBox(&parent);
    combo->setElideMode(Qt::ElideMiddle);
    combo->addItem(QStringLiteral("a@b.pl"));
    // Taken while only the short entry exists; the same value is expected once the long entry or
    // placeholder has been set.
    const int least = combo->minimumSizeHint().width();
    if (placeholder) {
        combo->setPlaceholderText(address);
        combo->setCurrentIndex(-1);
    } else {
        combo->addItem(address);
        combo->setCurrentIndex(1);
    }
    QCOMPARE(combo->minimumSizeHint().width(), least);
    combo->setGeometry(0, 0, width, 40);
    // An ordinary box of the same size serves as the reference for the drawing. It is given the
    // already shortened text, so it has nothing left to shorten.
    auto *plain = new QComboBox(&parent);
    plain->setGeometry(0, 50, width, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QString shown = combo->shownText();
    QVERIFY(combo->fontMetrics().horizontalAdvance(shown) <= combo->textRoom());
    if (whole) {
        QCOMPARE(shown, address);
    } else {
        // U+2026 is the ellipsis character. Since the cut is in the middle, both ends of the
        // address must survive.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith(QLatin1String("jan")) && shown.endsWith(QLatin1String("com")));
    }
    if (placeholder) {
        // The reference must be in the same state as the tested box, with an entry but none
        // chosen, so that both draw a placeholder.
        plain->addItem(QStringLiteral("a@b.pl"));
        plain->setPlaceholderText(shown);
        plain->setCurrentIndex(-1);
    } else {
        // The first entry added to an empty box becomes the current one, so no index needs
        // setting.
        plain->addItem(shown);
    }
    // Compares the two boxes pixel by pixel, which also catches a text that is right but drawn in
    // the wrong place or colour.
    QCOMPARE(combo->grab().toImage(), plain->grab().toImage());
}

void SmallWidgetsTest::comboTextTakesTheStylesRoom_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("icon");
    // What the style sheet asks: the text fills the edit field inside the
    // padding, beside an icon by the sheet's spacing.
    QTest::addColumn<int>("gap");
    const QString padded = QStringLiteral("QComboBox { padding: 2px 6px; border: 1px solid gray; }");
    const QString spaced = QStringLiteral("QComboBox { padding: 2px 6px; border: 1px solid gray; spacing: 12px; }");
    QTest::newRow("padding") << padded << false << 0;
    // With no spacing in the sheet the text is expected 6 pixels beside the icon; a spacing of
    // 12px in the sheet replaces that.
    QTest::newRow("padding, icon") << padded << true << 6;
    QTest::newRow("spacing, icon") << spaced << true << 12;
}

// A text as wide as the room the style leaves shows whole, one wider is
// shortened: the box asks its style where the text goes.
void SmallWidgetsTest::comboTextTakesTheStylesRoom()
{
    QFETCH(QString, sheet);
    QFETCH(bool, icon);
    QFETCH(int, gap);
    ElidingComboBox combo;
    combo.setStyleSheet(sheet);
    combo.resize(200, 40);
    combo.addItem(QString());
    if (icon) {
        QPixmap square(16, 16);
        square.fill(Qt::red);
        combo.setItemIcon(0, QIcon(square));
    }
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Describes a closed, framed, non-editable box by hand, so that the style's answer does not
    // come from the calculation under test.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const int field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
    // An icon costs its own width plus the gap: with an icon size of 16 and a spacing of 12 the
    // text has 28 pixels less.
    const int room = field - (icon ? combo.iconSize().width() + gap : 0);
    QString text;
    // Adds narrow letters until one more would no longer fit, so the text fills the room to within
    // the width of a single "i".
    while (combo.fontMetrics().horizontalAdvance(text + QLatin1Char('i')) <= room)
        text += QLatin1Char('i');
    combo.setItemText(0, text);
    QCOMPARE(combo.shownText(), text);
    // Two letters more are certain to overflow the room, so this text has to come back shortened
    // to fit.
    combo.setItemText(0, text + QStringLiteral("ii"));
    QVERIFY2(combo.fontMetrics().horizontalAdvance(combo.shownText()) <= room, qPrintable(combo.shownText()));
}

void SmallWidgetsTest::pinFrameReportsReleaseAnywhere()
{
    MyPinFrame frame;
    frame.resize(200, 40);
    frame.setFrameId(31);
    QSignalSpy clicked(&frame, &MyPinFrame::clicked);
    frame.show();
    QTest::mousePress(&frame, Qt::LeftButton, {}, QPoint(10, 10));
    // The release lies far outside the 200x40 frame. A press that began inside still counts as a
    // click, so a finger that slides off is not lost.
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(500, 300));
    QCOMPARE(clicked.count(), 1);
    // The signal carries the id set on the frame, which tells a shared receiver which frame was
    // touched.
    QCOMPARE(clicked.at(0).at(0).toInt(), 31);
}

void SmallWidgetsTest::lcdNumberReportsRelease()
{
    MyLcdNumber lcd;
    lcd.resize(100, 40);
    lcd.setLcdId(3);
    QSignalSpy clicked(&lcd, &MyLcdNumber::clicked);
    lcd.show();
    QTest::mouseClick(&lcd, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 3);
}

void SmallWidgetsTest::styleColours()
{
    Style style;
    // The colours are invalid until init() has run, so a Style must be initialised before it is
    // used.
    QVERIFY(!style.color1.isValid());
    style.init();
    QCOMPARE(style.color1, QColor(0xd2, 0xda, 0xe1));
    QCOMPARE(style.color2, QColor(158, 150, 131));
    QCOMPARE(style.color3, QColor(232, 198, 124));
    QCOMPARE(style.color4, QColor(244, 212, 174));
    QCOMPARE(style.color5, QColor(244, 212, 174));
    QCOMPARE(style.color6, QColor(232, 198, 124));
    // All six colours must be fully opaque.
    for (const QColor &c : {style.color1, style.color2, style.color3, style.color4, style.color5, style.color6})
        QCOMPARE(c.alpha(), 255);
}

// The same lines leave the edit untouched, unless something else changed
// its text since: then they go in whole again.
void SmallWidgetsTest::htmlLinesWrittenForAChange()
{
    QPlainTextEdit edit;
    auto *lines = new HtmlLines(&edit);
    // Counts changes to the document itself, so rewriting the very same text would be noticed too.
    QSignalSpy changes(edit.document(), &QTextDocument::contentsChanged);
    const QStringList shown{QStringLiteral("<b>Akcja:</b>"), QStringLiteral("a &amp; b")};
    lines->show(shown);
    // The lines are HTML: tags take effect and disappear from the plain text, and "a &amp; b"
    // reads as "a & b".
    QCOMPARE(edit.toPlainText(), QStringLiteral("Akcja:\na & b"));
    changes.clear();
    lines->show(shown);
    QCOMPARE(changes.count(), 0);
    // The edit is emptied behind the helper's back. Comparing only with the lines shown last would
    // skip the rewrite and leave the edit blank.
    edit.clear();
    lines->show(shown);
    QCOMPARE(edit.toPlainText(), QStringLiteral("Akcja:\na & b"));
    lines->clear();
    QVERIFY(edit.toPlainText().isEmpty());
    changes.clear();
    // Clearing what is already empty must not touch the document either.
    lines->clear();
    QCOMPARE(changes.count(), 0);
}

// A key that leaves the current cell in a marked row is told once the table
// has moved it; a press on the rows (a tap, or the start of a finger scroll)
// is not, and drops what a key before it had still to tell.
void SmallWidgetsTest::keyRowWatcherHearsKeysOnly()
{
    // The spy stores signal arguments as variants, so the index type has to be registered for it.
    qRegisterMetaType<QModelIndex>();
    QTableWidget table(4, 2);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column)
            table.setItem(row, column, new QTableWidgetItem(QStringLiteral("%1/%2").arg(row).arg(column)));
    }
    table.resize(300, 300);
    table.show();
    auto *watcher = new KeyRowWatcher(&table);
    QSignalSpy told(watcher, &KeyRowWatcher::rowMarked);
    table.setFocus();
    // Moving the current cell from code is not a key press: the first signal checked below must
    // name row 1, not row 0.
    table.setCurrentCell(0, 0);

    QTest::keyClick(&table, Qt::Key_Down);
    // The signal comes after the key has been handled, so the check waits for it.
    QTRY_COMPARE(told.count(), 1);
    QCOMPARE(told.first().first().value<QModelIndex>(), table.model()->index(1, 0));

    told.clear();
    const QPoint lastRow = table.visualRect(table.model()->index(3, 0)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, lastRow);
    QCOMPARE(table.currentRow(), 3);
    // The key moves from row 3 to row 2 and leaves a report pending; the press that follows at
    // once must cancel it.
    QTest::keyClick(&table, Qt::Key_Up);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, lastRow);
    // Gives a report that was wrongly kept the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(told.count(), 0);
}

void SmallWidgetsTest::listRefilledKeepsItsScroll_data()
{
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the same rows: where the user left it") << 40 << true;
    // With only 12 rows the old position lies beyond the new end, so the bar is expected at its
    // maximum.
    QTest::newRow("fewer rows: as far as they reach") << 12 << false;
}

// An answer that refills a list leaves it scrolled where the user left it,
// as far as its rows still reach.
void SmallWidgetsTest::listRefilledKeepsItsScroll()
{
    QFETCH(int, rowsAfter);
    QFETCH(bool, kept);
    QListWidget list;
    list.resize(200, 200);
    // Clearing takes away all rows and with them the range of the scroll bar, so a plain refill
    // would lose the position.
    const auto fill = [&list](int rows) {
        list.clear();
        for (int row = 0; row < rows; ++row)
            list.addItem(QStringLiteral("Wiersz %1").arg(row));
    };
    fill(40);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QScrollBar *bar = list.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    {
        // Remembers the position now and restores it when the block ends. The refill must
        // therefore lie inside the block and the bar be read after it.
        const ScrollKept keep(&list);
        fill(rowsAfter);
    }
    if (kept)
        QCOMPARE(bar->value(), scrolled);
    else
        QCOMPARE(bar->value(), bar->maximum());
}

void SmallWidgetsTest::rowsInViewStayUnderTheFinger_data()
{
    QTest::addColumn<bool>("table"); // a table scrolled per pixel, else a list per item
    QTest::addColumn<QList<int>>("removed"); // rows taken away, by id
    QTest::addColumn<QList<int>>("added"); // ids of rows put in at the top
    QTest::addColumn<int>("anchor"); // a row in view that must lie where it lay

    for (bool table : {false, true}) {
        const char *kind = table ? "table" : "list";
        // Taking away id 2 moves id 16 from row 15 to row 14, so the view has to scroll back by
        // one row to keep it in place.
        QTest::addRow("%s: a row above removed", kind) << table << QList<int>{2} << QList<int>{} << 16;
        // Two new rows push id 16 from row 15 to row 17, and the view has to follow by two.
        QTest::addRow("%s: rows added above", kind) << table << QList<int>{} << QList<int>{100, 101} << 16;
        // Id 16 is the top row and disappears. Id 17 must stay second from the top, which brings
        // the row before the removed one into view above it.
        QTest::addRow("%s: the first row in view removed: the next stays", kind)
            << table << QList<int>{16} << QList<int>{} << 17;
        QTest::addRow("%s: a row below removed", kind) << table << QList<int>{30} << QList<int>{} << 16;
    }
}

// What another panel adds or removes above the rows in view moves none of
// them: the next tap lands on the row the user saw there.
void SmallWidgetsTest::rowsInViewStayUnderTheFinger()
{
    QFETCH(bool, table);
    QFETCH(QList<int>, removed);
    QFETCH(QList<int>, added);
    QFETCH(int, anchor);

    QStandardItemModel model;
    for (int id = 1; id <= 40; ++id) {
        auto *item = new QStandardItem(QStringLiteral("Zadanie %1").arg(id));
        // The id identifies a row after its index has shifted. Ids start at 1 and rows at 0, so id
        // 16 is row 15 at first.
        item->setData(id, Qt::UserRole);
        model.appendRow(item);
    }
    QTableView tableView;
    QListView listView;
    QAbstractItemView *view = table ? static_cast<QAbstractItemView *>(&tableView) : &listView;
    view->setModel(&model);
    view->setVerticalScrollMode(table ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem);
    view->resize(240, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->scrollTo(model.index(15, 0), QAbstractItemView::PositionAtTop);
    const int anchorTop = view->visualRect(model.index(anchor - 1, 0)).top();
    QVERIFY(anchorTop >= 0 && anchorTop < view->viewport()->height());
    // Proves before the change that the probe point, just below the row's top edge, hits the
    // anchor. Otherwise the same check at the end would mean little.
    QCOMPARE(view->indexAt(QPoint(5, anchorTop + 2)).data(Qt::UserRole).toInt(), anchor);
    {
        // The second argument names the role holding the ids, by which rows are recognised again
        // when the block ends.
        const ScrollKept keep(view, Qt::UserRole);
        for (int id : removed) {
            // Looked up by id each time, because every removal shifts the rows below it.
            const QModelIndexList found = model.match(model.index(0, 0), Qt::UserRole, id, 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            model.removeRow(found.first().row());
        }
        for (int id : added) {
            auto *item = new QStandardItem(QStringLiteral("Nowe %1").arg(id));
            item->setData(id, Qt::UserRole);
            // Each new row goes in at the very top, so 101 ends up above 100.
            model.insertRow(0, item);
        }
    }
    // The same point on the screen must still hit the same id, whichever row number it has now.
    QCOMPARE(view->indexAt(QPoint(5, anchorTop + 2)).data(Qt::UserRole).toInt(), anchor);
}

TARVO_TEST(SmallWidgetsTest)
#include "small-widgets-test.moc"
