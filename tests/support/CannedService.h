#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// An HTTP server on the loopback address that notes each request and answers with what the test has written.
class CannedService {
public:
    struct Request {
        std::string line; // "GET /path?query"
        std::string headers;
        std::string body;
    };
    // Runs on the server's thread. An empty answer drops the connection; one that starts "HTTP/" is sent as it is.
    using Answer = std::function<std::string(const Request&)>;

    CannedService();
    CannedService(const CannedService&) = delete;
    CannedService& operator=(const CannedService&) = delete;
    ~CannedService();

    const std::string& endpoint() const { return m_endpoint; }
    void answer(Answer answer);
    void answerAlways(const std::string& body);
    // Those since the last call.
    std::vector<Request> takeRequests();

private:
    void serve(int connection);

    int m_socket = -1;
    std::string m_endpoint;
    std::mutex m_mutex;
    Answer m_answer;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

} // namespace test
