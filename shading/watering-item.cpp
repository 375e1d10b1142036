/*
 * Keeps a valve's four pictures under statuses 0 to 3 and, on a press or release, moves the stored
 * status by two before the matching picture is shown.
 */
#include "shading/watering-item.h"

#include "core/helper.h"
#include "core/icon-types.h"

#include <QDebug>

WateringItem::WateringItem(int icon_id, int eid, int scale_x, int scale_y)
    : ShadingIconItem(nullptr, icon_id, "WateringItem::setStatus unknown status:")
{
    for (int s = 0; s < 4; ++s)
        addPicture(s, Helper::iconKey(IconValve, eid, s, scale_x, scale_y));
    setTappable(true);
}

// The checks keep status within 0 to 3: a press turns 1 into 3, and a second press leaves it at 3.
void WateringItem::setPressStatus(bool press)
{
    if (press && (status == 0 || status == 1))
        status += 2;
    else if (!press && (status == 2 || status == 3))
        status -= 2;
}

void WateringItem::pressChanged(bool down)
{
    setPressStatus(down);
    setCurrentPixmap();
    if (down)
        qDebug() << "WateringItem::mousePressEvent icon_id:" << icon_id << " status:" << status;
}

void WateringItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << "WateringItem::mouseReleaseEvent icon_id:" << icon_id;
    ShadingIconItem::mouseReleaseEvent(event);
}
