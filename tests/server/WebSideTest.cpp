/*
 * Sends real HTTP requests through libcurl to a host started by the fixture and checks the status,
 * headers and body that come back. The fixture first writes a small picture folder to disk, then
 * hands the host two callbacks: a site over that folder and a clock with a fixed start. Requests
 * go through Fetch, whose curl callbacks gather the answer into a Fetched. One test also logs a
 * game client in on the same port, and the WebClockTest cases use the clock without a host.
 */
#include "e2e/support/ScrambledClient.h"
#include "server/HostWithAlice.h"
#include "server/ServerTestSupport.h"
#include "server/http/WebClock.h"
#include "server/http/WebSite.h"

#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace TuvraServer {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// Status stays 0 when the transfer fails, so a test that expects a code fails instead of reading a
// half-received answer as good. A repeated header keeps its last value.
struct Fetched {
    long Status = 0;
    std::string Body;
    std::map<std::string, std::string> Headers; // names in lower case
};

// curl may deliver a body in several pieces, hence the append. Returning anything but the full
// byte count makes curl abort the transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// curl passes one header line per call. The status line and the closing blank line have no colon
// and are skipped; cutting at the first colon keeps those inside a date's time in the value.
std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* out) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // For "Allow: GET\r\n" the colon is at 5, start is 7 and end is 9, which gives "GET". With
        // an empty value start lands on the line ending, past end, and the result is an empty
        // string.
        const auto start = line.find_first_not_of(' ', colon + 1);
        const auto end = line.find_last_not_of("\r\n");
        (*static_cast<std::map<std::string, std::string>*>(out))[name] =
            start <= end ? line.substr(start, end - start + 1) : std::string();
    }
    return size * count;
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// One request with libcurl, the path sent exactly as written (no dot-segment squashing). On a handle
// given, curl keeps the connection between requests when the server lets it.
Fetched Fetch(CURL* handle, const std::string& url, const std::string& method = "GET",
              const std::string& extraHeader = {}) {
    Fetched fetched;
    // Holds a handle only when the caller gave none; a null unique_ptr frees nothing, so the
    // caller's handle stays open for its next request.
    const Curl owned(handle == nullptr ? curl_easy_init() : nullptr, &curl_easy_cleanup);
    CURL* const curl = handle == nullptr ? owned.get() : handle;
    // curl does not copy the header list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        extraHeader.empty() ? nullptr : curl_slist_append(nullptr, extraHeader.c_str()),
        &curl_slist_free_all);
    // A reused handle remembers its options. The header list and the pointers into this call's
    // result are therefore set on every call, and a null list clears the previous one. The method
    // options further down are set only when needed and would stick, so keep a shared handle to
    // one method.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.Body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &KeepHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &fetched.Headers);
    // HEAD needs its own option: with only the method name replaced, curl would wait for the body
    // that content-length announces.
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.Status);
    }
    return fetched;
}

Fetched Fetch(const std::string& url, const std::string& method = "GET") {
    return Fetch(nullptr, url, method);
}

// Binary mode keeps the line-ending bytes of the PNG signature as they are. The temporary stream
// closes at the end of the statement, so the file is complete on return.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A picture folder with a secret beside it, and links leading in and out of the folder.
struct PictureTree {
    PictureTree() {
        WriteFile(Pictures() / "sword.png", Png);
        WriteFile(Pictures() / "fire.gif", Gif);
        WriteFile(Pictures() / "items" / "herb.png", Png);
        WriteFile(root.Path() / "secret.txt", "the password");
        fs::create_symlink(root.Path() / "secret.txt", Pictures() / "leak.png");
        fs::create_symlink(Pictures() / "sword.png", Pictures() / "blade.png");
    }
    fs::path Pictures() const { return root.Path() / "pictures"; }

    // The 8 signature bytes and 9 of text make 17, the length a HEAD request has to report.
    static inline const std::string Png = std::string("\x89PNG\r\n\x1a\n", 8) + "png bytes";
    static inline const std::string Gif = "GIF89a gif bytes";
    TempFolder root;
};

// 04:15 UTC is 07:15 in Moscow: the morning of the client's clock.
const WebClock::TimePoint ClockStart = *WebClock::ParseInstant("2026-12-23T04:15:00Z");

// The host on a free port, serving the picture tree with its clock set to ClockStart. The tree is the
// first base, so its folder exists before the host starts.
class WebSideTest : protected PictureTree, public Testing::HostWithAlice<SystemServerClock> {
protected:
    WebSideTest() : HostWithAlice(HostOptions(*this)) {}

