/*
 * Connects to a PostgreSQL server through libpq, which is loaded at first use, and runs statements
 * under a time limit. open() checks the address, connects and sets the session's limits. run()
 * sends one statement with parameters and script() plain SQL; both leave the waiting and the
 * collecting of results to answer(). failed() sorts an error by its SQLSTATE, and once lost_ is
 * set no further statement is sent on that connection. PgTransaction puts BEGIN and COMMIT around
 * such calls and rolls back on destruction if commit() was not called. pq() may be used only after
 * libpq() has succeeded.
 */
#include "persist/PgConnection.h"

#include "model/Said.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>
#include <poll.h>
#include <utility>

namespace zarv {
namespace {

// libpq and the libraries it loads (TLS, Kerberos, LDAP: some twenty of them) take about 10 ms
// to map and relocate, which a register in a file never needs: they are loaded when a server is
// first named, not with the program.
// clang-format off
#define ZARV_LIBPQ_FUNCTIONS(X)  \
    X(PQbackendPID)              \
    X(PQcancel)                  \
    X(PQclear)                   \
    X(PQconnectdbParams)         \
    X(PQconnectionNeedsPassword) \
    X(PQconnectionUsedPassword)  \
    X(PQconninfoFree)            \
    X(PQconninfoParse)           \
    X(PQconsumeInput)            \
    X(PQdb)                      \
    X(PQerrorMessage)            \
    X(PQfinish)                  \
    X(PQflush)                   \
    X(PQfnumber)                 \
    X(PQfreeCancel)              \
    X(PQfreemem)                 \
    X(PQftype)                   \
    X(PQgetCancel)               \
    X(PQgetResult)               \
    X(PQgetisnull)               \
    X(PQgetlength)               \
    X(PQgetvalue)                \
    X(PQhost)                    \
    X(PQisBusy)                  \
    X(PQnfields)                 \
    X(PQntuples)                 \
    X(PQresultErrorField)        \
    X(PQresultStatus)            \
    X(PQsendQuery)               \
    X(PQsendQueryParams)         \
    X(PQsetNoticeProcessor)      \
    X(PQsocket)                  \
    X(PQstatus)                  \
    X(PQunescapeBytea)           \
    X(PQuser)
// clang-format on

/// The libpq functions called here.
struct Libpq {
// The header gives only the types; the addresses come from dlsym. X(PQclear), for example, becomes
// a member PQclear of type decltype(&::PQclear), null until it is found. A function to be called
// through pq() must be in the list above, which makes both its member and its lookup.
#define ZARV_LIBPQ_POINTER(name) decltype(&::name) name = nullptr;
    ZARV_LIBPQ_FUNCTIONS(ZARV_LIBPQ_POINTER)
#undef ZARV_LIBPQ_POINTER
};

// The library's name as the package libpq5 installs it.
constexpr const char* kLibpq = "libpq.so.5";

Failure notLoaded(const std::string& why) {
    return Failure(
        said("PostgreSQL's client library cannot be loaded (%1). Install the package libpq5.",
             {why}),
        FailureKind::Unavailable);
}

// RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not at some later
// call. RTLD_LOCAL keeps the library's symbols from serving other libraries loaded later.
Result<Libpq> loadLibpq() {
    // Never closed: connections and their results live until the program ends.
    void* handle = ::dlopen(kLibpq, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror() may return null, and a std::string must not be built from null, so the
        // library's name stands in.
        const char* why = ::dlerror();
        return Failed{notLoaded(why != nullptr ? why : kLibpq)};
    }
    Libpq pq;
    std::string missing;
// Only the first missing name is kept for the message. One missing function refuses the whole
// library, so that no null pointer is left to be called later.
#define ZARV_LIBPQ_FIND(name)                                                                      \
    pq.name = reinterpret_cast<decltype(pq.name)>(::dlsym(handle, #name));                         \
    if (pq.name == nullptr && missing.empty())                                                     \
        missing = #name;
    ZARV_LIBPQ_FUNCTIONS(ZARV_LIBPQ_FIND)
#undef ZARV_LIBPQ_FIND
    if (!missing.empty())
        return Failed{notLoaded(std::string(kLibpq) + ": no " + missing)};
    return pq;
}

/// libpq, loaded on the first call; or why it cannot be.
const Result<Libpq>& libpq() {
    // The static is initialised once, even with several threads calling. A failure is kept as
    // well: after the package is installed, the program must be started again to find it.
    static const Result<Libpq> loaded = loadLibpq();
    return loaded;
}

/// libpq, once `libpq()` has answered it: every use follows a parsed address.
const Libpq& pq() {
    return *libpq();
}

// The server's type number of bytea, the one parameter type not left to it to infer: bytes
// go in binary.
constexpr Oid kBytea = 17;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which percentDecoded() uses as its
// test.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there and valid, otherwise the percent sign is copied as it stands.
        // "p%40ss" becomes "p@ss", as 4 * 16 + 0 is 64, the code of '@'; "100%" and "%4" stay
        // unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every form in which a password may stand in `address`: in the user part of the URI and as a
// "password=" parameter, as written and percent-decoded. Found by hand, because a message about
// an address libpq cannot parse may quote it.
std::vector<std::string> passwordsIn(std::string_view address) {
    std::vector<std::string> found;
    // Empty values are dropped here, which scrubbed() relies on: an empty secret would match at
    // every position. The decoded form is added only when it differs from the written one.
    const auto add = [&found](std::string_view secret) {
        if (secret.empty())
            return;
        found.emplace_back(secret);
        if (std::string decoded = percentDecoded(secret); decoded != secret)
            found.push_back(std::move(decoded));
    };
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return found;
    std::string_view rest = address.substr(scheme + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        if (const std::size_t colon = user.find(':'); colon != std::string_view::npos)
            add(user.substr(colon + 1));
    }
    // The search is for the bare text, so a key that merely ends in it, such as "sslpassword=",
    // counts too. The 9 below is the length of "password=".
    for (std::size_t at = rest.find("password="); at != std::string_view::npos;
         at = rest.find("password=", at + 1)) {
        const std::string_view value = rest.substr(at + 9);
        add(value.substr(0, value.find_first_of("&#")));
    }
    // The longest first, so that a shorter one inside it leaves no part of it behind.
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return found;
}

// The search goes on 3 characters further, just past the "***" put in, so that a secret made of
// asterisks cannot match its own replacement for ever. The secrets must not be empty and should
// come longest first, as passwordsIn() gives them.
std::string scrubbed(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets)
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    return text;
}

// libpq's messages run over several lines with tabs; a message here is one line.
std::string oneLine(std::string_view text) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    while (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// The address with any password in it cut out, to be shown.
std::string shownAddress(const std::string& address) {
    return scrubbed(address, passwordsIn(address));
}

// Parts that are empty are left out. Database "shop", host "db1" and user "ann" without a service
// give: the PostgreSQL database "shop" on db1 as "ann".
std::string whereOf(const std::string& database, const std::string& host, const std::string& user,
                    const std::string& service) {
    std::string where = database.empty() ? std::string(said("the PostgreSQL database"))
                                         : said("the PostgreSQL database \"%1\"", {database});
    if (!service.empty())
        where += said(" of service \"%1\"", {service});
    if (!host.empty())
        where += said(" on %1", {host});
    if (!user.empty())
        where += said(" as \"%1\"", {user});
    return where;
}

PgError addressError(std::string message) {
    return PgError{PgTrouble::Address, {}, std::move(message)};
}

struct Parsed {
    std::string where;
    bool holdsPassword = false;
};

PgResult<Parsed> parse(const std::string& address, const std::vector<std::string>& secrets) {
    // This must come before the first pq(), which dereferences the loaded library without a check.
    // A library that cannot be loaded is reported as Unreachable, not as a bad address.
    if (const Result<Libpq>& loaded = libpq(); !loaded.ok())
        return Failed{PgError{PgTrouble::Unreachable, {}, loaded.reason().text}};
    char* error = nullptr;
    PQconninfoOption* options = pq().PQconninfoParse(address.c_str(), &error);
    if (options == nullptr) {
        // libpq leaves `error` null when it ran out of memory. Otherwise its text may quote the
        // address, so it is scrubbed before it is shown.
        std::string why = error != nullptr ? oneLine(error) : said("out of memory");
        pq().PQfreemem(error);
        return Failed{addressError(said("The PostgreSQL address %1 cannot be used (%2).",
                                        {shownAddress(address), scrubbed(why, secrets)}))};
    }
    std::string database, host, user, service;
    Parsed parsed;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        // The parser lists every option it knows, with a null value for those the address does not
        // set. An empty value counts as not set, so "password=" with nothing after it does not set
        // holdsPassword.
        if (option->val == nullptr || *option->val == '\0')
            continue;
        const std::string_view keyword = option->keyword;
        if (keyword == "password")
            parsed.holdsPassword = true;
        else if (keyword == "dbname")
            database = option->val;
        else if (keyword == "host")
            host = option->val;
        else if (keyword == "user")
            user = option->val;
        else if (keyword == "service")
            service = option->val;
    }
    // The strings copied above stay valid; `options` and its values do not.
    pq().PQconninfoFree(options);
    parsed.where = whereOf(database, host, user, service);
    return parsed;
}

// Replaces libpq's own notice processor, which prints the server's notices and warnings to stderr.
void ignoreNotice(void*, const char*) {}

// Lets a task name such as "Committing" stand inside a sentence, as in "while committing". Only
// ASCII letters change, so a first character of several UTF-8 bytes is left whole.
std::string lowerFirst(std::string text) {
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z')
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    return text;
}

} // namespace

// The results and connections are released through the loaded library, which is one reason it
// stays mapped until the end.
void PgRows::Clear::operator()(pg_result* result) const {
    pq().PQclear(result);
}

int PgRows::size() const {
    return pq().PQntuples(result_.get());
}

// Gives -1 when there is no such column. libpq folds the name to lower case unless it is in double
// quotes, as SQL does.
int PgRows::column(const char* name) const {
    return pq().PQfnumber(result_.get(), name);
}

bool PgRows::isNull(int row, int column) const {
    return pq().PQgetisnull(result_.get(), row, column) != 0;
}

// A NULL reads as an empty string here and as 0 in integer(), so a caller that must tell them
// apart asks isNull() first.
std::string PgRows::text(int row, int column) const {
    return std::string(pq().PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(pq().PQgetlength(result_.get(), row, column)));
}

// from_chars leaves `number` alone when the text does not start with a number or does not fit 64
// bits, so the answer is then 0.
std::int64_t PgRows::integer(int row, int column) const {
    const char* value = pq().PQgetvalue(result_.get(), row, column);
    std::int64_t number = 0;
    std::from_chars(value, value + pq().PQgetlength(result_.get(), row, column), number);
    return number;
}

// Results are asked for in text form, in which bytea comes escaped; this undoes it. The buffer
// belongs to libpq and must go back through PQfreemem once copied. A failed conversion gives an
// empty vector, the same as a value of no bytes.
std::vector<std::uint8_t> PgRows::bytes(int row, int column) const {
    std::size_t size = 0;
    unsigned char* raw = pq().PQunescapeBytea(
        reinterpret_cast<const unsigned char*>(pq().PQgetvalue(result_.get(), row, column)), &size);
    if (raw == nullptr)
        return {};
    std::vector<std::uint8_t> bytes(raw, raw + size);
    pq().PQfreemem(raw);
    return bytes;
}

std::vector<PgValue> PgRows::cells(int row) const {
    // The built-in types' numbers, as the server's catalogue gives them.
    constexpr Oid kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23;
    std::vector<PgValue> cells;
    for (int column = 0; column < pq().PQnfields(result_.get()); ++column) {
        const Oid type = pq().PQftype(result_.get(), column);
        // NULL is tested before the type, since the readers below would turn it into 0 or
        // something empty. Types not named here, such as numeric or boolean, come as the server's
        // text.
        if (isNull(row, column))
            cells.emplace_back(nullptr);
        else if (type == kInt8 || type == kInt4 || type == kInt2)
            cells.emplace_back(integer(row, column));
        else if (type == kBytea)
            cells.emplace_back(bytes(row, column));
        else
            cells.emplace_back(text(row, column));
    }
    return cells;
}

void PgConnection::Finish::operator()(pg_conn* conn) const {
    pq().PQfinish(conn);
}

// Takes over `conn`: it is closed with this object, so the caller must not finish it.
PgConnection::PgConnection(pg_conn* conn, std::string where)
    : conn_(conn), where_(std::move(where)) {}

namespace {

// The address parsed, when it can be used as given.
PgResult<Parsed> usable(const std::string& address) {
    if (!isPostgresAddress(address))
        return Failed{addressError(said("The address %1 is not a PostgreSQL address "
                                        "(postgresql://...).",
                                        {shownAddress(address)}))};
    const std::vector<std::string> secrets = passwordsIn(address);
    auto parsed = parse(address, secrets);
    if (!parsed.ok())
        return Failed{parsed.reason()};
    // Either finding is enough. libpq's parser reports only its own password option, while the
    // search by hand also finds a key such as "sslpassword=".
    if (parsed->holdsPassword || !secrets.empty())
        return Failed{addressError(
            said("The PostgreSQL address %1 holds a password, which the program does not keep. "
                 "Put the password in ~/.pgpass (or the file PGPASSFILE names, or a service "
                 "file) and leave it out of the address.",
                 {shownAddress(address)}))};
    return parsed;
}

} // namespace

// Does not connect, but needs libpq for the parsing, so a missing library makes this fail too, as
// Unreachable.
PgDone checkAddress(const std::string& address) {
    auto parsed = usable(address);
    if (!parsed.ok())
        return Failed{parsed.reason()};
    return {};
}

namespace {

/// Why the connection to `where` was not made: refused by its server, or never reached it.
PgError connectFailure(PGconn* conn, const std::string& where,
                       const std::vector<std::string>& secrets) {
    // The text belongs to the connection, so this must run before `conn` is finished.
    const std::string why = scrubbed(oneLine(pq().PQerrorMessage(conn)), secrets);
    const bool authentication =
        pq().PQconnectionNeedsPassword(conn) != 0 || pq().PQconnectionUsedPassword(conn) != 0;
    // The server's own refusals come as FATAL reports; anything else never reached it.
    if (authentication)
        return PgError{PgTrouble::Refused,
                       {},
                       said("The server of %1 refused the connection (%2). A password comes "
                            "from ~/.pgpass, the file PGPASSFILE names, or a service file.",
                            {where, why})};
    // A failed connection attempt leaves no result from which a SQLSTATE could be read, so the
    // message text is searched instead. The password case comes first because its message also
    // says where a password is looked for.
    if (why.find("FATAL") != std::string::npos)
        return PgError{PgTrouble::Refused,
                       {},
                       said("The server of %1 refused the connection (%2).", {where, why})};
    return PgError{
        PgTrouble::Unreachable, {}, said("The server of %1 cannot be reached (%2).", {where, why})};
}

} // namespace

PgResult<PgConnection> PgConnection::open(const std::string& address, const PgOptions& options) {
    auto parsed = usable(address);
    if (!parsed.ok())
        return Failed{parsed.reason()};
    const std::vector<std::string> secrets = passwordsIn(address);

    // The address may set its own time limits; the client encoding is always ours.
    const std::string timeout = std::to_string(options.connectTimeout.count());
    // When a parameter is given twice, the later one wins. The address, passed as dbname, is
    // expanded where it stands, so it overrides the entries before it and is overridden by
    // client_encoding after it. The two arrays must match index by index, and a null keyword ends
    // them.
    const std::array<const char*, 9> keywords = {"connect_timeout",
                                                 "keepalives_idle",
                                                 "keepalives_interval",
                                                 "keepalives_count",
                                                 "application_name",
                                                 "dbname",
                                                 "client_encoding",
                                                 nullptr,
                                                 nullptr};
    const std::array<const char*, 9> values = {timeout.c_str(), "30",   "10",    "3",    "quorvane",
                                               address.c_str(), "UTF8", nullptr, nullptr};
    // The final 1 asks libpq to expand dbname as a connection string; with 0 the whole address
    // would be taken for a database name.
    PGconn* conn = pq().PQconnectdbParams(keywords.data(), values.data(), 1);
    if (conn == nullptr)
        return Failed{PgError{PgTrouble::Unreachable,
                              {},
                              said("Connecting to %1 failed (out of memory).", {parsed->where})}};
    // From here `connection` owns `conn`, so the early returns below also close it. libpq returns
    // an object even for a failed attempt, and that has to be finished too.
    PgConnection connection(conn, parsed->where);
    if (pq().PQstatus(conn) != CONNECTION_OK)
        return Failed{connectFailure(conn, parsed->where, secrets)};
    pq().PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    // Set before the first statement, so that this one is already bounded. The grace lets the
    // server's own time-out arrive first, which leaves the connection usable, where giving up here
    // does not.
    if (options.statementTimeout.count() > 0)
        connection.answerLimit_ = options.statementTimeout + options.answerGrace;
    // The address may leave parts to the environment or a service file; the live connection knows
    // what was really used.
    connection.where_ = whereOf(pq().PQdb(conn), pq().PQhost(conn), pq().PQuser(conn), {});
    // The last argument of set_config, false, makes the setting last for the session and not just
    // the current transaction. A SELECT is used because SET takes no parameters. The server reads
    // a bare number here as milliseconds.
    auto limits = connection.run(
        said("Setting the time limits"),
        "SELECT set_config('statement_timeout', $1, false), set_config('lock_timeout', $2, false),"
        " set_config('idle_in_transaction_session_timeout', $3, false)",
        {std::to_string(options.statementTimeout.count()),
         std::to_string(options.lockTimeout.count()),
         std::to_string(options.idleInTransactionTimeout.count())});
    if (!limits.ok())
        return Failed{limits.reason()};
    return connection;
}

// Only describes the error; failed() also records a lost connection. The server's primary message
// is preferred, and without a result libpq's last message for the connection is used.
PgError PgConnection::failure(std::string_view what, const pg_result* result) const {
    PgError error;
    const char* state =
        result != nullptr ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state != nullptr)
        error.sqlstate = state;
    const char* primary =
        result != nullptr ? pq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string why =
        oneLine(primary != nullptr ? primary : pq().PQerrorMessage(conn_.get()));
    // Views error.sqlstate, so it is valid only while that string is left unchanged. Lost is
    // tested first: on a broken connection it wins over whatever code the result carries.
    const std::string_view code = error.sqlstate;
    const std::string task(what);

