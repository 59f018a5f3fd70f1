/*
 * Turns one parsed HTTP request into one complete answer held in memory. Requests that could not
 * be parsed and methods other than GET and HEAD are answered first; then the path, cut from the
 * target, picks the home page, a picture or a 404. A picture name is percent-decoded, looked up in
 * the picture folder, read whole and sent with a type taken from its extension.
 */
#include "server/http/WebSite.h"

#include "platform/common/Log.h"

#include <algorithm>
#include <array>
#include <curl/curl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace TuvraServer {
namespace {

using Platform::Net::HttpAnswer;
using Platform::Net::HttpRequest;

// Both prefixes lead to the same folder. The closing slash is part of the match, so "/pics" alone
// gets a 404.
constexpr std::array PicturePrefixes{std::string_view("/pics/"), std::string_view("/upload/")};

constexpr std::string_view HomePage = R"(<!DOCTYPE html>
<html lang="ru">
<head><meta charset="utf-8"><title>Тувра</title></head>
<body>
<h1>Тувра</h1>
<p>Игровой сервер. Картинки игры: /pics/ИМЯ.</p>
</body>
</html>
)";

HttpAnswer TextAnswer(int status, std::string text) {
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(text) + "\n"};
}

// The target's path: what comes before a query or a fragment.
std::string_view PathOf(std::string_view target) {
    // With neither mark present find_first_of gives npos and the whole target stays.
    // "/pics/a.png?v=2" gives "/pics/a.png". The result is a view into the target and must not
    // outlive it.
    return target.substr(0, target.find_first_of("?#"));
}

// Percent-decoded; nothing when the text would decode to a NUL byte.
std::optional<std::string> Decoded(std::string_view encoded) {
    int length = 0;
    // curl allocates the decoded text, so it has to be released with curl_free; the unique_ptr
    // does that on every return.
    const std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, encoded.data(), static_cast<int>(encoded.size()), &length), &curl_free);
    if (!decoded) {
        return std::nullopt;
    }
    std::string text(decoded.get(), static_cast<std::size_t>(length));
    // A "%00" decodes to a NUL, and system calls that take a path as a C string would stop reading
    // the name there.
    if (text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

WebSite::WebSite(PictureFolder pictures) : _pictures(std::move(pictures)) {}

std::string_view WebSite::ContentTypeOf(std::string_view fileName) {
    struct Kind {
        std::string_view Extension;
        std::string_view Type;
    };
    constexpr std::array Kinds{
        Kind{".png", "image/png"},
        Kind{".gif", "image/gif"},
        Kind{".svg", "image/svg+xml"},
        Kind{".jpg", "image/jpeg"},
        Kind{".html", "text/html; charset=utf-8"},
        Kind{".json", "application/json"},
        Kind{".txt", "text/plain; charset=utf-8"},
    };
    for (const Kind& kind : Kinds) {
        // The name must be longer than the extension, so a file called just ".png" gets the
        // fallback type. The comparison is case-sensitive: "a.PNG" gets it too.
        if (fileName.size() > kind.Extension.size() && fileName.ends_with(kind.Extension)) {
            return kind.Type;
        }
    }
    return "application/octet-stream";
}

HttpAnswer WebSite::Answer(const HttpRequest& request) const {
    // A non-zero Unreadable is itself the status to answer with, and it is tested before the
    // method and target are used.
    if (request.Unreadable != 0) {
        return TextAnswer(request.Unreadable, "The request could not be read.");
    }
    if (request.Method != "GET" && request.Method != "HEAD") {
        HttpAnswer answer = TextAnswer(405, "Only GET and HEAD are served.");
        // HTTP requires a 405 answer to name the methods that are allowed.
        answer.Headers.emplace_back("Allow", "GET, HEAD");
        return answer;
    }
    const std::string_view path = PathOf(request.Target);
    if (path == "/") {
        return {200, {{"Content-Type", "text/html; charset=utf-8"}}, std::string(HomePage)};
    }
    for (const std::string_view prefix : PicturePrefixes) {
        if (path.starts_with(prefix)) {
            return Picture(path.substr(prefix.size()));
        }
    }
    return TextAnswer(404, "Not found.");
}

HttpAnswer WebSite::Picture(std::string_view encodedName) const {
    const std::optional<std::string> name = Decoded(encodedName);
    // Decoding comes before the lookup, so the folder judges the real name: "%2e%2e/" reaches Find
    // as "../".
    const std::optional<std::filesystem::path> file = name ? _pictures.Find(*name) : std::nullopt;
    if (!file) {
        return TextAnswer(404, "Not found.");
    }
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) {
        Platform::Log::Warning("web side: cannot read " + file->string());
        return TextAnswer(500, "The picture could not be read.");
    }
    // The type comes from the file found, not the name asked for: a request for "5" that finds
    // "5.png" is sent as image/png. A client may keep the picture for 3600 seconds, so a replaced
    // file can take an hour to show.
    return {200,
            {{"Content-Type", std::string(ContentTypeOf(file->filename().string()))},
             {"Cache-Control", "max-age=3600"}},
            std::move(*bytes)};
}

} // namespace TuvraServer
