#include "panels/pending-adds.h"

#include <algorithm>

void PendingAdds::sent(const QString &name, const QString &description)
{
    adds.append({name, description, QDeadlineTimer(waitMs)});
}

bool PendingAdds::answered(const QString &name, const QString &description)
{
    adds.erase(std::remove_if(adds.begin(), adds.end(), [](const Add &add) { return add.deadline.hasExpired(); }),
               adds.end());
    const auto add = std::find_if(adds.begin(), adds.end(), [&](const Add &waiting) {
        return waiting.name == name && waiting.description == description;
    });
    if (add == adds.end())
        return false;
    adds.erase(add);
    return true;
}

void PendingAdds::clear()
{
    adds.clear();
}
