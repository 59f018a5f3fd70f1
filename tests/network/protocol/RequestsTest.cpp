/*
 * Pins the exact JSON text that request records turn into. A lambda fills in a record, Text
 * converts it to a string and reads that string back, and the resulting row of text and expected
 * JSON goes into one table. A single loop then compares the two columns. The comparison is on
 * text, so key order, number format and omitted keys count as much as values. Fixed values such as
 * the command name are never set by the lambdas, so their presence in the text shows that the
 * records supply them.
 */
#include "network/APIRequest.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/BagRequests.h"
#include "network/requests/BattleRequests.h"
#include "network/requests/MagicRequests.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraClient::Network::Requests {
namespace {

using namespace UserMessages;

// One row of the table. The text is computed while the table is being built, so by the time the
// loop runs only plain strings are left to compare.
struct Case {
    const char* name;
    // Owned by the row, because Text returns a temporary string.
    std::string text;
    // Points at a string literal, which outlives the table. Comparing it with a std::string
    // compares the characters, not the pointers.
    const char* expected;
};

// The text of a request as a sender gets it (through the common base), and a check that the same text reads
// back into the same request, which is how the local server sees it.
template <class Make> std::string Text(Make make) {
    const auto request = make();
    // Converting through a reference to the base class shows that the base alone is enough to get
    // the full text of the derived record. If the conversion saw only base members, keys such as
    // login would be missing here.
    const APIRequest& base = request;
    // Direct initialization, so the conversion to a string is spelled out here and also works if
    // the operator is explicit.
    const std::string text(base);
    using Request = std::decay_t<decltype(request)>;
    // Compares text with text, so the records need no equality operator. EXPECT rather than ASSERT
    // is required in a function that returns a value, and it lets the remaining rows be built
    // after a failure. The table has no row name at this point, hence the request text in the
    // message.
    EXPECT_EQ(Platform::Json::FromJson<Request>(text).ToString(), text) << "read back of " << text;
    return text;
}

// A new request type gets a row here with its optional members both set and unset where that
// changes the text. Long expected texts are split into adjacent raw literals, which the compiler
// joins without a separator, so a comma between keys has to sit inside one of the pieces.
TEST(Requests, EachWritesItsKeysInOrderWithItsFixedValues) {
    const Case cases[] = {
        {"AuthRequest", Text([] {
             AuthRequest r;
             r.login = "hero";
             r.pwd = "се\"кр\\ет";
             r.digpwd = "1234";
             r.client = "android";
             r.version = "0.1057";
             return r;
         }),
         R"({"cmd":"auth","v":"0.72","login":"hero","pwd":"се\"кр\\ет","digpwd":"1234","client":"android",)"
         R"("version":"0.1057"})"},
        {"AuthRequest without a digit code", Text([] {
             // digpwd stays unset here and is still written, as an empty text. Compare
             // ExitRequest, whose unset town drops the key altogether: whether an unset member
             // shows up depends on the record.
             AuthRequest r;
             r.login = "hero";
             r.pwd = "p";
             r.client = "android";
             r.version = "0.1057";
             return r;
         }),
         R"({"cmd":"auth","v":"0.72","login":"hero","pwd":"p","digpwd":"","client":"android","version":"0.1057"})"},
        {"SetRoomRequest", Text([] { return SetRoomRequest(); }), R"({"cmd":"room","chid":"1"})"},
        {"ListRequest", Text([] { return ListRequest(); }), R"({"cmd":"list"})"},
        {"PingRequest", Text([] { return PingRequest(); }), R"({"cmd":"ping"})"},
        {"LogoutRequest", Text([] { return LogoutRequest(); }), R"({"cmd":"logout"})"},
        {"ExitRequest", Text([] {
             ExitRequest r;
             // With the town set the key follows cmd. The next row leaves it unset, and the text
             // ends after cmd.
             r.town = "2";
             return r;
         }),
         R"({"cmd":"exit","town":"2"})"},
        {"ExitRequest without a town", Text([] { return ExitRequest(); }), R"({"cmd":"exit"})"},
        {"ChatMessageRequest to everybody", Text([] {
             ChatMessageRequest r;
             // The C++ literal ends in a real newline character. In the raw expected text the same
             // \n is two characters, the JSON escape.
             r.msg = "Привет, \"всем\"\n";
             return r;
         }),
         R"({"cmd":"msg","msg":"Привет, \"всем\"\n"})"},
        {"ChatMessageRequest private", Text([] {
             ChatMessageRequest r;
             r.msg = "hi";
             // Setting tid is the only difference in shape from the message to everybody, whose
             // text has no tid key at all.
             r.tid = "17";
             return r;
         }),
         R"({"cmd":"msg","msg":"hi","tid":"17"})"},
        {"MapRequest", Text([] {
             MapRequest r;
             // The id is written as a bare number between ch and pos, although ch is not set here.
             // In ScanRequest and GetItemRequest the same keys come in another order, so one
             // record's layout can't be assumed for the next.
             r.id = 2;
             // Whole floats keep a fraction: 250.0f is written as 250.0 and not as 250.
             r.pos = {250.0f, 0.0f, -500.0f};
             return r;
         }),
         R"({"cmd":"map","ch":"kelvo","id":2,"pos":[250.0,0.0,-500.0]})"},
        {"ScanRequest on map 0", Text([] {
             // id is left alone and comes out as 0. Map 0 therefore has to appear in the text like
             // another map number would; it is not dropped as if it were unset.
             ScanRequest r;
             r.pos = {12.5f, 3.25f, -40.0f};
             r.dir = 90.0f;
             return r;
         }),
         R"({"cmd":"scan","pos":[12.5,3.25,-40.0],"dir":90.0,"ch":"kelvo","id":0})"},
        {"GetItemRequest", Text([] {
             GetItemRequest r;
             r.pos = {1.5f, 0.0f, 2.0f};
             r.id = 1;
             return r;
         }),
         R"({"cmd":"get","pos":[1.5,0.0,2.0],"id":1,"ch":"kelvo"})"},
        {"StartCraftRequest", Text([] {
             StartCraftRequest r;
             // Checks that floats use a short form. Widened to double, 0.1f would print as
             // 0.10000000149011612, and 1e-3f must appear as 0.001 without an exponent.
             r.pos = {0.1f, 0.0f, 1e-3f};
             r.id = 3;
             return r;
         }),
         R"({"cmd":"start_craft","pos":[0.1,0.0,0.001],"id":3,"ch":"kelvo"})"},
        {"StartRobberyRequest", Text([] { return StartRobberyRequest(); }),
         R"({"cmd":"start_robbery","ch":"kelvo"})"},
        {"HealRequest", Text([] { return HealRequest(); }), R"({"cmd":"heal","ch":"kelvo"})"},
        {"AttackRequest", Text([] {
             AttackRequest r;
             // An id given as text stays quoted in the JSON. shid in the ship requests is a number
             // and goes out bare.
             r.tid = "42";
             return r;
         }),
         R"({"cmd":"attack","tid":"42","ch":"kelvo"})"},
        {"AtEnterRequest", Text([] { return AtEnterRequest(); }), R"({"cmd":"at_in","ch":"kelvo"})"},
        {"AtReplyRequest", Text([] {
             AtReplyRequest r;
             r.idx = "3";
             return r;
         }),
         R"({"cmd":"at_reply","idx":"3","ch":"kelvo"})"},
        {"AtExitRequest", Text([] { return AtExitRequest(); }), R"({"cmd":"at_out","ch":"kelvo"})"},
        {"ShipEnterRequest", Text([] {
             ShipEnterRequest r;
             r.shid = 4;
             return r;
         }),
         R"({"cmd":"ship_in","shid":4,"ch":"kelvo"})"},
        {"ShipExitRequest", Text([] {
             ShipExitRequest r;
             r.shid = 4;
             // Signs and fractions survive for each axis: -0.5, 1.0 and 100.0, in the order in
             // which they were given.
             r.pos = {-0.5f, 1.0f, 100.0f};
             return r;
         }),
         R"({"cmd":"ship_out","shid":4,"pos":[-0.5,1.0,100.0],"ch":"kelvo"})"},
        {"BagRequest", Text([] { return BagRequest(); }), R"({"cmd":"bag","ch":"kelvo"})"},
        {"BagTypeRequest", Text([] {
             BagTypeRequest r;
             r.type = "2";
             return r;
         }),
         R"({"cmd":"bag","type":"2","ch":"kelvo"})"},
        {"BagWearRequest", Text([] {
             BagWearRequest r;
             r.item_id = "901";
             return r;
         }),
         R"({"cmd":"wear","item_id":"901","ch":"kelvo"})"},
        {"BagWearLeftRequest", Text([] {
             // Sends the same wear command as BagWearRequest. The fixed left key with the text 1
             // is what tells the two apart.
             BagWearLeftRequest r;
             r.item_id = "901";
             return r;
         }),
         R"({"cmd":"wear","item_id":"901","left":"1","ch":"kelvo"})"},
        {"BagTakeOffRequest", Text([] {
             BagTakeOffRequest r;
             r.item_id = "901";
             return r;
         }),
         R"({"cmd":"unwear","item_id":"901","ch":"kelvo"})"},
        {"UseItemRequest", Text([] {
             UseItemRequest r;
             r.item_id = "77";
             return r;
         }),
         R"({"cmd":"use_item","item_id":"77","ch":"kelvo"})"},
        {"MagicRequest", Text([] { return MagicRequest(); }), R"({"cmd":"magic","ch":"kelvo"})"},
        {"CastRequest", Text([] {
             CastRequest r;
             r.cid = "5";
             return r;
         }),
         R"({"cmd":"cast","cid":"5","ch":"kelvo"})"},
        {"CastRequestPettarget", Text([] {
             CastRequestPettarget r;
             r.cid = "5";
             return r;
         }),
         R"({"cmd":"cast","cid":"5","pettarget":"1","ch":"kelvo"})"},
        {"CastRequestTactic", Text([] {
             // Only cid and tactic are set, yet pettarget is in the text with its fixed value,
             // ahead of tactic. Unlike pettarget, which is quoted, tactic is a number.
             CastRequestTactic r;
             r.cid = "5";
             r.tactic = 2;
             return r;
         }),
         R"({"cmd":"cast","cid":"5","pettarget":"1","tactic":2,"ch":"kelvo"})"},
        {"CastRequestTeleport", Text([] {
             CastRequestTeleport r;
             r.cid = "5";
             r.town = "3";
             return r;
         }),
         R"({"cmd":"cast","cid":"5","town":"3","ch":"kelvo"})"},
        {"CastToCellRequest", Text([] {
             CastToCellRequest r;
             r.cid = "5";
             // Cell coordinates are texts here, as they are in MoveRequest, so they come out
             // quoted: "4" and "7".
             r.x = "4";
             r.y = "7";
             return r;
         }),
         R"({"cmd":"cast","cid":"5","x":"4","y":"7","ch":"kelvo"})"},
        {"CastToEnemyRequest", Text([] {
             CastToEnemyRequest r;
             r.cid = "5";
             r.toid = "88";
             return r;
         }),
         R"({"cmd":"cast","cid":"5","toid":"88","ch":"kelvo"})"},
        {"BattleStatusRequest", Text([] {
             BattleStatusRequest r;
             r.bid = "b1";
             return r;
         }),
         R"({"cmd":"status_battle","bid":"b1","ch":"kelvo"})"},
        {"MoveRequest", Text([] {
             MoveRequest r;
             r.bid = "b1";
             r.x = "3";
             r.y = "2";
             return r;
         }),
         R"({"cmd":"move","bid":"b1","x":"3","y":"2","ch":"kelvo"})"},
        {"TurnRequest with unset slots", Text([] {
             // Four of the eight slots are set. at01, at11, bl10 and bl11 must leave no trace,
             // neither as an empty text nor as null.
             TurnRequest r;
             r.enemy = "88";
             r.bid = "b1";
             r.at00 = "1";
             r.at10 = "2";
             r.bl00 = "3";
             r.bl01 = "4";
             return r;
         }),
         R"({"cmd":"turn","enemy":"88","bid":"b1","at00":"1","at10":"2","bl00":"3","bl01":"4","ch":"kelvo"})"},
        {"TurnRequest with every slot", Text([] {
             // Fills all eight slots to pin their order: at00, at10, at01, at11, then the bl slots
             // with the same digits. Mostly different neighbouring values make a swapped pair
             // visible.
             TurnRequest r;
             r.enemy = "88";
             r.bid = "b1";
             r.at00 = "1";
             r.at10 = "2";
             r.at01 = "3";
             r.at11 = "4";
             r.bl00 = "5";
             r.bl10 = "1";
             r.bl01 = "2";
             r.bl11 = "3";
             return r;
         }),
         R"({"cmd":"turn","enemy":"88","bid":"b1","at00":"1","at10":"2","at01":"3","at11":"4","bl00":"5",)"
         R"("bl10":"1","bl01":"2","bl11":"3","ch":"kelvo"})"},
        {"CapitulateRequest", Text([] {
             CapitulateRequest r;
             r.bid = "b1";
             return r;
         }),
         R"({"cmd":"capitulate","bid":"b1","ch":"kelvo"})"},
        {"PlayerAction", Text([] {
             PlayerAction m;
             // msg can be written to straight away, without creating it first, since the new
             // record already holds a body. Coordinates are texts, so "0" and "-2" stay as given
             // and gain no fraction.
             m.msg->coords = std::vector<std::string>{"1.5", "0", "-2"};
             m.msg->target = std::vector<std::string>{"10", "0", "20.25"};
             // action and map are numbers within the same body whose coordinates are quoted.
             m.msg->action = 3;
             m.msg->map = 1;
             return m;
         }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"upd","coords":["1.5","0","-2"],"target":["10","0","20.25"],)"
         R"("action":3,"map":1}})"},
        {"ChangeMap", Text([] {
             ChangeMap m;
             // The body opens with its own act value, which the record supplies; only the map
             // number comes from the caller.
             m.msg->map = 2;
             return m;
         }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"chmap","map":2}})"},
        {"MoveMode", Text([] {
             MoveMode m;
             m.msg->mode = 1;
             return m;
         }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"mmode","mode":1}})"},
        {"CraftState", Text([] {
             CraftState m;
             m.msg->itemid = 123456;
             m.msg->level = 2;
             m.msg->done = 1;
             return m;
         }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"crstate","itemid":123456,"level":2,"done":1}})"},
        {"ItemColleted", Text([] {
             ItemColleted m;
             // A negative id must keep its sign.
             m.msg->itemid = -5;
             return m;
         }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"coll","itemid":-5}})"},
        {"ShouldRequestList", Text([] { return ShouldRequestList(); }),
         R"({"cmd":"msg","ch":"kelvo","msg":{"act":"reqlst"}})"},
    };
    // Runs after the conversions and read-back checks have finished, so a read-back failure is
    // reported before the mismatches found here.
    for (const Case& c : cases) {
        // A mismatch does not stop the loop, and the row name tells which request it belongs to.
        EXPECT_EQ(c.text, c.expected) << c.name;
    }
}

} // namespace
} // namespace TuvraClient::Network::Requests
