#include "Catalogues.h"

namespace rpc {

namespace {
// plural=(n != 1): German, Spanish, Italian, English.
std::size_t OneOther(std::uint64_t n) {
    return n != 1 ? 1 : 0;
}
// plural=(n > 1): French and Brazilian Portuguese say 0 in the singular.
std::size_t ZeroOneOther(std::uint64_t n) {
    return n > 1 ? 1 : 0;
}
// plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<12 || n%100>14) ? 1 : 2): Polish.
std::size_t Polish(std::uint64_t n) {
    if (n == 1) return 0;
    const std::uint64_t last = n % 10;
    const std::uint64_t lastTwo = n % 100;
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? 1 : 2;
}
} // namespace

dk::PluralRule PluralRuleOf(std::string_view code) {
    if (code == "fr" || code == "pt_BR") return ZeroOneOther;
    if (code == "pl") return Polish;
    return OneOther;
}

} // namespace rpc
