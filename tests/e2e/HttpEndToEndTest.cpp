#include "e2e/support/ServerProcess.h"
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using Platform::Net::HttpClient;
using Platform::Net::HttpRequest;

namespace {

// Polls as a frame loop would until the request ends, for at most `limit`.
bool PollUntilDone(HttpClient& client, const HttpRequest& request,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return request.IsDone();
}

std::string WebRoot(const TuvraTests::ServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
}

// A loopback port nothing listens on: bound for a moment to learn a free one, then closed.
std::uint16_t ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class HttpEndToEndTest : public ::testing::Test {
protected:
    TuvraTests::ServerProcess server;
    HttpClient client;
};

TEST_F(HttpEndToEndTest, TheRootPageComesBackWithItsBodyAndADateThatParses) {
    const auto request = client.Get(WebRoot(server));
    EXPECT_FALSE(request->IsDone()) << "Get never waits for the answer";
    ASSERT_TRUE(PollUntilDone(client, *request));
    const auto& response = request->Response();
    EXPECT_TRUE(response.Succeeded()) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_FALSE(response.Body.empty());
    const std::string* date = response.Header("Date");
    ASSERT_NE(date, nullptr);
    const auto seconds = client.ParseDate(*date);
    ASSERT_TRUE(seconds) << *date;
    EXPECT_NEAR(static_cast<double>(*seconds), static_cast<double>(std::time(nullptr)), 120.0) << *date;
    EXPECT_EQ(client.OpenCount(), 0u);
}

TEST_F(HttpEndToEndTest, AnUnknownPathIsAnAnswerWithStatus404) {
    const auto request = client.Get(WebRoot(server) + "items/no-such-picture.png");
    ASSERT_TRUE(PollUntilDone(client, *request));
    const auto& response = request->Response();
    EXPECT_TRUE(response.Answered()) << response.Error;
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.Status, 404);
}

TEST_F(HttpEndToEndTest, SeveralRequestsRunTogetherOnOnePoll) {
    const auto first = client.Get(WebRoot(server));
    const auto second = client.Get(WebRoot(server) + "missing");
    EXPECT_EQ(client.OpenCount(), 2u);
    ASSERT_TRUE(PollUntilDone(client, *first));
    ASSERT_TRUE(PollUntilDone(client, *second));
    EXPECT_EQ(first->Response().Status, 200);
    EXPECT_EQ(second->Response().Status, 404);
}

TEST(HttpClientTest, ARefusedConnectionEndsWithAnErrorAndNoStatus) {
    HttpClient client;
    const auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Response().Answered());
    EXPECT_EQ(request->Response().Status, 0);
    EXPECT_FALSE(request->Response().Error.empty());
    EXPECT_TRUE(request->Response().Body.empty());
}

TEST(HttpClientTest, DatesAreReadByTheStandardForms) {
    const HttpClient client;
    struct Case {
        const char* Text;
        std::optional<std::int64_t> Expected;
    };
    const Case cases[] = {
        {"Wed, 23 Dec 2026 04:15:00 GMT", 1797999300},
        {"Wednesday, 23-Dec-26 04:15:00 GMT", 1797999300},
        {"Wed Dec 23 04:15:00 2026", 1797999300},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(client.ParseDate(c.Text), c.Expected) << c.Text;
    }
}

TEST(HttpClientTest, AClientClosedWithARequestOpenCompletesItWithAnError) {
    std::shared_ptr<const HttpRequest> request;
    {
        HttpClient client;
        request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Response().Answered());
}

} // namespace
