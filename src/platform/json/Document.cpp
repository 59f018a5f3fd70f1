#include "platform/json/Document.h"

#include "platform/json/JsonError.h"

#include <atomic>
#include <new>
#include <simdjson.h>

namespace Platform::Json {

namespace {

std::atomic<std::uint64_t> parseCount{0};

// The parser holds only scratch buffers that grow to the largest text seen; the tree itself goes into each
// Document's own storage, so one parser per thread serves every Document.
simdjson::dom::parser& ThreadParser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

} // namespace

struct Document::Impl {
    simdjson::dom::document Tree;
    simdjson::dom::element Root;
};

Document::Document(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Document::Document(Document&& other) noexcept = default;
Document& Document::operator=(Document&& other) noexcept = default;
Document::~Document() = default;

Document Document::Parse(std::string_view text) {
    parseCount.fetch_add(1, std::memory_order_relaxed);
    if (text.empty()) {
        throw JsonError("not valid JSON: the text is empty");
    }
    auto impl = std::make_unique<Impl>();
    // The parser copies the text into its own padded buffer, so the caller's text may go away afterwards.
    const simdjson::error_code error =
        ThreadParser().parse_into_document(impl->Tree, text.data(), text.size(), true).get(impl->Root);
    if (error != simdjson::SUCCESS) {
        throw JsonError(std::string("not valid JSON: ") + simdjson::error_message(error));
    }
    return Document(std::move(impl));
}

Value Document::Root() const {
    Value root;
    static_assert(sizeof(simdjson::dom::element) <= sizeof(root._handle.Bytes));
    new (root._handle.Bytes) simdjson::dom::element(_impl->Root);
    return root;
}

std::uint64_t Document::ParseCount() {
    return parseCount.load(std::memory_order_relaxed);
}

} // namespace Platform::Json
