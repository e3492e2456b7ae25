/*
 * Defines the program's one maker record, initialised at compile time.
 */
#include "app/CompanyInfo.h"

namespace Zorvel {

constinit const CompanyInfo companyInfo;

} // namespace Zorvel
