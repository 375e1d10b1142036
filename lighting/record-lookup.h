#pragma once

#include <QDebug>

// The record a manager keeps under id, or nullptr after the warning what
// ("Class::method there is no lc_id:") followed by the id: an unknown id from
// the controller or a stale icon must not stop the caller.
template<typename Map>
const typename Map::mapped_type *findRecord(const Map &map, int id, const char *what)
{
    const auto it = map.constFind(id);
    if (it == map.constEnd()) {
        qWarning() << what << id;
        return nullptr;
    }
    return &it.value();
}

template<typename Map>
typename Map::mapped_type *findRecord(Map &map, int id, const char *what)
{
    const auto it = map.find(id);
    if (it == map.end()) {
        qWarning() << what << id;
        return nullptr;
    }
    return &it.value();
}