    // An error without a SQLSTATE is libpq's own: the server was not heard from to the end.
    if (broken() || code.empty() || startsWith(code, "08") || code == "57P01" || code == "57P02" ||
        code == "57P03") {
        error.kind = PgTrouble::Lost;
        error.message =
            said("The connection to %1 was lost while %2 (%3).", {where_, lowerFirst(task), why});
    } else if (code == "57014" || code == "55P03") {
        error.kind = PgTrouble::Timeout;
        error.message = said("%1 on %2 took too long and was cancelled (%3).", {task, where_, why});
    } else if (code == "40001" || code == "40P01") {
        error.kind = PgTrouble::Conflict;
        error.message = said("%1 on %2 clashed with another program (%3).", {task, where_, why});
    } else {
        error.kind = PgTrouble::Failed;
        error.message = said("%1 on %2 failed (%3).", {task, where_, why});
    }
    return error;
}

PgResult<PgRows> PgConnection::run(std::string_view what, const std::string& sql,
                                   const std::vector<PgValue>& params) {
    // Sized in full at the start because `values` points into these strings: growing the vector
    // later could move them and leave the pointers dangling. The defaults already describe an SQL
    // NULL: a null pointer, text format, and type 0, which the server infers.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    std::vector<int> formats(params.size(), 0);
    std::vector<Oid> types(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const PgValue& param = params[i];
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&param)) {
            // Points into `params`, which outlives the send. The length stays 0, as libpq ignores
            // it for values in text format.
            values[i] = text->c_str();
        } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&param)) {
            // Binary, so that no byte is escaped; a zero-length value must not read as NULL.
            values[i] = bytes->empty() ? "" : reinterpret_cast<const char*>(bytes->data());
            lengths[i] = static_cast<int>(bytes->size());
            formats[i] = 1;
            types[i] = kBytea;
        }
    }
    // failed() reports this as Lost because broken() is already true; nothing is sent after a
    // statement with an unknown outcome.
    if (lost_)
        return Failed{failed(what, nullptr)};
    if (pq().PQsendQueryParams(conn_.get(), sql.c_str(), static_cast<int>(params.size()),
                               types.data(), values.data(), lengths.data(), formats.data(), 0) == 0)
        return Failed{failed(what, nullptr)};
    return answer(what);
}

