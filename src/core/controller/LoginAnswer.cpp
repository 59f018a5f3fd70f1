/*
 * Turns the raw login response into a checked LoginAnswer or a text saying why it cannot be used.
 * Read first makes sure the needed parts are present, then converts the number texts through a
 * Reader that remembers the first failure. The two parse functions do the conversion and turn a
 * JSON error into an empty result.
 */
#include "core/controller/LoginAnswer.h"

#include "platform/json/Scalar.h"

namespace TuvraClient::Base {
namespace {

// The scalar only views the text, so it must not outlive the caller's string.
Platform::Json::Scalar TextScalar(std::string_view text) {
    return Platform::Json::Scalar{.Type = Platform::Json::Kind::Text, .Text = text};
}

// Lets Read convert all its numbers in a row and check for failure once at the end. The index is
// not checked here, so the caller must have tested the list's size.
struct Reader {
    std::string Problem;

    float Decimal(const std::vector<std::string>& texts, std::size_t index, const char* key) {
        const auto value = ParseDecimal(texts[index]);
        if (!value) {
            Fail(key, index, texts[index]);
        }
        // The zero is only a filler: Problem is set by then, and Read refuses the answer.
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
        // Only the first failure is kept. With walk texts "abc" and "x", the result is "walk[0] is
        // not a number: 'abc'".
        if (Problem.empty()) {
            Problem = std::string(key) + "[" + std::to_string(index) + "] is not a number: '" + text + "'";
        }
    }
};

} // namespace

// The wire's own number coercions, so a login text reads exactly as the same text would in any other field.
std::optional<float> ParseDecimal(std::string_view text) {
    try {
        return Platform::Json::ToFloat32(TextScalar(text));
    } catch (const Platform::Json::JsonError&) {
        return std::nullopt;
    }
}

std::optional<int> ParseInteger(std::string_view text) {
    try {
        // Reading and narrowing share one try block, so a JsonError from either step gives an
        // empty result.
        return Platform::Json::NarrowInteger<int>(Platform::Json::ToInteger(TextScalar(text)));
    } catch (const Platform::Json::JsonError&) {
        return std::nullopt;
    }
}

std::variant<LoginAnswer, std::string> LoginAnswer::Read(const Network::Responses::AuthResponse& response) {
    if (!response.info) {
        return std::string("the answer has no 'info'");
    }
    // These size checks must stay ahead of the conversions, which index the lists directly. Extra
    // entries are ignored.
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
