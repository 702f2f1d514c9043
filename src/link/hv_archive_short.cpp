/*
 * Turns the numeric verification status into fixed English text; a code outside 1 to 7, such as
 * the initial 0, gives "Wrong status".
 */
#include "hv_archive_short.h"

std::string hv_archive_short::verification_status_str() const
{
    switch (verification_status_) {
    case 1:
        return "Not Verified";
    case 2:
        return "Verification failed";
    case 3:
        return "Verified";
    case 4:
        return "Unreliable";
    case 5:
        return "Mistrusted";
    case 6:
        return "Trusted";
    case 7:
        return "Broken chain";
    default:
        return "Wrong status";
    }
}
