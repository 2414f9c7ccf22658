/*
 * Answers HTTP requests the way an online game service would, from JSON fixtures plus a little
 * live sign-in state. Handle is the handler the HTTP server calls: it splits the target into path
 * and query, stores a masked record, then routes "/mobile/" paths to AnswerFor, "/probe" to a
 * fixed page and the rest to the static folder. AnswerFor tries an override first, then a fixture,
 * then applies keys, tokens and the ticket check to the fixture's answer. The constructor fills
 * the public operations and known keys before Start creates the server, so those reads need no
 * lock. After that m_mutex guards the tables, and it is not recursive, so helpers called under it
 * must not lock it again.
 */
#include "app/online-server/BrimorOnlineServer.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <openssl/sha.h>
#include <simdjson.h>


namespace {

// Folds only A to Z, so the result does not depend on the locale and other bytes pass through
// unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Credentials never reach the record or the log: tickets, public codes, renewed tokens and passwords.
bool IsSecretHeader(const std::string& name)
{
    // Header names may arrive in any case, so a name added to this list must be written in lower
    // case to match.
    std::string lower = Lower(name);
    return lower == "os-authticketdata" || lower == "os-authcode" || lower == "os-authresponse" || lower == "authorization";
}

bool IsSecretParameter(const std::string& name) { return Lower(name).find("password") != std::string::npos; }

// Copies the query pair by pair and replaces only secret values, so the names stay readable:
// "?s_uid=7&newPassword=abc" becomes "?s_uid=7&newPassword=***".
std::string MaskQuery(const std::string& query)
{
    // A member login carries the password inside "s_value", after the e-mail.
    const bool passwordInValue = Lower(query).find("password") != std::string::npos;
    std::string out;
    size_t start = query.empty() ? 0 : 1;
    if (!query.empty())
        out += query[0];
    // The leading "?" is already copied, so pairs start at index 1. A trailing "&" is kept,
    // because it is written before start reaches the end of the query and stops the loop.
    while (start < query.size())
    {
        size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t equals = pair.find('=');
        // A pair without "=" has no value to hide and is copied as it is. "s_value" is hidden only
        // when "password" occurs somewhere in the query, so ordinary uses of that parameter stay
        // visible in the record.
        if (equals != std::string::npos && (IsSecretParameter(pair.substr(0, equals)) || (passwordInValue && pair.substr(0, equals) == "s_value")))
            pair = pair.substr(0, equals + 1) + "***";
        out += pair;
        if (end == std::string::npos)
            break;
        out += '&';
        start = end + 1;
    }
    return out;
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which Parameter uses to tell a real
// escape from a plain percent sign.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form: 'F' (0x46)
    // becomes 'f' (0x66), which gives 15.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A query parameter's value, percent-decoded; empty when absent.
std::string Parameter(const std::string& query, const std::string& name)
{
    size_t start = query.empty() ? 0 : 1;
    while (start < query.size())
    {
        size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The "=" is part of the comparison, so asking for "s_uid" does not match "s_uid2=5". The
        // first matching pair wins, and a pair present with no value gives the same empty result
        // as an absent one.
        if (pair.compare(0, name.size() + 1, name + "=") == 0)
        {
            std::string value;
            for (size_t i = name.size() + 1; i < pair.size(); ++i)
            {
                // Both digits must lie inside the pair and be valid, otherwise the percent sign is
                // kept literally. "a%20b+c" decodes to "a b c", as 2 * 16 + 0 is 32, a space;
                // "a%2" stays "a%2".
                if (pair[i] == '%' && i + 2 < pair.size() && HexValue(pair[i + 1]) >= 0 && HexValue(pair[i + 2]) >= 0)
                {
                    value += static_cast<char>(HexValue(pair[i + 1]) * 16 + HexValue(pair[i + 2]));
                    // Skips the two digits; the loop's own increment steps past the percent sign.
                    i += 2;
                }
                else
                {
                    value += pair[i] == '+' ? ' ' : pair[i];
                }
            }
            return value;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// Makes sixteen lower-case hex digits, one draw for each. The text therefore needs no escaping in
// a JSON body or a header and holds no whitespace that would split a line of the state file.
std::string RandomHex()
{
    std::random_device device;
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += "0123456789abcdef"[device() % 16];
    return text;
}

// Gives 64 lower-case digits, high half of each byte first, so 0xA7 becomes "a7". Digests in the
// state file are compared as text with fresh ones, so changing this form would make every stored
// key unknown.
std::string Sha256Hex(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (unsigned char byte : digest)
    {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    return hex;
}

// Walks the whole JSON tree, so operations are found at any depth. An object counts as a public
// operation when it has a text "Name", an "HttpMethod" of any kind and the "AuthPolicy" text
// "Policy.PUBLIC"; a missing member only makes the test fail.
void CollectPublic(simdjson::dom::element value, std::set<std::string>& names)
{
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (value.get_object().get(object) == simdjson::SUCCESS)
    {
        std::string_view name, policy;
        // The name is copied into the set because the string_view points into the parser's memory,
        // which ends with ReadPolicies.
        if (object["Name"].get_string().get(name) == simdjson::SUCCESS && object["HttpMethod"].error() == simdjson::SUCCESS &&
            object["AuthPolicy"].get_string().get(policy) == simdjson::SUCCESS && policy == "Policy.PUBLIC")
            names.emplace(name);
        // The members of a matching object are searched too, since one operation may enclose
        // others.
        for (auto field : object)
            CollectPublic(field.value, names);
    }
    else if (value.get_array().get(array) == simdjson::SUCCESS)
    {
        for (simdjson::dom::element item : array)
            CollectPublic(item, names);
    }
}

// The reply to a ticket the server does not know, naming server error 502 as the service does.
const char* const c_refusedTicket =
    R"({"s_ErrorsCodes":"502","s_ErrorsMessages":"Invalid ticket","s_ErrorsDetails":"the ticket is not known"})";

// The provider number a device's access key is sent under as a ticket.
const char* const c_deviceProvider = "16";

// A short page for reachability probes, marked as a web page the way public pages are.
const char* const c_probePage = R"(<html itemscope itemtype="http://schema.org/WebPage"></html>)";

// What the request log adds to a line: the names of a metric batch's metrics and the body of a
// choice upload, so that a run's log shows what the game reported.
std::string LogDetail(const BrimorOnlineServer::RecordedRequest& record)
{
    if (record.path == "/mobile/UpdateUserProfileGameSpecific")
        return " " + record.body;
    if (record.path != "/mobile/AddMetrics")
        return {};
    // A body that is not a JSON array adds nothing to the line; judging the batch is left to
    // KeepMetrics.
    simdjson::dom::parser parser;
    simdjson::dom::array batch;
    if (parser.parse(record.body).get_array().get(batch) != simdjson::SUCCESS)
        return {};
    std::string names;
    for (simdjson::dom::element item : batch)
    {
        std::string_view name;
        // The first name brings the label and later ones a comma, so two metrics give " metrics:
        // A, B". Items without a text name are passed over, and a batch with no names leaves the
        // line without a label.
        if (item["s__Name"].get_string().get(name) == simdjson::SUCCESS)
            names += (names.empty() ? " metrics: " : ", ") + std::string(name);
    }
    return names;
}

}  // namespace

std::string BrimorOnlineServer::RecordedRequest::Header(const std::string& name) const
{
    // The stored values are already masked, so a credential header reads as "***": that shows it
    // was sent, not what it held.
    for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name))
            return value;
    return {};
}

BrimorOnlineServer::BrimorOnlineServer(Options options) : m_options(std::move(options))
{
    ReadPolicies();
    ReadState();
}

void BrimorOnlineServer::ReadState()
{
    // Without a state file, identities last only as long as this object.
    if (m_options.stateFile.empty())
        return;
    std::ifstream in(m_options.stateFile);
    std::string uid, digest;
    // Reads whitespace-separated pairs and stops at the first incomplete one. A uid that occurs
    // twice keeps its later digest, and a file that does not exist yet leaves the table empty.
    while (in >> uid >> digest)
        m_accessKeys[uid] = digest;
}

void BrimorOnlineServer::ReadPolicies()
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // If the description cannot be loaded the set stays empty, and AnswerFor then asks for a
    // ticket on everything except the two sign-in operations.
    if (parser.load(m_options.fixtures + "/os_GetServiceInfo.json").get(root) == simdjson::SUCCESS)
        CollectPublic(root, m_publicOperations);
}

// The answering thread reads the tables below; it must be stopped before they go.
BrimorOnlineServer::~BrimorOnlineServer() { m_server.reset(); }

bool BrimorOnlineServer::Start()
{
    // Only the first call makes a server; later calls report whether that one is running.
    if (m_server)
        return m_server->running();
    HttpServer::Limits limits;
    limits.maxBodyBytes = c_maxBodyBytes;
    // The handler captures this, so the object must stay at one address and outlive the server.
    // That is why copying is deleted and the destructor resets m_server first.
    m_server = std::make_unique<HttpServer>([this](const HttpServer::Request& request) { return Handle(request); }, limits);
    return m_server->Start(m_options.port, m_options.lifetime);
}

// Asks the server rather than the options, and is 0 until Start has made one, so Url is useful
// only after Start.
uint16_t BrimorOnlineServer::Port() const { return m_server ? m_server->port() : 0; }

std::string BrimorOnlineServer::Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::vector<BrimorOnlineServer::RecordedRequest> BrimorOnlineServer::Requests() const
{
    // The copy is made under the lock, so a caller can go through it while new requests are being
    // appended.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::optional<BrimorOnlineServer::Answer> BrimorOnlineServer::ReadFixture(const std::string& path, const std::string& query)
{
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    // An unreadable file, bad JSON and a root that is not an object all give nullopt, which
    // AnswerFor passes on and Handle turns into a 404.
    if (parser.load(path).get_object().get(root) != simdjson::SUCCESS)
        return std::nullopt;
    // Status, headers and body of one answer; what it leaves out stays as the fallback has it.
    auto read = [](simdjson::dom::object from, Answer& answer) {
        int64_t status = 0;
        if (from["status"].get_int64().get(status) == simdjson::SUCCESS)
            answer.status = static_cast<int32_t>(status);
        simdjson::dom::object headers;
        if (from["headers"].get_object().get(headers) == simdjson::SUCCESS)
        {
            // A "headers" object replaces the earlier list whole. A case that names one header
            // therefore drops all the base answer's headers, while a case without "headers" keeps
            // them.
            answer.headers.clear();
            for (auto field : headers)
            {
                std::string_view value;
                if (field.value.get_string().get(value) == simdjson::SUCCESS)
                    answer.headers.emplace_back(std::string(field.key), std::string(value));
            }
        }
        simdjson::dom::element body;
        if (from["body"].get(body) == simdjson::SUCCESS)
        {
            std::string_view text;
            // A text body is sent as it stands; any other value as its JSON text.
            answer.body = body.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : simdjson::minify(body);
        }
    };
    Answer answer;
    // The base answer is read first and a matching case is laid over it, so a case needs to hold
    // only what differs.
    read(root, answer);
    // "cases" answer particular queries: the first whose text members other than "status",
    // "headers" and "body" ("s_type", "i16_episode", "s_locale") all equal the request's parameters wins.
    simdjson::dom::array cases;
    if (root["cases"].get_array().get(cases) == simdjson::SUCCESS)
        for (simdjson::dom::element item : cases)
        {
            simdjson::dom::object entry;
            if (item.get_object().get(entry) != simdjson::SUCCESS)
                continue;
            // A case with no text members to compare matches every query, so it can act as a
            // default but must stand last.
            bool matches = true;
            for (auto field : entry)
            {
                std::string_view wanted;
                if (field.key == "status" || field.key == "headers" || field.key == "body" ||
                    field.value.get_string().get(wanted) != simdjson::SUCCESS)
                    continue;
                // An absent parameter reads as empty. A case wanting "s_type" "a" and "s_locale"
                // "en" fails on "?s_type=a", while a case wanting an empty text matches when the
                // parameter is missing.
                if (Parameter(query, std::string(field.key)) != wanted)
                    matches = false;
            }
            if (matches)
            {
                read(entry, answer);
                break;
            }
        }
    return answer;
}

bool BrimorOnlineServer::OverrideFixture(const std::string& operation, const std::string& fixturePath)
{
    // The file is read once, before the lock and without a query, so its "cases" are chosen as for
    // a request with no parameters and later requests all get that one answer. If reading fails,
    // any earlier override stays.
    std::optional<Answer> answer = ReadFixture(fixturePath);
    if (!answer)
        return false;
    std::lock_guard lock(m_mutex);
    m_overrides[operation] = std::move(*answer);
    return true;
}

void BrimorOnlineServer::Override(const std::string& operation, int32_t status, std::string body)
{
    std::lock_guard lock(m_mutex);
    m_overrides[operation] = Answer{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

void BrimorOnlineServer::ClearOverride(const std::string& operation)
{
    std::lock_guard lock(m_mutex);
    m_overrides.erase(operation);
}

void BrimorOnlineServer::OverrideBytes(const std::string& operation, int32_t status, size_t bytes)
{
    // The filler is sent under Override's JSON content type although it is not JSON: 3 bytes give
    // the body "xxx".
    Override(operation, status, std::string(bytes, 'x'));
}

std::string BrimorOnlineServer::ProfileBody(const std::string& uid) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_profiles.find(uid);
    return it != m_profiles.end() ? it->second : std::string();
}

std::map<std::string, int32_t> BrimorOnlineServer::MetricsReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_metrics;
}

bool BrimorOnlineServer::KnowsAccessKey(const std::string& uid, const std::string& key) const
{
    auto known = m_accessKeys.find(uid);
    // Only digests are kept, so the offered key is hashed before the comparison. An unknown uid or
    // an empty key is refused.
    return known != m_accessKeys.end() && !key.empty() && Sha256Hex(key) == known->second;
}

bool BrimorOnlineServer::KeepMetrics(const std::string& body)
{
    simdjson::dom::parser parser;
    simdjson::dom::array batch;
    if (parser.parse(body).get_array().get(batch) != simdjson::SUCCESS)
        return false;
    // All identifiers are gathered before any is counted, so a batch whose third item is bad
    // leaves the counts of the first two untouched. An empty array is accepted and counts nothing.
    std::vector<std::string> uuids;
    for (simdjson::dom::element item : batch)
    {
        std::string_view uuid;
        if (item.type() != simdjson::dom::element_type::OBJECT || item["s__UUID"].get_string().get(uuid) != simdjson::SUCCESS)
            return false;
        uuids.emplace_back(uuid);
    }
    // An identifier that occurs twice in one batch is counted twice.
    for (const std::string& uuid : uuids)
        ++m_metrics[uuid];
    return true;
}

std::optional<BrimorOnlineServer::Answer> BrimorOnlineServer::AnswerFor(const std::string& operation, const HttpServer::Request& request,
                                                                     const std::string& rawQuery)
{
    const std::string& body = request.body;
    {
        // An override is returned before the name, ticket and body are looked at, so an overridden
        // operation hands out no keys and stores no metrics or profile. The lock ends with this
        // block, because the same mutex is taken again below and the fixture is read from disk in
        // between.
        std::lock_guard lock(m_mutex);
        auto it = m_overrides.find(operation);
        if (it != m_overrides.end())
            return it->second;
    }
    // Operation names are plain words: anything else never reaches the file system.
    if (operation.empty() || operation.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                                 std::string::npos)
        return std::nullopt;
    // Even the sign-in operations need a fixture file: it supplies their status and headers, and
    // without it they are answered 404.
    std::optional<Answer> answer = ReadFixture(m_options.fixtures + "/" + operation + ".json", rawQuery);
    if (!answer)
        return answer;
    const Answer refused{403, {{"Content-Type", "application/json"}}, c_refusedTicket};
    const std::string ticket = request.Header("OS-AuthTicketData");
    // Held until the function returns, since everything from here on reads or changes the shared
    // tables, and KnowsAccessKey and KeepMetrics rely on it.
    std::lock_guard lock(m_mutex);
    if (operation == "os_GenerateSID")
    {
        const std::string mid = "mid-" + RandomHex();
        const std::string key = RandomHex();
        // The key itself leaves only in this reply; the table and the state file get its digest.
        m_accessKeys[mid] = Sha256Hex(key);
        // Appending keeps the identities of earlier runs, and the temporary stream is closed at
        // the end of the statement, so the line is written out before the reply is returned.
        if (!m_options.stateFile.empty())
            std::ofstream(m_options.stateFile, std::ios::app) << mid << " " << m_accessKeys[mid] << "\n";
        answer->body = R"({"d":{"mid":")" + mid + R"(","accessKey":")" + key + R"("}})";
        return answer;
    }
    if (operation == "os_Authenticate")
    {
        // At this step the ticket header carries the device's access key, not a session token.
        if (!KnowsAccessKey(Parameter(rawQuery, "s_uid"), ticket))
            return refused;
        const std::string token = "session-" + RandomHex();
        // Tokens live in memory only. After a restart a device with a stored key has to
        // authenticate again, and its old token is refused.
        m_sessionTokens.insert(token);
        // Removes any response token the fixture holds, in whatever case its name is written, so
        // that the reply carries just the new one.
        std::erase_if(answer->headers, [](const auto& header) { return Lower(header.first) == "os-authresponse"; });
        answer->headers.emplace_back("OS-AuthResponse", token);
        return answer;
    }
    // Without a ticket the public code stands in for one, as the service allows. A device that has its
    // identity but no session yet carries its access key as the device provider's ticket, with its
    // identifier in "OS-UID": the service takes that key for that device, and for no other.
    bool admitted = false;
    // Any non-empty public code is enough here, but it is looked at only when no ticket was sent:
    // a bad ticket is not rescued by a code beside it.
    if (ticket.empty())
        admitted = !request.Header("OS-AuthCode").empty();
    else if (request.Header("OS-AuthProvider") == c_deviceProvider)
        admitted = KnowsAccessKey(request.Header("OS-UID"), ticket);
    else
        admitted = m_sessionTokens.count(ticket) != 0;
    // A public operation passes even with an unknown ticket. Metrics and profiles are stored below
    // this check, so a refused request changes nothing.
    if (m_publicOperations.count(operation) == 0 && !admitted)
        return refused;
    // A later upload for the same uid replaces the earlier one. The whole body is kept here,
    // unlike the shortened copy in the record.
    if (operation == "UpdateUserProfileGameSpecific")
        m_profiles[Parameter(rawQuery, "s_uid")] = body;
    // The service refuses a whole batch that holds anything but metric objects.
    if (operation == "AddMetrics" && !KeepMetrics(body))
        return Answer{400, {{"Content-Type", "application/json"}}, R"({"s_ErrorsCodes":"400","s_ErrorsMessages":"Bad batch","s_ErrorsDetails":"the batch is not an array of metrics"})"};
    return answer;
}

std::optional<BrimorOnlineServer::Answer> BrimorOnlineServer::ServeStatic(const std::string& method, const std::string& path) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Both paths are resolved, links and ".." included, before they are compared, so the
    // comparison is between real places and not spellings.
    const fs::path root = fs::weakly_canonical(m_options.staticFolder, error);
    // relative_path drops the leading slash; joining an absolute path would discard the root
    // altogether.
    const fs::path file = fs::weakly_canonical(root / fs::path(path).relative_path(), error);
    // Compares whole path components: the file is inside only if every component of the root was
    // matched. With root "/srv/a", the path "/../b" resolves to "/srv/b" and stops at "a", and
    // "/srv/ab" fails at the same place although its text begins alike.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (method != "GET" || error || rootEnd != root.end() || !fs::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Answer{200, {{"Content-Type", "application/octet-stream"}}, bytes.str()};
}

BrimorOnlineServer::Answer BrimorOnlineServer::Handle(const HttpServer::Request& request)
{
    RecordedRequest record;
    record.method = request.method;
    const std::string& target = request.target;
    // "/mobile/X?s_uid=7" splits into the path "/mobile/X" and the raw query "?s_uid=7". Without a
    // question mark the path is the whole target and the query is empty.
    size_t question = target.find('?');
    record.path = target.substr(0, question);
    const std::string rawQuery = question == std::string::npos ? std::string() : target.substr(question);
    // Only the record gets the masked query; AnswerFor needs the raw one to read its parameters.
    record.query = MaskQuery(rawQuery);
    for (const auto& [name, value] : request.headers)
        record.headers.emplace_back(name, IsSecretHeader(name) ? std::string("***") : value);
    record.body = request.body;
    // The log line names what the whole body held; the record keeps only its start. With no log
    // nothing reads it, and a body is not gone over for it.
    const std::string detail = m_options.logFile.empty() ? std::string() : LogDetail(record);
    if (record.body.size() > c_recordedBodyBytes)
        record.body.resize(c_recordedBodyBytes);
    // A copy is needed because the record is moved into the list before the path is used for
    // routing.
    const std::string path = record.path;
    {
        // Log line and record are written under one lock, so both keep the same order. The block
        // ends before AnswerFor, which locks the same mutex.
        std::lock_guard lock(m_mutex);
        if (!m_options.logFile.empty())
            std::ofstream(m_options.logFile, std::ios::app) << record.method << " " << record.path << record.query << detail << "\n";
        m_requests.push_back(std::move(record));
    }

    const std::string prefix = "/mobile/";
    if (path.compare(0, prefix.size(), prefix) == 0)
    {
        // An operation with no answer falls through to the 404 below and is never looked up in the
        // static folder.
        if (std::optional<Answer> answer = AnswerFor(path.substr(prefix.size()), request, rawQuery))
            return *answer;
    }
    else if (path == "/probe")
    {
        return Answer{200, {{"Content-Type", "text/html"}}, c_probePage};
    }
    else if (!m_options.staticFolder.empty())
    {
        if (std::optional<Answer> file = ServeStatic(request.method, path))
            return *file;
    }
    return Answer{404, {}, "no such page"};
}
