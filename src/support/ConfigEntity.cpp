/*
 * Prints an entity through its virtual get(), so each kind decides its own line.
 */
#include "ConfigEntity.h"

hv_config::ConfigEntity::~ConfigEntity() = default;

std::ostream& hv_config::operator<<(std::ostream& out, const ConfigEntity& entity)
{
    return out << entity.get() << '\n';
}
