#pragma once

#include "platform/json/Value.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Platform::Json {

// One JSON text parsed once into a tree that is kept for reading. The text itself is not needed after
// Parse returns. Moving a Document keeps the Values taken from it valid.
class Document {
public:
    // Throws JsonError "not valid JSON: ..." when the text is not one JSON value.
    static Document Parse(std::string_view text);

    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    Value Root() const;

    // How many texts this process has parsed so far: lets tests and benchmarks see that a message is
    // parsed once however many readers it has.
    static std::uint64_t ParseCount();

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Json
