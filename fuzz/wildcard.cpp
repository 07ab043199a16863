// MatchesWildcard against a plain recursive matcher. Input: pattern, a zero byte, name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/WildcardMatch.h"

namespace {

// '*' any run, '?' one character, anything else itself; memoised so many stars stay cheap.
class ReferenceMatcher {
public:
    ReferenceMatcher(std::string_view pattern, std::string_view name)
        : m_pattern(pattern), m_name(name), m_memo((pattern.size() + 1) * (name.size() + 1), -1) {}

    bool Matches(std::size_t p = 0, std::size_t n = 0) {
        signed char& memo = m_memo[p * (m_name.size() + 1) + n];
        if (memo < 0) memo = Compute(p, n) ? 1 : 0;
        return memo == 1;
    }

private:
    bool Compute(std::size_t p, std::size_t n) {
        if (p == m_pattern.size()) return n == m_name.size();
        if (m_pattern[p] == '*')
            return Matches(p + 1, n) || (n < m_name.size() && Matches(p, n + 1));
        if (n == m_name.size()) return false;
        return (m_pattern[p] == '?' || m_pattern[p] == m_name[n]) && Matches(p + 1, n + 1);
    }

    std::string_view m_pattern;
    std::string_view m_name;
    std::vector<signed char> m_memo;
};

using kelvex::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    // Names and patterns are at most 259 characters.
    if (pattern.size() > 259 || name.size() > 259) return -1;
    Check(kelvex::MatchesWildcard(pattern, name) == ReferenceMatcher(pattern, name).Matches());
    return 0;
}
