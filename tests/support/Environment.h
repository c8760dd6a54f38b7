#pragma once

// An environment variable set for a test's while, for tests whose code reads the environment.

#include <cstdlib>
#include <optional>
#include <string>

namespace zarv::test {

/// Sets an environment variable while it lives, then puts back what was there.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace zarv::test
