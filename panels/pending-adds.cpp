/*
 * Queues each add with its own deadline and hands back the input mark of the oldest live one whose
 * texts match a confirmation.
 */
#include "panels/pending-adds.h"

#include <algorithm>

void PendingAdds::sent(const QString &name, const QString &description, const QWidget *page)
{
    adds.append({name, description, QDeadlineTimer(waitMs), UserInputMark(page)});
}

std::optional<UserInputMark> PendingAdds::answered(const QString &name, const QString &description)
{
    adds.erase(std::remove_if(adds.begin(), adds.end(), [](const Add &add) { return add.deadline.hasExpired(); }),
               adds.end());
    // Equal adds are answered in the order they were sent, one entry for each confirmation.
    const auto add = std::find_if(adds.begin(), adds.end(), [&](const Add &waiting) {
        return waiting.name == name && waiting.description == description;
    });
    if (add == adds.end())
        return std::nullopt;
    const UserInputMark mark = add->mark;
    adds.erase(add);
    return mark;
}

void PendingAdds::clear()
{
    adds.clear();
}
