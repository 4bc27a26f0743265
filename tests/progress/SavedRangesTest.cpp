/*
 * Checks that numbers read from a save file are held to their ranges. One test compares the
 * numbers each record saves with those it gives a range, so a new field can't be added without
 * one. The parameterised test writes a file with a single bad value, lets the real manager load
 * it, and looks at the clamped result and the log. The last test makes sure that values on the
 * edge of a range pass untouched.
 */
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "engine/io/JsonUtility.h"
#include "engine/io/SaveSerializer.h"
#include "progress/GameTuneDataManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {

using nlohmann::json;

// The numbers a record saves (flags and grids have no range of their own).
struct NumericFields {
    // A set, so the order in which a record visits its fields doesn't matter when the two lists
    // are compared.
    std::set<std::string> names;
    template <class F>
    void operator()(const char* name, F&) {
        // bool counts as arithmetic in C++, so it has to be excluded by name; strings, lists and
        // nested records fail the first test.
        if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) names.insert(name);
    }
    // An optional isn't arithmetic itself, so without this overload an optional number would go
    // unnoticed. Being more specialised, it is preferred over the general one.
    template <class F>
    void operator()(const char* name, std::optional<F>&) {
        if constexpr (std::is_arithmetic_v<F>) names.insert(name);
    }
};
// The numbers a record gives a range.
struct RangedFields {
    std::set<std::string> names;
    // Only the name is recorded; value and bounds are ignored. Both bounds share the type L, so a
    // range given with two different types doesn't compile here.
    template <class T, class L>
    void operator()(const std::string& name, T&, L, L) {
        names.insert(name);
    }
};

// Uses a default record, since only the field names count. Comparing the sets for equality catches
// both a saved number without a range and a range whose name matches no saved number.
template <class M>
void ExpectEveryNumberRanged() {
    M m;
    NumericFields saved;
    m.JsonFields(saved);
    RangedFields ranged;
    m.SavedRanges(ranged);
    EXPECT_EQ(saved.names, ranged.names) << M::kSaveTypeName;
}

struct RangeCase {
    const char* file;
    const char* path;  // member, or "listGroup" for the first tray slot's rotation
    json written;
    json expected;
    const char* logged;  // what the log line must show
};

// GoogleTest finds this through the parameter's namespace and prints a failing case with it, so it
// must stay in the same namespace as RangeCase.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.file << " " << c.path << " " << c.written.dump();
}

class SavedRanges : public ProgressFixture, public ::testing::WithParamInterface<RangeCase> {
  protected:
    // Starts from a default record and changes one value, so whatever is clamped or logged comes
    // from that value. The file has to be written before the manager is made, because the manager
    // reads it as it starts. The result is read back as JSON, which lets one function serve every
    // field type.
    template <class M, class Manager>
    json LoadWith(const RangeCase& c) {
        json j = JsonUtility::ToJsonValue(M{});
        if (std::string(c.path) == "listGroup")
            j["listGroup"]["groupsInfo"] =
                json::array({{{"groupArr", nullptr}, {"curRotate", c.written}}});
        else
            j[c.path] = c.written;
        // Wrapping the altered text gives it a valid header, so the load gets past the file checks
        // and reaches the ranges.
        WriteRaw(c.file, SaveSerializer::Wrap(j.dump(), M::kSaveTypeName));
        Manager* m = Make<Manager>();
        json back = JsonUtility::ToJsonValue(*m->DataModel());
        return std::string(c.path) == "listGroup" ? back["listGroup"]["groupsInfo"][0]["curRotate"]
                                                  : back[c.path];
    }
};

TEST_F(ProgressFixture, EverySavedNumberHasARange) {
    ExpectEveryNumberRanged<UserDataModel>();
    ExpectEveryNumberRanged<SaveGameModel>();
    ExpectEveryNumberRanged<GameTuneModel>();
}

TEST_P(SavedRanges, AValueOutsideItsRangeIsClampedAndNamedInTheLog) {
    const RangeCase& c = GetParam();
    const std::string file = c.file;
    // The types must be known at compile time, so the file name selects the record and manager
    // here; any name other than the first two is loaded as GameTuneModel.
    json got = file == "userData.dat"   ? LoadWith<UserDataModel, UserDataManager>(c)
               : file == "saveGame.dat" ? LoadWith<SaveGameModel, SaveGameManager>(c)
                                        : LoadWith<GameTuneModel, GameTuneDataManager>(c);
    // JSON numbers compare by value, so an expected 0 also matches a field that reads back as 0.0.
    EXPECT_EQ(got, c.expected);
    // Exactly one line: a silent clamp fails, and so does reporting the same value twice.
    EXPECT_EQ(CountErrors({file, c.logged}), 1);
    EXPECT_FALSE(FileIo::Exists(DataFile(file + ".bad")));  // clamped, not thrown away
}