// Without parameters the text may hold several statements separated by semicolons, which run()
// cannot send. The server runs them as one transaction unless the text itself begins or ends one.
// Rows are dropped, and the first failure is returned.
PgDone PgConnection::script(std::string_view what, const std::string& sql) {
    if (lost_)
        return Failed{failed(what, nullptr)};
    if (pq().PQsendQuery(conn_.get(), sql.c_str()) == 0)
        return Failed{failed(what, nullptr)};
    auto answered = answer(what);
    if (!answered.ok())
        return Failed{answered.reason()};
    return {};
}

// Waits for the answer only as long as the server may take by its own time limit and a little
// more: a server that has hung, or a network that has dropped, would otherwise hold the program
// for ever. The connection is then given up, as its statement's outcome is not known.
PgResult<PgRows> PgConnection::answer(std::string_view what) {
    PGconn* conn = conn_.get();
    const bool limited = answerLimit_.count() > 0;
    // Fixed once, so that an answer arriving in pieces does not start the time again with each
    // piece.
    const auto deadline = std::chrono::steady_clock::now() + answerLimit_;
    const auto wait = [&](short events) {
        pollfd fd{pq().PQsocket(conn), events, 0};
        int timeout = -1;
        if (limited) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // With a limit of 35 s and 30 s gone, 5000 ms are left. Past the deadline the value
            // must be 0, which only looks and returns; a negative one would make poll wait for
            // ever.
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        int ready = 0;
        do
            ready = ::poll(&fd, 1, timeout);
        while (ready < 0 && errno == EINTR);
        // False only when the time ran out. An error of poll counts as ready, so that libpq is
        // asked next.
        return ready != 0;
    };
    bool answered = true;
    // PQflush gives 1 while part of the statement is still unsent. Input is watched for as well,
    // since a server that is itself waiting to send may not read on.
    for (int flushed = pq().PQflush(conn); flushed == 1 && answered; flushed = pq().PQflush(conn))
        answered = wait(POLLIN | POLLOUT);
    while (answered && pq().PQisBusy(conn) != 0) {
        answered = wait(POLLIN);
        // A failed read ends the waiting but is not a time-out: `answered` stays true, and the
        // results read below bring the error out.
        if (answered && pq().PQconsumeInput(conn) == 0)
            break;
    }
    if (!answered) {
        // libpq may still hold the connection to be in order, so broken() has to learn it from
        // this flag. The cancel only asks the server to stop; whether it arrived or came in time
        // is not known, and its reply is ignored.
        lost_ = true;
        if (PGcancel* cancel = pq().PQgetCancel(conn)) {
            char ignored[256];
            pq().PQcancel(cancel, ignored, sizeof ignored);
            pq().PQfreeCancel(cancel);
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(answerLimit_);
        PgError error;
        error.kind = PgTrouble::Lost;
        error.message =
            said("The server of %1 did not answer within %2 s while %3; the "
                 "connection was given up.",
                 {where_, std::to_string(seconds.count()), lowerFirst(std::string(what))});
        return Failed{std::move(error)};
    }
    // The first failure decides; every result is read so that the connection is ready again.
    std::optional<PgRows> kept;
    std::optional<PgError> error;
    while (PGresult* result = pq().PQgetResult(conn)) {
        // Takes the result at once, so it is cleared on each way out of the loop body. With
        // several statements, the rows of the last one are kept.
        PgRows rows(result);
        const ExecStatusType status = pq().PQresultStatus(result);
        // Any other status is a failure, including the one libpq gives for an empty statement.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (!error)
                error = failed(what, result);
        } else if (!error) {
            kept = std::move(rows);
        }
    }
    if (error)
        return Failed{std::move(*error)};
    // No result came at all, so there is no SQLSTATE either, and failure() makes this Lost.
    if (!kept)
        return Failed{failed(what, nullptr)};
    return std::move(*kept);
}

