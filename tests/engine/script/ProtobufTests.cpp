/*
 * Runs the `pb` Lua module against two files from the build folder, a schema and a reference
 * message. The fixture loads the schema before each test, and the tests then work inside Lua,
 * where a failed `assert` or `raises` ends the script. Encoded bytes are compared whole, so the
 * order of map entries and the presence of a field count as much as the values.
 */
#include "ScriptTest.h"
#include "engine/core/Files.h"
#include "engine/script/ProtobufModule.h"

using namespace engine;

namespace {

class Protobuf : public test::ScriptTest {
protected:
    Protobuf()
    {
        Open();
        lua->AddBuiltInModule("pb", &OpenProtobufModule);
        const auto made = test::BuildFolder() / "tests/engine/script";
        lua->GetGlobals()->Set("schema", ReadFile(made / "sample.desc"));
        lua->GetGlobals()->Set("reference", ReadFile(made / "sample.bin"));
        Run(R"(pb = require "pb"; assert(pb.load(schema)))");
    }
};

TEST_F(Protobuf, EncodesTheBytesThatTheReferenceCompilerDoes)
{
    // The balance is -(2^53 + 1), which no double can hold, so integers must not pass through one.
    // 300.0 is a float in Lua but whole, and goes out as an integer. Lua promises no order for the
    // keys of `scores`, so the encoder has to fix one for the bytes to match.
    Run(R"(assert(reference == pb.encode("sample.Save", {
        level = -3, balance = -9007199254740993, id = -1, volume = 0.5, time = 0.1, done = true, title = "第一章",
        blob = "\0\255", mode = "HARD", stars = {3, 0, 300.0}, items = {{name = "key", count = 4000000000}, {}},
        scores = {b = 2, a = 1, c = 0}, slots = {[7] = {name = "map"}}, login = {user = "ann"}, coins = 0})))");
}

TEST_F(Protobuf, DecodesTheReferenceCompilersBytes)
{
    // The mode went in by name and comes back as its number, 2. Unset `retries` reads as its
    // default while unset `zone` is nil. Loading the same schema twice is allowed, and a type name
    // may start with a dot.
    Run(R"(
        local save = pb.decode("sample.Save", reference)
        assert(save.level == -3 and save.balance == -9007199254740993 and save.id == -1)
        assert(save.volume == 0.5 and save.time == 0.1 and save.done == true and save.mode == 2)
        assert(save.title == "第一章" and save.blob == "\0\255" and table.concat(save.stars, " ") == "3 0 300")
        assert(#save.items == 2 and save.items[1].count == 4000000000 and save.items[2].name == "")
        assert(save.scores.b == 2 and save.scores.c == 0 and save.slots[7].name == "map")
        assert(save.login.retries == 3 and save.login.zone == nil and save.coins == 0 and save.gift == nil)

        assert(pb.load(schema))
        local empty = pb.decode(".sample.Save", "")
        assert(empty.level == 0 and empty.done == false and next(empty.items) == nil and empty.login == nil)
    )");
}

TEST_F(Protobuf, RefusesWhatDoesNotFit)
{
    // Each key is a part of the error its value must raise. `loop` contains itself. `wide` shares
    // its tables, so it is small in Lua, but n rounds would encode to over 2^n - 1 MiB. `deep`
    // grows by four bytes a round, two of them the length, low seven bits first: the last round
    // wraps 796 bytes and writes 156 and 6, as 6 * 128 + 28 = 796. "lever" is as long as "level",
    // so that schema still parses but contradicts the loaded one; the parentheses drop the count
    // that `gsub` also returns.
    Run(R"(
        local loop, wide = {}, {}
        loop.history = {loop}
        local megabyte = ("x"):rep(1 << 20)
        for _ = 1, 40 do wide = {blob = megabyte, history = {wide, wide}} end
        for part, save in pairs {
            ["sample.Save.level: expected number, got string"] = {level = "1"},
            ["1.5 is no int32"] = {level = 1.5},
            ["-1 is no uint32"] = {items = {{count = -1}}},
            ["has no value 'MEDIUM'"] = {mode = "MEDIUM"},
            ["stars: expected table"] = {stars = 1},
            ["key: expected string"] = {scores = {5}},
            ["not UTF-8"] = {title = "\255"},
            ["more than one"] = {coins = 1, gift = "hat"},
            ["lacks login.user"] = {login = {}},
            ["region: sample.Login.Region has no value 3"] = {login = {user = "ann", region = 3}},
            ["visited: sample.Login.Region has no value 0"] = {login = {user = "ann", visited = {1, 0}}},
            ["nested more than"] = loop,
            ["too large"] = wide,
        } do raises(part, pb.encode, "sample.Save", save) end

        local deep = ""
        for _ = 1, 200 do deep = "\138\1" .. string.char(#deep & 127 | 128, #deep >> 7) .. deep end
        raises("pb.decode: the bytes are no valid sample.Save", pb.decode, "sample.Save", deep)
        raises("no valid sample.Save", pb.decode, "sample.Save", reference:sub(1, -2))
        raises("no message type 'Nothing'", pb.decode, "Nothing", "")
        raises("pb.load: the bytes are no valid", pb.load, schema:sub(1, -2))
        raises("pb.load: sample.proto", pb.load, (schema:gsub("level", "lever")))
    )");
}

TEST_F(Protobuf, ARoundTripKeepsWhatWasAbsentAbsent)
{
    // A default that is read must not turn into a field that is set: encoding the decoded login
    // gives the same bytes until `retries` is assigned, even though it is assigned the same 3.
    // `mode` keeps the unnamed number 7, whereas `region` refuses numbers without a name.
    Run(R"(
        local bytes = pb.encode("sample.Login", {user = "ann", region = 2})
        local login = pb.decode("sample.Login", bytes)
        assert(login.retries == 3 and login.region == 2 and login.zone == nil)
        assert(pb.encode("sample.Login", login) == bytes)
        login.retries = 3
        assert(pb.encode("sample.Login", login) ~= bytes)

        local open = pb.decode("sample.Save", pb.encode("sample.Save", {mode = 7, login = {user = "ann"}}))
        assert(open.mode == 7 and pb.encode("sample.Save", open) == pb.encode("sample.Save", {mode = 7, login = {user = "ann"}}))
    )");
}

} // namespace