// This and -kIntMax - 1, which is -2147483648, are the ends of int, so such cases test the range
// and not a number too large for the field.
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// The same name can have another range in another file: matchCount stops at 1 in userData.dat but
// at 0 in saveGame.dat. Lower bounds needn't be zero either: level may be -1, freeRotate goes down
// to -3 and goal starts at 1.
INSTANTIATE_TEST_SUITE_P(
    EveryField, SavedRanges,
    ::testing::Values(
        RangeCase{"userData.dat", "rotateItem", -1000, 0, "rotateItem -1000"},
        RangeCase{"userData.dat", "moveCountTotal", -1, 0, "moveCountTotal -1"},
        RangeCase{"userData.dat", "tutorialStep", 5000, 1000, "tutorialStep 5000"},
        RangeCase{"userData.dat", "matchCount", -5, 1, "matchCount -5"},
        RangeCase{"userData.dat", "gameoverCount", -3, 0, "gameoverCount -3"},
        RangeCase{"userData.dat", "coin", -kIntMax - 1, 0, "coin -2147483648"},
        RangeCase{"userData.dat", "level", 99999, 9999, "level 99999"},
        RangeCase{"userData.dat", "level", -7, -1, "level -7"},
        RangeCase{"userData.dat", "losingALvlCount", -1, 0, "losingALvlCount -1"},
        RangeCase{"userData.dat", "timeStampStartLvl", -10, 0, "timeStampStartLvl -10"},
        RangeCase{"userData.dat", "timeStampStartLvl", int64_t{1} << 50, 253402300799,
                  "timeStampStartLvl 1125899906842624"},
        RangeCase{"userData.dat", "screenDPI", -1.5, 0, "screenDPI -1.5"},
        RangeCase{"userData.dat", "screenDPI", 1e30, 10000, "screenDPI 1e+30"},
        RangeCase{"userData.dat", "playTimeThisMatch", -60, 0, "playTimeThisMatch -60"},
        // Clamped, then paid at once: nothing stays owed.
        RangeCase{"userData.dat", "levelRewardOwed", 2000000000, 0, "levelRewardOwed 2000000000"},
        RangeCase{"userData.dat", "rankRewardOwed", 2000000000, 0, "rankRewardOwed 2000000000"},
        RangeCase{"userData.dat", "rankRewardOwed", -50, 0, "rankRewardOwed -50"},
        RangeCase{"saveGame.dat", "freeRotate", -1000, -3, "freeRotate -1000"},
        RangeCase{"saveGame.dat", "freeRotate", 5000, 1000, "freeRotate 5000"},
        RangeCase{"saveGame.dat", "score", -5, 0, "score -5"},
        RangeCase{"saveGame.dat", "score", kIntMax, 1000000000, "score 2147483647"},
        RangeCase{"saveGame.dat", "matchCount", -1, 0, "matchCount -1"},
        RangeCase{"saveGame.dat", "moveCount", -1, 0, "moveCount -1"},
        RangeCase{"saveGame.dat", "rotateUsed", -2, 0, "rotateUsed -2"},
        RangeCase{"saveGame.dat", "level", 99999, 9999, "level 99999"},
        RangeCase{"saveGame.dat", "goal", 0, 1, "goal 0"},
        RangeCase{"saveGame.dat", "goal", -50, 1, "goal -50"},
        RangeCase{"saveGame.dat", "listGroup", 7, 3, "curRotate 7"},
        RangeCase{"saveGame.dat", "listGroup", -1, 0, "curRotate -1"},
        RangeCase{"gameTuneData.dat", "matchCount", 0, 1, "matchCount 0"},
        RangeCase{"gameTuneData.dat", "moveNumberAvg", -1, 0, "moveNumberAvg -1"},
        RangeCase{"gameTuneData.dat", "matchesAvg", 1e20, 1e9, "matchesAvg 1e+20"},
        RangeCase{"gameTuneData.dat", "timePassAvg", -0.5, 0, "timePassAvg -0.5"}));

TEST_F(ProgressFixture, ValuesInsideTheirRangesAreReadAsWrittenWithoutAWord) {
    // Level and coin sit on their upper bounds and matchCount on its lower one, so this fails if a
    // bound is treated as outside its range.
    UserDataModel edge;
    edge.level = UserDataModel::kLastLevel;
    edge.coin = std::numeric_limits<int>::max();
    edge.matchCount = 1;
    edge.screenDPI = 480;
    WriteRaw("userData.dat", SaveSerializer::Serialize(edge, UserDataModel::kSaveTypeName));
    auto* m = Make<UserDataManager>();
    EXPECT_EQ(m->DataModel()->level, UserDataModel::kLastLevel);
    EXPECT_EQ(m->DataModel()->coin, std::numeric_limits<int>::max());
    // No clamp may be reported, which also covers the fields whose values aren't compared above.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
