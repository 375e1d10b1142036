#include "common/test-registry.h"
#include "widgets/flow-layout.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPushButton>
#include <QtTest>

class FlowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Where a line has room for a caption but not for its field, the caption
    // starts the next line with the field; a label without that buddy wraps
    // on its own.
    void captionWrapsWithItsField_data()
    {
        QTest::addColumn<bool>("buddy");
        QTest::addColumn<bool>("sameLine");
        QTest::newRow("caption of the field") << true << true;
        QTest::newRow("plain label") << false << false;
    }

    void captionWrapsWithItsField()
    {
        QFETCH(bool, buddy);
        QFETCH(bool, sameLine);
        QWidget host;
        auto *flow = new FlowLayout(&host);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        auto *first = new QPushButton(QStringLiteral("Szukaj"));
        first->setFixedWidth(200);
        auto *caption = new QLabel(QStringLiteral("Od:"));
        caption->setFixedWidth(40);
        auto *field = new QPushButton(QStringLiteral("15.11.2026"));
        field->setFixedWidth(200);
        if (buddy)
            caption->setBuddy(field);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(caption), static_cast<QWidget *>(field)})
            flow->addWidget(w);
        flow->setGeometry(QRect(0, 0, 300, flow->heightForWidth(300)));
        QCOMPARE(field->y() > first->y(), true);
        QCOMPARE(caption->y() == field->y(), sameLine);
        QCOMPARE(caption->y() == first->y(), !sameLine);
    }

    // A row that wraps above a list that gives up its preferred height, in a
    // holder on a flow's line: the holder gets the row's lines and the
    // list's minimum, so the list keeps its height below the row's buttons.
    void holderKeepsWrappedRowAndList()
    {
        QWidget host;
        auto *outer = new FlowLayout(&host);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *rowHolder = new QWidget;
        auto *row = new FlowLayout(rowHolder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QList<QPushButton *> buttons;
        for (const char *legend : {"Krótkie naciśnięcie", "Długie naciśnięcie"}) {
            buttons << new QPushButton(QString::fromUtf8(legend));
            buttons.last()->setFixedSize(200, 40);
            row->addWidget(buttons.last());
        }
        auto *list = new QListWidget;
        list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        list->setMinimumHeight(120);
        column->addWidget(rowHolder);
        column->addWidget(list);
        outer->addWidget(holder);
        host.resize(300, outer->heightForWidth(300));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (QPushButton *button : qAsConst(buttons))
            QVERIFY2(rowHolder->rect().contains(button->geometry()),
                     qPrintable(QStringLiteral("a button at y %1 in a row %2 high").arg(button->y()).arg(rowHolder->height())));
        QCOMPARE(buttons.at(1)->y(), 46);
        QVERIFY2(list->height() >= 120, qPrintable(QString::number(list->height())));
        QVERIFY(list->y() > rowHolder->geometry().bottom());
    }

    // A wrapped row, with a layout of its own inside, keeps its place in the
    // window's tab order: its widgets never leave the window on the way into
    // their holders.
    void wrappedRowKeepsTabOrder()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *row = new QHBoxLayout;
        auto *inner = new QHBoxLayout;
        QList<QPushButton *> buttons;
        for (const char *name : {"before", "inRow", "inInner", "after"}) {
            buttons << new QPushButton(&window);
            buttons.last()->setObjectName(QString::fromLatin1(name));
        }
        column->addWidget(buttons.at(0));
        column->addLayout(row);
        row->addWidget(buttons.at(1));
        row->addLayout(inner);
        inner->addWidget(buttons.at(2));
        column->addWidget(buttons.at(3));
        QVERIFY(FlowLayout::wrap(row));
        QStringList order;
        QWidget *widget = &window;
        do {
            widget = widget->nextInFocusChain();
            if (qobject_cast<QPushButton *>(widget))
                order << widget->objectName();
        } while (widget != &window);
        QCOMPARE(order, QStringList({"before", "inRow", "inInner", "after"}));
    }
};

TARVO_TEST(FlowLayoutTest)
#include "flow-layout-test.moc"
