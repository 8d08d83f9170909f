/*
 * Builds a turret's picture path, passing "%s" through as text so the placeholder survives.
 */
#include "db/DBTurret.h"

#include <cstdio>

std::string DBTurret::getFilePath() const
{
    char path[64];
    std::snprintf(path, sizeof path, "turrets/turret_%i/%s", m_id, "%s");
    return path;
}
