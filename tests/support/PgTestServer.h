#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#ifndef ZARV_PG_TEST_SERVER
#error "ZARV_PG_TEST_SERVER names tests/support/pg-test-server"
#endif

namespace zarv::test {

/// A private PostgreSQL server in a temporary folder, listening only on a Unix socket there,
/// started by tests/support/pg-test-server and removed with this object.
class PgTestServer final {
public:
    /// Starts one; none when it cannot be started, with the script's reason on standard error.
    static std::unique_ptr<PgTestServer> start() {
        const std::string command = std::string(ZARV_PG_TEST_SERVER) + " start";
        std::FILE* out = ::popen(command.c_str(), "r");
        if (out == nullptr)
            return nullptr;
        std::string folder;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr)
            folder += buffer;
        if (::pclose(out) != 0 || folder.empty())
            return nullptr;
        while (!folder.empty() && folder.back() == '\n')
            folder.pop_back();
        return std::unique_ptr<PgTestServer>(new PgTestServer(folder));
    }

    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;
    ~PgTestServer() { run("remove " + folder_.string()); }

    /// The libpq address of its database `zarv` as `user`: "postgres" is trusted, the role
    /// "zarv_password" must give the password `kPassword`.
    std::string address(const std::string& user = "postgres",
                        const std::string& database = "zarv") const {
        return "postgresql:///" + database + "?host=" + folder_.string() + "&user=" + user;
    }
    static constexpr const char* kPassword = "right horse battery staple";

    /// Stops the server: "fast" lets it finish its work, "immediate" is a crash.
    bool stop(const std::string& mode = "fast") {
        return run("stop " + folder_.string() + " " + mode);
    }
    /// Starts the stopped server again; after a crash it recovers first.
    bool restart() { return run("restart " + folder_.string()); }

    const std::filesystem::path& folder() const { return folder_; }

private:
    explicit PgTestServer(std::filesystem::path folder) : folder_(std::move(folder)) {}
    static bool run(const std::string& arguments) {
        return std::system((std::string(ZARV_PG_TEST_SERVER) + " " + arguments).c_str()) == 0;
    }

    std::filesystem::path folder_;
};

/// Tests that share one server per suite. A server that cannot be started fails each test.
class PgServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = PgTestServer::start(); }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
    }

    static PgTestServer& server() { return *server_; }

private:
    static inline std::unique_ptr<PgTestServer> server_;
};

} // namespace zarv::test
