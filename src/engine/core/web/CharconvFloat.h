#pragma once
// emscripten's libc++ (14) has the integer std::to_chars / std::from_chars only. The
// browser build force-includes this header (cmake/Web.cmake) so the game's float and
// double conversions build unchanged: shortest round-trip text out, strtod-exact in,
// with the same refusals as the standard ones (no leading blanks or '+').
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {
namespace fd_charconv {
template <class T>
inline to_chars_result ShortestOut(char* first, char* last, T value, int maxDigits) {
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(strtod(buf, nullptr)) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc{}};
}

template <class T>
inline from_chars_result NumberIn(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    string copy(first, last);
    char* end = nullptr;
    errno = 0;
    double d = strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<T>(d);
    return {stop, errc{}};
}
}  // namespace fd_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return fd_charconv::ShortestOut(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return fd_charconv::ShortestOut(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return fd_charconv::NumberIn(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return fd_charconv::NumberIn(first, last, value);
}
}  // namespace std
#endif
