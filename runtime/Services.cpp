/*
 * Keeps the program's one Services table, created empty at first use.
 */
#include "runtime/Services.h"

namespace rt {

Services& services() {
    static Services installed;
    return installed;
}

} // namespace rt
