/*
 * Holds the installed Services that os() returns; setServices replaces it.
 */
#include "toolkit/Services.h"

namespace {

std::unique_ptr<Services> installed;

} // namespace

Services &os()
{
    return *installed;
}

void setServices(std::unique_ptr<Services> services)
{
    installed = std::move(services);
}
