// Cost of drawing a meter's history chart: a history reply of D days for
// one meter goes into CounterMgr and CounterDraw rebuilds the scales and bars
// in a chart area of the popup's size (1280 x 800 view: 1024 x 400 less the
// name and button rows), then the scene is painted once into an image, as
// the popup shows it. Reported as the median over the rounds, per range.
//
// Usage: tarvo-bench-counter [rounds]
#include "bench-support.h"
#include "core/singleton.h"
#include "sensors/counter-draw.h"
#include "sensors/counter-mgr.h"

#include <QApplication>
#include <QDate>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

QDomElement parse(const QString &xml, QDomDocument *doc)
{
    doc->setContent(xml);
    return doc->documentElement();
}

QString historyReply(const QDate &from, const QDate &to)
{
    QString xml = QStringLiteral("<counterData ct_id=\"1\" from=\"%1\" to=\"%2\" range_type=\"3\">")
                      .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    int k = 0;
    for (QDate d = from; d <= to; d = d.addDays(1), ++k)
        xml += QStringLiteral("<r ct_date=\"%1\" ct_counter=\"%2\"/>").arg(d.toString(Qt::ISODate)).arg(9 + k * 7 % 11);
    return xml + QStringLiteral("</counterData>");
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50;

    CounterMgr mgr(nullptr);
    QDomDocument configDoc;
    mgr.xmlCounterConfig(parse(QStringLiteral("<countersConfig><counters><c ct_id=\"1\" ct_counter=\"100\" "
                                              "ct_name=\"Licznik\" ct_type=\"3\" ct_type_value=\"10\"/></counters>"
                                              "</countersConfig>"),
                               &configDoc));
    QGraphicsScene scene;
    auto *area = new QGraphicsRectItem(0, 0, 1004, 300);
    scene.addItem(area);
    CounterDraw draw(area, &mgr);
    draw.init();
    QImage image(1024, 320, QImage::Format_ARGB32_Premultiplied);

    std::printf("%-10s %8s %12s %12s\n", "range", "days", "draw [ms]", "paint [ms]");
    const QDate from(2024, 1, 1);
    for (int days : {7, 31, 92, 366, 731}) {
        QDomDocument replyDoc;
        const QDomElement reply = parse(historyReply(from, from.addDays(days - 1)), &replyDoc);
        std::vector<double> drawTimes;
        std::vector<double> paintTimes;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            mgr.updateCounterData(reply);
            draw.draw(1);
            drawTimes.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            image.fill(Qt::white);
            QPainter p(&image);
            scene.render(&p);
            p.end();
            paintTimes.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("%-10s %8d %12.3f %12.3f\n", "custom", days, BenchSupport::median(drawTimes),
                    BenchSupport::median(paintTimes));
    }
    std::printf("debug lines: %lld\n", static_cast<long long>(BenchSupport::debugLines));
    return 0;
}