    // Static because it runs before the host base is constructed, when only the tree is ready. The
    // callbacks share ownership of the site and the clock, which keeps both alive as long as the
    // callbacks themselves.
    static ServerHost::Options HostOptions(const PictureTree& tree) {
        ServerHost::Options options;
        options.Key = "web-side-key";
        auto site = std::make_shared<const WebSite>(PictureFolder(tree.Pictures()));
        options.Http = [site](const Platform::Net::HttpRequest& request) { return site->Answer(request); };
        auto clock = std::make_shared<const WebClock>(ClockStart);
        options.HttpClock = [clock] { return clock->Now(); };
        return options;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(host.Port()) + path;
    }
};

TEST_F(WebSideTest, HomePageIsHtmlWithADateFromTheServersClock) {
    Fetched page = Fetch(Url("/"));
    EXPECT_EQ(page.Status, 200);
    EXPECT_EQ(page.Headers["content-type"], "text/html; charset=utf-8");
    EXPECT_NE(page.Body.find("<html"), std::string::npos);
    EXPECT_EQ(page.Headers["content-length"], std::to_string(page.Body.size()));
    // Checked before operator[], which would insert an empty entry for a missing header.
    ASSERT_TRUE(page.Headers.count("date"));
    const std::string& date = page.Headers["date"];
    EXPECT_TRUE(date.starts_with("Wed, 23 Dec 2026 04:1")) << date;
    EXPECT_TRUE(date.ends_with(" GMT")) << date;
    const std::time_t read = curl_getdate(date.c_str(), nullptr);
    const std::time_t start = std::chrono::system_clock::to_time_t(ClockStart);
    // HTTP dates carry whole seconds and ClockStart is a whole second, so truncation cannot put
    // the date before it. An unreadable date gives -1 and fails here.
    EXPECT_GE(read, start);
    EXPECT_LT(read, start + 60);
}

TEST_F(WebSideTest, PicturesComeWithTheirTypeUnderBothPrefixes) {
    struct Case {
        const char* Path;
        const char* Type;
        std::string Body;
    };
    // Besides plain names, these cover a missing extension, a query to be ignored, an encoded
    // slash and a link that stays inside the folder.
    const Case cases[] = {
        {"/pics/sword.png", "image/png", PictureTree::Png},
        {"/upload/sword.png", "image/png", PictureTree::Png},
        {"/pics/fire.gif", "image/gif", PictureTree::Gif},
        {"/pics/sword", "image/png", PictureTree::Png},
        {"/pics/fire", "image/gif", PictureTree::Gif},
        {"/pics/items/herb.png?v=2", "image/png", PictureTree::Png},
        {"/pics/items%2Fherb.png", "image/png", PictureTree::Png},
        {"/pics/blade.png", "image/png", PictureTree::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        Fetched picture = Fetch(Url(c.Path));
        EXPECT_EQ(picture.Status, 200);
        EXPECT_EQ(picture.Headers["content-type"], c.Type);
        EXPECT_EQ(picture.Body, c.Body);
        EXPECT_TRUE(picture.Headers.count("date"));
    }
}

TEST_F(WebSideTest, HeadTellsTheLengthWithoutTheBody) {
    Fetched head = Fetch(Url("/pics/sword.png"), "HEAD");
    EXPECT_EQ(head.Status, 200);
    EXPECT_EQ(head.Body, "");
    EXPECT_EQ(head.Headers["content-length"], std::to_string(PictureTree::Png.size()));
    EXPECT_EQ(head.Headers["content-type"], "image/png");
    EXPECT_TRUE(head.Headers.count("date"));
}

TEST_F(WebSideTest, NothingOutsideThePictureFolderIsServed) {
    // Plain and encoded dot segments, absolute paths, the link leading out, folders, an encoded
    // zero byte and near misses of the prefix. They reach the server unchanged only because Fetch
    // turns off curl's path squashing.
    const char* paths[] = {
        "/pics/../secret.txt",
        "/pics/%2e%2e/secret.txt",
        "/pics/%2E%2E%2Fsecret.txt",
        "/pics/items/../../secret.txt",
        "/pics//etc/passwd",
        "/pics/%2Fetc%2Fpasswd",
        "/pics/leak.png",
        "/pics/leak",
        "/pics/",
        "/pics/items",
        "/pics/sword.png%00.gif",
        "/pics/missing.png",
        "/secret.txt",
        "/picsword.png",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Fetched answer = Fetch(Url(path));
        EXPECT_EQ(answer.Status, 404);
        EXPECT_EQ(answer.Body.find("password"), std::string::npos);
        EXPECT_TRUE(answer.Headers.count("date"));
    }
}

TEST_F(WebSideTest, OnlyGetAndHeadAreServed) {
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
        SCOPED_TRACE(method);
        // The picture exists, so the 405 is due to the method alone.
        Fetched answer = Fetch(Url("/pics/sword.png"), method);
        EXPECT_EQ(answer.Status, 405);
        EXPECT_EQ(answer.Headers["allow"], "GET, HEAD");
        EXPECT_TRUE(answer.Headers.count("date"));
    }
}