// Used instead of failure() wherever a statement fails, so that a loss found once also stops the
// later calls.
PgError PgConnection::failed(std::string_view what, const pg_result* result) {
    PgError error = failure(what, result);
    // libpq notices a closed connection only at the next call; from now on it is broken.
    if (error.kind == PgTrouble::Lost)
        lost_ = true;
    return error;
}

// The process that serves this connection on the server, not one on this machine unless both run
// here.
int PgConnection::serverProcess() const {
    return pq().PQbackendPID(conn_.get());
}

// Two sources are needed: lost_ covers a time-out, of which libpq knows nothing, and PQstatus a
// break that libpq has noticed.
bool PgConnection::broken() const {
    return lost_ || pq().PQstatus(conn_.get()) != CONNECTION_OK;
}

// A destructor cannot report an error, so the answer is dropped. On a broken connection nothing is
// sent; the server rolls back an open transaction itself when its session ends.
PgTransaction::~PgTransaction() {
    if (open_ && !connection_.broken())
        (void)connection_.script(said("Rolling back"), "ROLLBACK");
}

PgDone PgTransaction::begin() {
    PgDone begun = connection_.script(said("Beginning a transaction"), "BEGIN");
    // Stays false when BEGIN failed, so the destructor sends no ROLLBACK for a transaction that
    // was never opened.
    open_ = begun.ok();
    return begun;
}

PgDone PgTransaction::commit() {
    // Whatever the answer, the transaction is over: a failed COMMIT rolls back.
    open_ = false;
    // When this fails with Lost, it is open whether the server committed: the connection may have
    // dropped before COMMIT arrived or only before its answer did.
    return connection_.script(said("Committing"), "COMMIT");
}

} // namespace zarv
