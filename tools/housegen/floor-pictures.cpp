#include "floor-painter.h"
#include "house-pictures.h"
#include "house-plan.h"
#include "picture-files.h"

#include <QPainter>
#include <QTextStream>

namespace HousePictures {

void floors(PictureFiles &out, QTextStream &layout)
{
    layout << "| f_id | room_id | name | x | y | width | height |\n|---|---|---|---|---|---|---|\n";
    for (const HousePlan::FloorPlan &plan : HousePlan::sampleHouse()) {
        const FloorPainter painter(plan);
        // The client paints the view around a floor with the colour of its
        // pixel (1, 1): the page colour of the application.
        out.paint(QStringLiteral("1-%1.jpg").arg(plan.fId), plan.size,
                  [&](QPainter &p) { painter.paint(p); }, QColor(28, 32, 36));
        // The demo projects in English get the floor with English names.
        const FloorPainter english(HousePlan::inEnglish(plan));
        out.paint(QStringLiteral("en/1-%1.jpg").arg(plan.fId), plan.size,
                  [&](QPainter &p) { english.paint(p); }, QColor(28, 32, 36));
        for (const HousePlan::Room &room : plan.rooms) {
            if (room.roomId == 0)
                continue;
            const QRect r = painter.roomRect(room).toRect();
            layout << "| " << plan.fId << " | " << room.roomId << " | " << room.name << " | " << r.x() << " | "
                   << r.y() << " | " << r.width() << " | " << r.height() << " |\n";
        }
    }
}

} // namespace HousePictures
