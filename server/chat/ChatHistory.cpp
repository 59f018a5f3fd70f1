/*
 * Keeps the newest chat lines in memory and passes each new one on to a store, a save function or
 * the file, in that order of preference. Load fills the lines from the file, and UseStore may then
 * swap them for those of a store, so Load has to come first for old lines to move over. The
 * counter _nextId is shared by all of these and is only raised past the ids already seen, so a new
 * line does not repeat the id of a kept one.
 */
#include "server/chat/ChatHistory.h"

#include "platform/common/Log.h"
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/json/Writer.h"
#include "platform/storage/AtomicFile.h"
#include "server/storage/StateFile.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>
#include <utility>

namespace TuvraServer {

namespace {

// The whole text must be a number: "42" gives 42, while "42a", an empty text or a value beyond 64
// bits gives 0, which cannot raise the callers' counter.
std::uint64_t IdNumber(std::string_view id) {
    std::uint64_t value = 0;
    const auto [end, code] = std::from_chars(id.data(), id.data() + id.size(), value);
    return code == std::errc() && end == id.data() + id.size() ? value : 0;
}

} // namespace

ChatHistory::ChatHistory(std::filesystem::path file, std::size_t capacity)
    : _file(std::move(file)), _capacity(std::max<std::size_t>(capacity, 1)) {}

bool ChatHistory::Load(std::string* error) {
    const auto reset = [this] {
        _lines.clear();
        _nextId = 1;
    };
    return ReadStateFile(_file, "a chat history", error, reset, [this](const Platform::Json::Value& root) {
        // Read into a local first, so an exception while reading leaves _lines and _nextId
        // untouched.
        std::vector<ChatLine> lines;
        if (const auto list = root.Find("lines")) {
            Platform::Json::ReadValue(*list, lines);
        }
        std::uint64_t nextId = 1;
        if (const auto value = root.Find("nextid")) {
            nextId = static_cast<std::uint64_t>(std::max<std::int64_t>(1, value->AsInteger()));
        }
        // With a capacity of 100 and 130 lines in the file, the first 30 are skipped and the
        // newest 100 stay.
        const std::size_t skip = lines.size() > _capacity ? lines.size() - _capacity : 0;
        _lines.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(skip)),
                      std::make_move_iterator(lines.end()));
        // The file's counter may be missing or behind: a "nextid" of 5 beside a kept line with id
        // 9 gives 10.
        for (const ChatLine& line : _lines) {
            nextId = std::max(nextId, IdNumber(line.Id) + 1);
        }
        _nextId = nextId;
    });
}

const ChatLine& ChatHistory::Add(ChatLine line) {
    line.Id = std::to_string(_nextId++);
    _lines.push_back(std::move(line));
    // The capacity is at least 1, so the line just added survives and _lines.back() stays valid
    // below.
    while (_lines.size() > _capacity) {
        _lines.pop_front();
    }
    std::string error;
    if (_store != nullptr) {
        try {
            _store->AppendChatLine(_lines.back(), _capacity);
        } catch (const std::exception& failure) {
            Platform::Log::Error(std::string("chat line not stored: ") + failure.what());
        }
    } else if (_saveWith) {
        _saveWith(_file, Text(), Platform::Storage::AtomicFile::PrivateMode);
    } else if (!Save(&error)) {
        Platform::Log::Error("chat history not saved: " + error);
    }
    return _lines.back();
}

void ChatHistory::UseStore(IChatLineStore& store) {
    std::vector<ChatLine> stored = store.LoadChatLines(_capacity);
    if (stored.empty() && !_lines.empty()) {
        store.ImportChatLines(std::vector<ChatLine>(_lines.begin(), _lines.end()));
        Platform::Log::Info("chat: " + std::to_string(_lines.size()) + " lines moved from " + _file.string() +
                            " into the store");
    } else {
        _lines.assign(std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()));
        for (const ChatLine& line : _lines) {
            _nextId = std::max(_nextId, IdNumber(line.Id) + 1);
        }
    }
    // Set last: if loading or importing throws, Add goes on saving the way it did before.
    _store = &store;
}

std::vector<ChatLine> ChatHistory::VisibleTo(std::string_view uid) const {
    std::vector<ChatLine> visible;
    std::copy_if(_lines.begin(), _lines.end(), std::back_inserter(visible),
                 [&](const ChatLine& line) { return line.IsVisibleTo(uid); });
    return visible;
}

bool ChatHistory::Save(std::string* error) const {
    std::error_code code;
    std::filesystem::create_directories(_file.parent_path(), code);
    // Private lines are in here too.
    return Platform::Storage::AtomicFile::Write(_file, Text(), error,
                                                Platform::Storage::AtomicFile::PrivateMode);
}

std::string ChatHistory::Text() const {
    Platform::Json::Writer writer;
    writer.BeginObject();
    writer.Key("nextid");
    writer.Unsigned(_nextId);
    writer.Key("lines");
    writer.BeginArray();
    for (const ChatLine& line : _lines) {
        Platform::Json::WriteValue(writer, line);
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(writer.Text());
}

} // namespace TuvraServer
