#include "app/online-server/BrimorOnlineServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <simdjson.h>

#include "tests/support/LoopbackHttpServer.h"

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Credentials never reach the record or the log: tickets, public codes, renewed tokens and passwords.
bool IsSecretHeader(const std::string& name)
{
    std::string lower = Lower(name);
    return lower == "os-authticketdata" || lower == "os-authcode" || lower == "os-authresponse" || lower == "authorization";
}

bool IsSecretParameter(const std::string& name) { return Lower(name).find("password") != std::string::npos; }

std::string MaskQuery(const std::string& query)
{
    std::string out;
    size_t start = query.empty() ? 0 : 1;
    if (!query.empty())
        out += query[0];
    while (start < query.size())
    {
        size_t end = query.find('&', start);
        std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t equals = pair.find('=');
        if (equals != std::string::npos && IsSecretParameter(pair.substr(0, equals)))
            pair = pair.substr(0, equals + 1) + "***";
        out += pair;
        if (end == std::string::npos)
            break;
        out += '&';
        start = end + 1;
    }
    return out;
}

std::string ReasonOf(int32_t status)
{
    switch (status)
    {
    case 200: return "OK";
    case 204: return "No Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void SendAnswer(int fd, int32_t status, const std::vector<std::pair<std::string, std::string>>& headers,
                const std::string& body)
{
    std::string extra;
    for (const auto& [name, value] : headers)
        extra += name + ": " + value + "\r\n";
    LoopbackHttpServer::Reply(fd, std::to_string(status) + " " + ReasonOf(status), extra, body);
}

}  // namespace

std::string BrimorOnlineServer::RecordedRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name))
            return value;
    return {};
}

BrimorOnlineServer::BrimorOnlineServer(Options options) : m_options(std::move(options)) {}

BrimorOnlineServer::~BrimorOnlineServer() = default;

bool BrimorOnlineServer::Start()
{
    if (m_server)
        return m_server->running();
    m_server = std::make_unique<LoopbackHttpServer>(
        [this](int fd, const LoopbackHttpServer::Request& request) { return Handle(fd, request.head, request.path, request.body); },
        m_options.lifetime, m_options.port);
    return m_server->running();
}

uint16_t BrimorOnlineServer::Port() const { return m_server ? m_server->port() : 0; }

std::string BrimorOnlineServer::Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::vector<BrimorOnlineServer::RecordedRequest> BrimorOnlineServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::optional<BrimorOnlineServer::Answer> BrimorOnlineServer::ReadFixture(const std::string& path)
{
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (parser.load(path).get_object().get(root) != simdjson::SUCCESS)
        return std::nullopt;
    Answer answer;
    int64_t status = 200;
    if (root["status"].get_int64().get(status) == simdjson::SUCCESS)
        answer.status = static_cast<int32_t>(status);
    simdjson::dom::object headers;
    if (root["headers"].get_object().get(headers) == simdjson::SUCCESS)
        for (auto field : headers)
        {
            std::string_view value;
            if (field.value.get_string().get(value) == simdjson::SUCCESS)
                answer.headers.emplace_back(std::string(field.key), std::string(value));
        }
    simdjson::dom::element body;
    if (root["body"].get(body) == simdjson::SUCCESS)
    {
        std::string_view text;
        // A text body is sent as it stands; any other value as its JSON text.
        answer.body = body.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : simdjson::minify(body);
    }
    return answer;
}

bool BrimorOnlineServer::OverrideFixture(const std::string& operation, const std::string& fixturePath)
{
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

void BrimorOnlineServer::OverrideBytes(const std::string& operation, int32_t status, size_t bytes)
{
    Override(operation, status, std::string(bytes, 'x'));
}

std::optional<BrimorOnlineServer::Answer> BrimorOnlineServer::AnswerFor(const std::string& operation)
{
    {
        std::lock_guard lock(m_mutex);
        auto it = m_overrides.find(operation);
        if (it != m_overrides.end())
            return it->second;
    }
    // Operation names are plain words: anything else never reaches the file system.
    if (operation.empty() || operation.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                                 std::string::npos)
        return std::nullopt;
    return ReadFixture(m_options.fixtures + "/" + operation + ".json");
}

bool BrimorOnlineServer::ServeStatic(int fd, const std::string& method, const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(m_options.staticFolder, error);
    const fs::path file = fs::weakly_canonical(root / fs::path(path).relative_path(), error);
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (method != "GET" || error || rootEnd != root.end() || !fs::is_regular_file(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SendAnswer(fd, 200, {{"Content-Type", "application/octet-stream"}}, bytes.str());
    return true;
}

bool BrimorOnlineServer::Handle(int fd, const std::string& head, const std::string& target, const std::string& body)
{
    RecordedRequest record;
    record.method = head.substr(0, head.find(' '));
    size_t question = target.find('?');
    record.path = target.substr(0, question);
    record.query = question == std::string::npos ? std::string() : MaskQuery(target.substr(question));
    for (size_t line = head.find("\r\n"); line != std::string::npos && line + 2 < head.size();)
    {
        size_t next = head.find("\r\n", line + 2);
        std::string text = head.substr(line + 2, next == std::string::npos ? std::string::npos : next - line - 2);
        size_t colon = text.find(':');
        if (colon != std::string::npos)
        {
            std::string name = text.substr(0, colon);
            std::string value = text.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            record.headers.emplace_back(name, IsSecretHeader(name) ? std::string("***") : value);
        }
        line = next;
    }
    record.body = body;
    const std::string path = record.path;
    {
        std::lock_guard lock(m_mutex);
        if (!m_options.logFile.empty())
            std::ofstream(m_options.logFile, std::ios::app) << record.method << " " << record.path << record.query << "\n";
        m_requests.push_back(std::move(record));
    }

    const std::string prefix = "/mobile/";
    if (path.compare(0, prefix.size(), prefix) == 0)
    {
        if (std::optional<Answer> answer = AnswerFor(path.substr(prefix.size())))
        {
            SendAnswer(fd, answer->status, answer->headers, answer->body);
            return false;
        }
    }
    else if (!m_options.staticFolder.empty() && ServeStatic(fd, head.substr(0, head.find(' ')), path))
    {
        return false;
    }
    SendAnswer(fd, 404, {}, "no such page");
    return false;
}
