#pragma once

// What the client and the server side of the transport share. Only their .cpp files include this:
// Boost stays out of the library's public headers.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/error.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Platform::Net::Beast {

// An error's message with its category and number, for log lines that must tell causes apart.
inline std::string Describe(const boost::beast::error_code& error) {
    return error.message() + " [" + error.category().name() + ":" + std::to_string(error.value()) + "]";
}

// Turns off every protocol older than TLS 1.2, on either side.
inline void RefuseOldProtocols(boost::asio::ssl::context& context) {
    namespace ssl = boost::asio::ssl;
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
}

// One io_context and the thread that runs it, kept running while idle until Join.
class IoThread {
public:
    boost::asio::io_context& Context() { return _io; }
    bool Started() const { return _thread.joinable(); }

    void Start() {
        _work.emplace(boost::asio::make_work_guard(_io));
        auto finished = std::make_shared<std::promise<void>>();
        _finished = finished->get_future();
        _thread = std::thread([this, finished] {
            _io.run();
            finished->set_value();
        });
    }

    // Lets the context run out of work, stopping it outright once `grace` has passed; then joins the
    // thread. False when it had to be stopped. Call once, after Start, not from the io thread.
    bool Join(std::chrono::steady_clock::duration grace) {
        _work.reset();
        const bool inTime = _finished.wait_for(grace) == std::future_status::ready;
        if (!inTime) {
            _io.stop();
        }
        _thread.join();
        return inTime;
    }

private:
    boost::asio::io_context _io{1};
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _work;
    std::future<void> _finished;
    std::thread _thread;
};

} // namespace Platform::Net::Beast
