/*
 * Checks how records are turned into JSON and back, and how unsuitable text is refused. Outer and
 * Inner list their members with FD_JSON_FIELDS and cover the supported kinds, while Legacy brings
 * its own nlohmann functions. FromJson starts from a record's defaults and FromJsonOverwrite from
 * its present values; a failed read leaves the target alone and names the path. The last test
 * covers the depth limit shared by Parse, FromJson and SaveSerializer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonUtility.h"
#include "engine/io/SaveSerializer.h"

using namespace engine;

namespace {
enum class Mood { Calm = 0, Busy = 3 };

struct Inner {
    // Not zero, so a test can tell a kept default from a cleared field.
    int count = 7;
    std::vector<int> values;
    FD_JSON_FIELDS(count, values)
};

struct Outer {
    bool flag = true;
    int number = -1;
    long long big = 0;
    float ratio = 0.25f;
    std::string label = "none";
    Mood mood = Mood::Calm;
    Inner inner;
    std::vector<Inner> list;
    std::optional<Inner> maybe;
    FD_JSON_FIELDS(flag, number, big, ratio, label, mood, inner, list, maybe)
};

// A record that brings its own nlohmann conversion.
struct Legacy {
    int a = 0;
};
// nlohmann finds this pair by argument-dependent lookup, so both must stay in Legacy's namespace.
// A missing "a" becomes 0, while one of the wrong type makes value() throw.
void from_json(const nlohmann::json& j, Legacy& l) {
    l.a = j.value("a", 0);
}
void to_json(nlohmann::json& j, const Legacy& l) {
    j = {{"a", l.a}};
}
struct HoldsLegacy {
    std::vector<Legacy> items;
    FD_JSON_FIELDS(items)
};
}  // namespace

TEST(JsonUtility, WritesAndReadsBackEveryFieldKind) {
    Outer o;
    o.flag = false;
    o.number = 42;
    // 2^40 does not fit in 32 bits, so a narrowing conversion would lose it.
    o.big = 1LL << 40;
    o.ratio = 0.1f;
    o.label = "tulip";
    o.mood = Mood::Busy;
    o.inner.values = {1, 2, 3};
    o.list = {Inner{1, {}}, Inner{2, {5}}};
    o.maybe = Inner{9, {9}};
    std::string text = JsonUtility::ToJson(o);
    // Widened to double, 0.1f would print as 0.10000000149011612.
    EXPECT_NE(text.find("\"ratio\":0.1"), std::string::npos) << text;  // no float noise

    Outer back;
    ASSERT_TRUE(JsonUtility::FromJson(text, back));
    // Comparing the texts covers the listed fields at once, without an equality operator on the
    // records.
    EXPECT_EQ(JsonUtility::ToJson(back), text);
    EXPECT_EQ(back.maybe->count, 9);
    EXPECT_EQ(back.mood, Mood::Busy);
}

TEST(JsonUtility, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Outer o;
    ASSERT_TRUE(JsonUtility::FromJson(std::string(R"({"number":3,"extra":[1,2],"inner":{}})"), o));
    EXPECT_EQ(o.number, 3);
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(o.label, "none");
    // "inner" is present but empty, so its own members fall back to their defaults too.
    EXPECT_EQ(o.inner.count, 7);
    EXPECT_FALSE(o.maybe.has_value());
}

TEST(JsonUtility, OverwriteKeepsFieldsTheTextDoesNotName) {
    Outer o;
    o.label = "kept";
    o.number = 5;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(std::string(R"({"number":8})"), o));
    EXPECT_EQ(o.number, 8);
    EXPECT_EQ(o.label, "kept");

    Outer fresh;
    fresh.label = "replaced";
    ASSERT_TRUE(JsonUtility::FromJson(std::string(R"({"number":8})"), fresh));
    EXPECT_EQ(fresh.label, "none");  // FromJson starts from the defaults
}

TEST(JsonUtility, WrongTypesFailWithThePathAndLeaveTheTargetAlone) {
    struct Case {
        const char* text;
        const char* pathInError;
    };
    // Paths start at $ and add member names and zero-based indexes. Values are not coerced: "3" is
    // no number and 1 is no bool. 4294967296 is 2^32, beyond a 32-bit int. The last two texts
    // cannot be parsed at all, so their errors carry no path.
    const Case cases[] = {
        {R"({"number":"3"})", "$.number"},
        {R"({"number":1.5})", "$.number"},
        {R"({"number":4294967296})", "$.number"},
        {R"({"flag":1})", "$.flag"},
        {R"({"label":12})", "$.label"},
        {R"({"ratio":"x"})", "$.ratio"},
        {R"({"ratio":1e300})", "$.ratio"},              // beyond a float
        {R"({"big":9223372036854775807.0})", "$.big"},  // rounds to 2^63, past int64
        {R"({"inner":[]})", "$.inner"},
        {R"({"inner":{"values":[1,"2"]}})", "$.inner.values[1]"},
        {R"({"list":{}})", "$.list"},
        {R"({"list":[{"count":1},{"count":null}]})", "$.list[1].count"},
        {R"([1,2])", "$"},
        {R"({"number":)", "not JSON"},
        {"", "not JSON"},
    };
    for (const Case& c : cases) {
        Outer o;
        // Differs from the default of -1, so both a half-applied read and a reset to defaults
        // would show.
        o.number = 11;
        JsonResult r = JsonUtility::FromJsonOverwrite(std::string(c.text), o);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.pathInError), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_EQ(o.number, 11) << c.text;
    }
}

TEST(JsonUtility, WholeNumbersWrittenAsFloatsStillReadAsInts) {
    Outer o;
    ASSERT_TRUE(JsonUtility::FromJson(std::string(R"({"number":3.0,"big":-2})"), o));
    // 3.0 has no fraction and is accepted, whereas 1.5 is refused in the cases above.
    EXPECT_EQ(o.number, 3);
    EXPECT_EQ(o.big, -2);
}

TEST(JsonUtility, RecordsWithTheirOwnConversionAreReadAndWritten) {
    HoldsLegacy h;
    ASSERT_TRUE(JsonUtility::FromJson(std::string(R"({"items":[{"a":4},{}]})"), h));
    ASSERT_EQ(h.items.size(), 2u);
    EXPECT_EQ(h.items[0].a, 4);
    EXPECT_EQ(JsonUtility::ToJson(h), R"({"items":[{"a":4},{"a":0}]})");
    // Their own conversion throwing on a wrong type is a failed read, not a crash.
    JsonResult r = JsonUtility::FromJson(std::string(R"({"items":[{"a":"x"}]})"), h);
    EXPECT_FALSE(r.ok);
    // The path stops at the element, because the record's own conversion does not say which member
    // was at fault.
    EXPECT_NE(r.error.find("$.items[0]"), std::string::npos) << r.error;
    // Still the value from the earlier read: FromJson resets the target only when it succeeds.
    EXPECT_EQ(h.items[0].a, 4);
}

namespace {
// Alternates objects and arrays, starting with an object: Nested(2) gives {"k":[1]}. The second
// loop closes them in reverse order.
std::string Nested(int depth, const std::string& core = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += i % 2 ? "[" : "{\"k\":";
    s += core;
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "]" : "}";
    return s;
}
}  // namespace

TEST(JsonUtility, DocumentsNestedPastTheLimitAreRefusedBeforeTheyAreParsed) {
    struct Case {
        std::string what;
        std::string text;
        bool readable;
    };
    // The unclosed brackets must be refused for their depth, which shows that the check comes
    // before parsing. In the last case the 12 brackets inside the string would bring the count to
    // 72 if they were taken for nesting, and the escaped quote must not end the string.
    const Case cases[] = {
        {"at the limit", Nested(JsonUtility::kMaxDepth), true},
        {"one past it", Nested(JsonUtility::kMaxDepth + 1), false},
        {"50,000 deep", Nested(50000), false},
        {"50,000 open brackets, never closed", std::string(50000, '['), false},
        {"brackets inside strings", Nested(60, "\"[[[[{{{{\\\"[[[[\""), true},
    };
    for (const Case& c : cases) {
        std::string err;
        auto j = JsonUtility::Parse(c.text, &err);
        EXPECT_EQ(j.has_value(), c.readable) << c.what << ": " << err;
        if (j) {
            // The texts are compact with one key per object, so a dump gives back the same bytes.
            EXPECT_EQ(j->dump(), c.text) << c.what;  // the dump is what overflowed before
        } else {
            EXPECT_NE(err.find("nested deeper than 64"), std::string::npos) << err;
        }
    }
    // Every read of outside text goes through the same parse: records and save files.
    Outer o;
    EXPECT_FALSE(JsonUtility::FromJson(R"({"number":)" + Nested(50000) + "}", o).ok);
    // Wrapping accepts the deep payload; the refusal comes when it is read back.
    const std::string save = SaveSerializer::Wrap("{\"inner\":" + Nested(50000) + "}", "Outer");
    JsonResult r = SaveSerializer::Deserialize(save, "Outer", o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nested deeper"), std::string::npos) << r.error;
    // A caller may ask for a tighter limit.
    EXPECT_FALSE(JsonUtility::Parse("[[1]]", nullptr, 1).has_value());
    // The limit counts containers, so 1 admits a single array but not one inside another.
    EXPECT_TRUE(JsonUtility::Parse("[1]", nullptr, 1).has_value());
}
