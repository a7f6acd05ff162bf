/*
 * Keeps one process-wide Services object, built on first use; installServices swaps in a
 * replacement and returns the previous one.
 */
#include "services/Services.h"

namespace platform {

Services &services() {
    static Services installed;
    return installed;
}

Services installServices(Services replacement) {
    Services previous = std::move(services());
    services() = std::move(replacement);
    return previous;
}

} // namespace platform
