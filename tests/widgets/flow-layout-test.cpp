#include "common/test-registry.h"
#include "widgets/flow-layout.h"

#include <QLabel>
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
};

TARVO_TEST(FlowLayoutTest)
#include "flow-layout-test.moc"