TEST_F(WebSideTest, AConnectionServesOneRequestAfterAnother) {
    const Curl curl(curl_easy_init(), &curl_easy_cleanup);
    EXPECT_EQ(Fetch(curl.get(), Url("/pics/sword.png")).Status, 200);
    // The 404 in the middle shows that an error answer leaves the connection open too.
    EXPECT_EQ(Fetch(curl.get(), Url("/pics/missing.png")).Status, 404);
    const Fetched third = Fetch(curl.get(), Url("/pics/fire.gif"));
    EXPECT_EQ(third.Body, PictureTree::Gif);
    // curl reports the connections opened for the last transfer, so 0 means the third request
    // reused one. Starting from -1 keeps a failed query from passing.
    long newConnections = -1;
    curl_easy_getinfo(curl.get(), CURLINFO_NUM_CONNECTS, &newConnections);
    EXPECT_EQ(newConnections, 0);
}

TEST_F(WebSideTest, AnOversizedRequestHeadIsRefusedWithADate) {
    // The same path answers 200 without the padding, so the long header alone brings the 431.
    const Fetched answer = Fetch(nullptr, Url("/"), "GET", "X-Padding: " + std::string(9000, 'a'));
    EXPECT_EQ(answer.Status, 431);
    EXPECT_EQ(answer.Headers.count("date"), 1u);
    EXPECT_EQ(answer.Headers.at("connection"), "close");
    // The port goes on answering.
    EXPECT_EQ(Fetch(Url("/")).Status, 200);
}

TEST_F(WebSideTest, TheGameStillTalksOnTheSamePort) {
    EXPECT_EQ(Fetch(Url("/")).Status, 200);
    TuvraTests::ScrambledClient client(host.Url(), "web-side-key");
    ASSERT_TRUE(client.WaitOpen());
    client.Send(
        R"({"cmd":"auth","login":"alice","pwd":"alice-pw","digpwd":"","client":"android","version":"0.1057"})");
    const auto answer = client.AnswerTo("auth");
    ASSERT_TRUE(answer);
    EXPECT_EQ(Testing::TextOf(*answer, "r"), "1");
}

TEST(WebClockTest, ReadsOnlyWholeUtcInstants) {
    // The first instant is 20810 days after 1970-01-01, or 1797984000 seconds, plus 15300 for
    // 04:15.
    const std::pair<const char*, std::optional<std::time_t>> cases[] = {
        {"2026-12-23T04:15:00Z", 1797999300},
        {"1970-01-01T00:00:00Z", 0},
        {"2026-12-23T04:15:00", std::nullopt},
        {"2026-12-23 04:15:00Z", std::nullopt},
        {"2026-12-23T04:15:00+03:00", std::nullopt},
        {"2026-12-23T04:15:00Zmore", std::nullopt},
        {"2026-02-30T04:15:00Z", std::nullopt},
        {"2026-12-23T24:15:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto read = WebClock::ParseInstant(text);
        // Stops at a mismatch, so read is never dereferenced while empty.
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(std::chrono::system_clock::to_time_t(*read), *expected);
        }
    }
}

TEST(WebClockTest, AFixedStartRunsOnWithRealTime) {
    // Taken before the clock is built, and elapsed is measured after the second reading, so
    // elapsed spans the clock's whole run and bounds it from above; the sleep bounds it from
    // below.
    const auto before = std::chrono::steady_clock::now();
    const WebClock clock(ClockStart);
    const auto first = clock.Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto second = clock.Now();
    const auto elapsed = std::chrono::steady_clock::now() - before;
    EXPECT_GE(first, ClockStart);
    EXPECT_GE(second - ClockStart, std::chrono::milliseconds(30));
    EXPECT_LE(second - ClockStart, elapsed);
}

} // namespace
} // namespace TuvraServer
