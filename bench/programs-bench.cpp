// Costs of the heating pages' busier paths: a heating schedule update (a
// changed record rebuilds the schedule tab's record list and calendar marks)
// with N records in the schedule, and a resize of the program editor (label
// fitting, axes and every segment laid out again) with K segments.
//
// Usage: tarvo-bench-programs [records] [updates] [segments] [resizes]
#include "bench-support.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "programs/stove-program-edit.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QMainWindow>

#include <cstdio>
#include <vector>

namespace {

// These bound the ids that record() refers to, and main() creates exactly rooms 1 to 20 and
// programs 1 to 10, so every reference in a record resolves.
const int rooms = 20;
const int programs = 10;

// The returned element belongs to the caller's document. Parsing into the same document again
// replaces its content, so an element has to be used before the next call.
QDomElement parse(const QString &xml, QDomDocument *doc)
{
    doc->setContent(xml);
    return doc->documentElement();
}

// Everything but sth_active follows from sth_id, so a second record with the same id can differ
// only in that flag. Id 13 gives program 4, serial 1, date 2027-02-14 and rooms 14 and 1. The two
// rooms always differ, because they lie 7 apart in a cycle of 20.
QString record(int sth_id, int active)
{
    // Month and day are padded to two digits, and the day stays within 1 to 28, so the date exists
    // in every month.
    return QStringLiteral("<record sth_id=\"%1\" sth_active=\"%2\" sth_program=\"%3\" sth_serial=\"%4\" "
                          "sth_date=\"2027-%5-%6\" sth_time=\"06:30\"><rooms><r room_id=\"%7\"/><r room_id=\"%8\"/>"
                          "</rooms></record>")
        .arg(sth_id)
        .arg(active)
        .arg(sth_id % programs + 1)
        .arg(sth_id % 2)
        .arg(sth_id % 12 + 1, 2, 10, QLatin1Char('0'))
        .arg(sth_id % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(sth_id % rooms + 1)
        .arg((sth_id + 7) % rooms + 1);
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    // Read after QApplication is constructed, since it removes the options it recognises from argc
    // and argv.
    const int records = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 500;
    const int updates = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 200;
    const int segments = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 48;
    const int resizes = argc > 4 ? QString::fromLatin1(argv[4]).toInt() : 50;

    QMainWindow window;
    Ui::MainWindow ui;
    ui.setupUi(&window);
    TempProgMgr programMgr;
    RoomMgr roomMgr(nullptr, nullptr, &programMgr);
    QDomDocument doc;
    QString xml;
    for (int sp_id = 1; sp_id <= programs; ++sp_id) {
        xml += QStringLiteral("<program sp_id=\"%1\" sp_name=\"Program %1\"><programData>").arg(sp_id);
        for (int i = 0; i < segments; ++i) {
            // Cuts the day into equal slices that meet without gaps: with 48 segments each lasts
            // 1800 s, and segment 1 runs from 00:30:00 to 01:00:00.
            const QTime from = QTime(0, 0).addSecs(i * 86400 / segments);
            // QTime wraps at midnight, so adding the full 86400 s would end the last segment at
            // 00:00:00, before its own start.
            const QTime to = i + 1 == segments ? QTime(23, 59, 59) : QTime(0, 0).addSecs((i + 1) * 86400 / segments);
            // The remainder varies askedTemp between 150 and 269; segment 4 gets 150 + 148 % 120 =
            // 178.
            xml += QStringLiteral("<spSeq num=\"%1\" from=\"%2\" to=\"%3\" askedTemp=\"%4\"/>")
                       .arg(i)
                       .arg(from.toString(QStringLiteral("HH:mm:ss")), to.toString(QStringLiteral("HH:mm:ss")))
                       .arg(150 + (i * 37) % 120);
        }
        xml += QStringLiteral("</programData></program>");
    }
    // Programs and rooms are loaded before the schedule, whose records refer to both by id.
    programMgr.settingsProgramsConfig(parse(QStringLiteral("<p>%1</p>").arg(xml), &doc));
    QString roomXml;
    for (int room_id = 1; room_id <= rooms; ++room_id)
        roomXml += QStringLiteral("<room room_id=\"%1\" name=\"Pokój %1\"/>").arg(room_id);
    roomMgr.createRoomsMap(parse(QStringLiteral("<roomsConfig>%1</roomsConfig>").arg(roomXml), &doc));

    StoveHarmonogramMgr schedule(nullptr, &roomMgr, &programMgr);
    // The tab exists before the records arrive, so whatever it does in response to the load falls
    // inside loadMs.
    StoveHarmonogram tab(nullptr, &ui, &roomMgr, &programMgr, &schedule);
    QString recordXml;
    for (int sth_id = 1; sth_id <= records; ++sth_id)
        recordXml += record(sth_id, 1);
    QElapsedTimer timer;
    timer.start();
    // The argument is parsed after the timer has started, so the load time includes building the
    // DOM; the record updates below are parsed before their timer restarts.
    schedule.settingsStoveHarmonogramConfig(parse(QStringLiteral("<c>%1</c>").arg(recordXml), &doc));
    const double loadMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> updateMs;
    for (int i = 0; i < updates; ++i) {
        QDomDocument update;
        // The remainder keeps the id among the loaded records: with 500 of them, update 500
        // returns to record 1.
        const QDomElement e = parse(record(i % records + 1, i % 2), &update);
        timer.restart();
        schedule.recordChanged(e);
        updateMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    StoveProgramEdit editor(&ui, &programMgr);
    // The graph gets its size and program 1 is loaded before any timing, so the loop measures
    // resizing alone.
    editor.setGraph(1105, 600);
    editor.loadProgram(1, 1);
    std::vector<double> resizeMs;
    for (int i = 0; i < resizes; ++i) {
        timer.restart();
        // Width alternates between 800 and 1200 while height steps through 400, 500 and 600, so no
        // call repeats the size before it and none could be skipped as unchanged.
        editor.resizeGraph(800 + (i % 2) * 400, 400 + (i % 3) * 100);
        resizeMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("schedule: %d records loaded in %.2f ms; one record update (list and calendar rebuilt): "
                "median %.3f ms over %d\n",
                records, loadMs, BenchSupport::median(updateMs), updates);
    // Prints the editor's own item count rather than the requested number, showing what was really
    // laid out.
    std::printf("program editor: resize with %d segments: median %.3f ms over %d\n", editor.itemCount(),
                BenchSupport::median(resizeMs), resizes);
    return 0;
}
