#pragma once

namespace engine {

// Field lists for plain records, so JsonUtility can read and write them by name:
//
//   struct GoalConfig {
//       int lvlFrom = 0;
//       int lvlTo = 0;
//       FD_JSON_FIELDS(lvlFrom, lvlTo)
//   };
//
// The JSON member names are the field names.

#define FD_JSON_PARENS ()
// Up to 64 fields per record.
#define FD_JSON_EXPAND(...) \
    FD_JSON_EXPAND3(FD_JSON_EXPAND3(FD_JSON_EXPAND3(FD_JSON_EXPAND3(__VA_ARGS__))))
#define FD_JSON_EXPAND3(...) \
    FD_JSON_EXPAND2(FD_JSON_EXPAND2(FD_JSON_EXPAND2(FD_JSON_EXPAND2(__VA_ARGS__))))
#define FD_JSON_EXPAND2(...) \
    FD_JSON_EXPAND1(FD_JSON_EXPAND1(FD_JSON_EXPAND1(FD_JSON_EXPAND1(__VA_ARGS__))))
#define FD_JSON_EXPAND1(...) __VA_ARGS__
#define FD_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(FD_JSON_EXPAND(FD_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define FD_JSON_FOR_EACH_STEP(macro, a, ...) \
    macro(a) __VA_OPT__(FD_JSON_FOR_EACH_AGAIN FD_JSON_PARENS(macro, __VA_ARGS__))
#define FD_JSON_FOR_EACH_AGAIN() FD_JSON_FOR_EACH_STEP
#define FD_JSON_VISIT_FIELD(f) visit(#f, f);

#define FD_JSON_FIELDS(...)                                \
    template <class Visitor>                               \
    void JsonFields(Visitor& visit) {                      \
        FD_JSON_FOR_EACH(FD_JSON_VISIT_FIELD, __VA_ARGS__) \
    }                                                      \
    template <class Visitor>                               \
    void JsonFields(Visitor& visit) const {                \
        FD_JSON_FOR_EACH(FD_JSON_VISIT_FIELD, __VA_ARGS__) \
    }

}  // namespace engine
