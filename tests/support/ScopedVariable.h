#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kelvex::testing {

// Sets an environment variable for as long as it lives (nullptr unsets it), then puts back
// what was there before.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedVariable() { Set(m_old ? m_old->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const char* value) const {
#ifdef _WIN32
        // An empty value removes the variable on Windows.
        ::_putenv_s(m_name.c_str(), value != nullptr ? value : "");
#else
        if (value != nullptr) {
            ::setenv(m_name.c_str(), value, 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
#endif
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace kelvex::testing
