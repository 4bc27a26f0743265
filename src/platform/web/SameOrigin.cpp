#include "platform/web/SameOrigin.h"

bool IsSameOriginAddress(const std::string& address, const std::string& origin) {
    if (address.empty()) return false;
    if (address.rfind("//", 0) == 0) return false;  // another host, this scheme
    size_t colon = address.find(':');
    size_t end = address.find_first_of("/?#");
    if (colon == std::string::npos || (end != std::string::npos && end < colon)) return true;
    // An absolute address: this origin exactly, then a path (not "https://site.evil").
    return !origin.empty() && address.size() > origin.size() &&
           address.compare(0, origin.size(), origin) == 0 &&
           (address[origin.size()] == '/' || address[origin.size()] == '?');
}
