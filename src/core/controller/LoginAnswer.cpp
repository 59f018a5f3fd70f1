#include "core/controller/LoginAnswer.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace TuvraClient::Base {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Blank = " \t\r\n";
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

// from_chars takes no leading '+'; the en-US format does.
std::string_view WithoutPlus(std::string_view text) {
    return text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
}

template <class Number> std::optional<Number> ParseWhole(std::string_view text, auto... format) {
    text = WithoutPlus(Trimmed(text));
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, format...);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

struct Reader {
    std::string Problem;

    float Decimal(const std::vector<std::string>& texts, std::size_t index, const char* key) {
        const auto value = ParseDecimal(texts[index]);
        if (!value) {
            Fail(key, index, texts[index]);
        }
        return value.value_or(0.0f);
    }

    int Integer(const std::vector<std::string>& texts, std::size_t index, const char* key) {
        const auto value = ParseInteger(texts[index]);
        if (!value) {
            Fail(key, index, texts[index]);
        }
        return value.value_or(0);
    }

    void Fail(const char* key, std::size_t index, const std::string& text) {
        if (Problem.empty()) {
            Problem = std::string(key) + "[" + std::to_string(index) + "] is not a number: '" + text + "'";
        }
    }
};

} // namespace

std::optional<float> ParseDecimal(std::string_view text) {
    const auto value = ParseWhole<float>(text, std::chars_format::general);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInteger(std::string_view text) {
    return ParseWhole<int>(text);
}

std::variant<LoginAnswer, std::string> LoginAnswer::Read(const Network::Responses::AuthResponse& response) {
    if (!response.info) {
        return std::string("the answer has no 'info'");
    }
    if (!response.walk || response.walk->size() < 2) {
        return std::string("'walk' needs two entries");
    }
    if (!response.pos || response.pos->size() < 4) {
        return std::string("'pos' needs four entries");
    }
    Reader reader;
    LoginAnswer answer;
    answer.Uid = response.uid.value_or("");
    answer.Race = response.info->rc;
    answer.Male = response.info->sex == "m";
    answer.AccLvl = response.info->acclvl;
    answer.MaxRunTime = reader.Decimal(*response.walk, 0, "walk");
    answer.WalkTime = reader.Decimal(*response.walk, 1, "walk");
    answer.SpawnMapId = reader.Integer(*response.pos, 0, "pos");
    answer.SpawnPosition = {reader.Decimal(*response.pos, 1, "pos"), reader.Decimal(*response.pos, 2, "pos"),
                            reader.Decimal(*response.pos, 3, "pos")};
    answer.Craft = response.craft;
    answer.BattleId = response.bid;
    if (!reader.Problem.empty()) {
        return reader.Problem;
    }
    return answer;
}

} // namespace TuvraClient::Base
