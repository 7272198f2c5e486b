// Reading animation controller JSON with every rule checked up front, so that a broken file is
// one clear sentence at load time and never odd behaviour in the frame.
#include "platform/render/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Resources.h"

namespace sd {

namespace {
using Json = nlohmann::json;

// Holds the caller's error text by reference, so a reading function can write its message and
// return false in one statement. The message names only the place inside the file; Parse puts the
// animator's name in front.
struct Reader {
  std::string& error;
  bool Fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }
};

// Fills one parameter, relying on p arriving with its default member values: a field missing from
// the JSON simply keeps them.
bool ReadParameter(const Json& j, size_t i, AnimatorParameter& p, Reader& r) {
  const std::string where = "parameter " + std::to_string(i);
  // The order of these tests matters: operator[] on a const Json must not be given a missing key,
  // and get throws on a wrong type. Each test therefore guards the one after it, here and in the
  // other readers.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    return r.Fail(where, "needs a \"name\"");
  p.name = j["name"].get<std::string>();
  // A missing type means trigger, the same default as in the struct.
  const std::string type = j.value("type", std::string("trigger"));
  if (type == "trigger")
    p.type = AnimatorParameterType::Trigger;
  else if (type == "bool")
    p.type = AnimatorParameterType::Bool;
  else if (type == "int")
    p.type = AnimatorParameterType::Int;
  else if (type == "float")
    p.type = AnimatorParameterType::Float;
  else
    return r.Fail(where + " \"" + p.name + "\"", "type must be trigger, bool, int or float");
  // Bool and number are both accepted whatever the type, since every value is held as a float: an
  // int parameter with default true holds 1.
  if (j.contains("default")) {
    const Json& d = j["default"];
    if (d.is_boolean())
      p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
    else if (d.is_number())
      p.defaultValue = d.get<float>();
    else
      return r.Fail(where + " \"" + p.name + "\"", "\"default\" must be a bool or a number");
  }
  return true;
}

// Appends the state's events and leaves them sorted by time, as AnimatorState promises its users.
bool ReadEvents(const Json& j, const std::string& where, AnimatorState& s, Reader& r) {
  if (!j.is_array()) return r.Fail(where, "\"events\" must be an array");
  for (const Json& e : j) {
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
        e["time"].get<float>() < 0 || !e.contains("call") || !e["call"].is_string() ||
        e["call"].get<std::string>().empty())
      return r.Fail(where,
                    "each event needs \"time\" (seconds, not negative) and \"call\" (a name)");
    s.events.push_back({e["time"].get<float>(), e["call"].get<std::string>()});
  }
  // The sort is stable so that events at the same time keep their order in the file: a at 0.5, b
  // at 0.2 and c at 0.5 come out as b, a, c.
  std::stable_sort(
      s.events.begin(), s.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return true;
}

// Reads one state and loads its sprites on the spot, so a missing picture fails the controller at
// load time. The state's name joins the error prefix as soon as it is known; before that only its
// index can be given.
bool ReadState(const Json& j, size_t i, AnimatorState& s, Reader& r) {
  std::string where = "state " + std::to_string(i);
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    return r.Fail(where, "needs a \"name\"");
  s.name = j["name"].get<std::string>();
  where += " \"" + s.name + "\"";
  if (j.contains("tag") && !j["tag"].is_string()) return r.Fail(where, "\"tag\" must be a text");
  s.tag = j.value("tag", std::string());
  // Clip length is the frame count divided by fps, so zero and negative rates are refused: 6
  // frames at 12 fps last 0.5 seconds.
  if (j.contains("fps") && (!j["fps"].is_number() || j["fps"].get<float>() <= 0))
    return r.Fail(where, "\"fps\" must be a positive number");
  s.fps = j.value("fps", 12.0f);
  if (j.contains("loop") && !j["loop"].is_boolean())
    return r.Fail(where, "\"loop\" must be true or false");
  s.loop = j.value("loop", true);
  if (j.contains("speed") && !j["speed"].is_number())
    return r.Fail(where, "\"speed\" must be a number");
  s.speed = j.value("speed", 1.0f);
  // Frames may be missing or empty; the state is then valid with a clip length of 0.
  if (j.contains("frames")) {
    if (!j["frames"].is_array())
      return r.Fail(where, "\"frames\" must be an array of sprite paths");
    for (const Json& f : j["frames"]) {
      if (!f.is_string()) return r.Fail(where, "\"frames\" must be an array of sprite paths");
      std::string err;
      auto sprite = Resources::Load<Sprite>(f.get<std::string>(), err);
      if (!sprite) return r.Fail(where, err);
      s.frames.push_back(std::move(sprite));
    }
  }
  if (j.contains("events")) return ReadEvents(j["events"], where, s, r);
  return true;
}

// Turns a condition's parameter name into an index into c.parameters. That list must be complete
// before this runs and must not be reordered afterwards, or the stored index would point at
// another parameter.
bool ReadCondition(const Json& j, const AnimatorController& c, const std::string& where,
                   AnimatorCondition& out, Reader& r) {
  if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
    return r.Fail(where, "each condition needs \"param\"");
  const std::string name = j["param"].get<std::string>();
  out.parameter = c.FindParameter(name);
  if (out.parameter < 0) return r.Fail(where, "unknown parameter \"" + name + "\"");
  const AnimatorParameterType type = c.parameters[out.parameter].type;
  // A missing op means "true", which suits triggers and bools; a number parameter without an op is
  // refused below.
  const std::string op = j.value("op", std::string("true"));
  if (op == "true" || op == "false") {
    // A trigger can only be asked whether it is set, so "false" is an error here and not a
    // condition that quietly behaves oddly.
    if (type == AnimatorParameterType::Trigger && op == "false")
      return r.Fail(where, "trigger \"" + name + "\" can only be tested for being set");
    if (type == AnimatorParameterType::Int || type == AnimatorParameterType::Float)
      return r.Fail(where, "number parameter \"" + name + "\" needs op >, <, == or !=");
    out.op = op == "true" ? ConditionOp::IsTrue : ConditionOp::IsFalse;
    return true;
  }
  // Past this point op is neither "true" nor "false", so nothing valid is left for a trigger or a
  // bool.
  if (type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool)
    return r.Fail(where, "\"" + name + "\" takes op \"true\" or \"false\", not \"" + op + "\"");
  if (op == ">")
    out.op = ConditionOp::Greater;
  else if (op == "<")
    out.op = ConditionOp::Less;
  else if (op == "==")
    out.op = ConditionOp::Equals;
  else if (op == "!=")
    out.op = ConditionOp::NotEqual;
  else
    return r.Fail(where, "unknown op \"" + op + "\"");
  // Only the comparisons need a value; for IsTrue and IsFalse it is never read from the JSON and
  // stays 0.
  if (!j.contains("value") || !j["value"].is_number())
    return r.Fail(where, "op \"" + op + "\" needs a number \"value\"");
  out.value = j["value"].get<float>();
  return true;
}

// Resolves both state names to indices into c.states, so all states must have been read and found
// unique first.
bool ReadTransition(const Json& j, size_t i, const AnimatorController& c, AnimatorTransition& t,
                    Reader& r) {
  const std::string where = "transition " + std::to_string(i);
  if (!j.is_object() || !j.contains("from") || !j["from"].is_string() || !j.contains("to") ||
      !j["to"].is_string())
    return r.Fail(where, "needs \"from\" (a state name or \"*\") and \"to\"");
  const std::string from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
  // -1 has two meanings here: "any state" for "*", and "not found" from FindState. The next line
  // tells them apart by looking at the text again, so an unknown name can't turn into an any-state
  // transition.
  t.from = from == "*" ? -1 : c.FindState(from);
  if (from != "*" && t.from < 0) return r.Fail(where, "unknown state \"" + from + "\"");
  t.to = c.FindState(to);
  if (t.to < 0) return r.Fail(where, "unknown state \"" + to + "\"");
  if (j.contains("conditions")) {
    if (!j["conditions"].is_array()) return r.Fail(where, "\"conditions\" must be an array");
    for (const Json& cj : j["conditions"]) {
      AnimatorCondition cond;
      if (!ReadCondition(cj, c, where, cond, r)) return false;
      t.conditions.push_back(cond);
    }
  }
  // An explicit null counts as absent and leaves the optional empty. An exit time of 0 does count
  // as given, so it satisfies the rule at the end even without conditions.
  if (j.contains("exitTime") && !j["exitTime"].is_null()) {
    if (!j["exitTime"].is_number() || j["exitTime"].get<float>() < 0)
      return r.Fail(where, "\"exitTime\" must be null or a number, not negative");
    t.exitTime = j["exitTime"].get<float>();
  }
  if (j.contains("duration") && (!j["duration"].is_number() || j["duration"].get<float>() < 0))
    return r.Fail(where, "\"duration\" must be a number, not negative");
  t.duration = j.value("duration", 0.0f);
  t.toSelf = j.value("toSelf", false);
  // Without either, the transition would fire every frame.
  if (t.conditions.empty() && !t.exitTime)
    return r.Fail(where, "needs at least one condition or an exit time");
  return true;
}

// Reads the array under key item by item, stopping at the first failure. A missing key is fine and
// leaves the list empty. Each item starts default-constructed and is appended only once it has
// been read completely; items read before a failure stay in out, which does no harm because Parse
// then drops the whole controller.
template <class T, class F>
bool ReadList(const Json& root, const char* key, std::vector<T>& out, F read, Reader& r) {
  if (!root.contains(key)) return true;
  if (!root[key].is_array()) return r.Fail(key, "must be an array");
  for (size_t i = 0; i < root[key].size(); ++i) {
    T item;
    if (!read(root[key][i], i, item)) return false;
    out.push_back(std::move(item));
  }
  return true;
}
}  // namespace

// Exact, case-sensitive search that returns the first match, or -1 for none.
int AnimatorController::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns the first match, or -1 for none; the check for duplicate names in Parse depends on
// getting the first.
int AnimatorController::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Reads parameters, then states, then transitions, because transitions refer to both by index. The
// controller is returned only when every step has succeeded; otherwise the result is null and
// error holds the first problem.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& jsonText,
                                                              std::string name,
                                                              std::string& error) {
  std::string inner;
  Reader r{inner};
  // Uses name when it is called, which is why name is copied into the controller below and not
  // moved.
  auto fail = [&] {
    error = "animator \"" + name + "\": " + inner;
    return nullptr;
  };
  // The false turns exceptions off: broken text gives a discarded value, tested next.
  const Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    inner = "not valid JSON";
    return fail();
  }
  if (!root.is_object()) {
    inner = "expected an object with \"states\"";
    return fail();
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  if (!ReadList(
          root, "parameters", c->parameters,
          [&](const Json& j, size_t i, AnimatorParameter& p) { return ReadParameter(j, i, p, r); },
          r) ||
      !ReadList(
          root, "states", c->states,
          [&](const Json& j, size_t i, AnimatorState& s) { return ReadState(j, i, s, r); }, r))
    return fail();
  // With at least one state present, the initial defaultState of 0 is a valid index.
  if (c->states.empty()) {
    inner = "needs at least one state";
    return fail();
  }
  // A repeated name finds its earlier owner: with idle, run, idle the search at i = 2 returns 0.
  // Doing this before the transitions are read means that a name in them stands for exactly one
  // state.
  for (size_t i = 0; i < c->states.size(); ++i)
    if (c->FindState(c->states[i].name) != static_cast<int>(i)) {
      inner = "state name \"" + c->states[i].name + "\" is used twice";
      return fail();
    }
  if (!ReadList(
          root, "transitions", c->transitions,
          [&](const Json& j, size_t i, AnimatorTransition& t) {
            return ReadTransition(j, i, *c, t, r);
          },
          r))
    return fail();
  // Without "default" the first state is used. A value that isn't a string becomes -1, so it
  // shares the error of an unknown name.
  if (root.contains("default")) {
    c->defaultState =
        root["default"].is_string() ? c->FindState(root["default"].get<std::string>()) : -1;
    if (c->defaultState < 0) {
      inner = "\"default\" must name a state";
      return fail();
    }
  }
  return c;
}

// The path also serves as the controller's name and so appears in its error messages. A file that
// can't be opened gives empty text, which Parse reports as invalid JSON.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path,
                                                             std::string& error) {
  const auto file = Resources::Find(path, {".json"});
  if (file.empty()) {
    error = "animator \"" + path + "\" not found";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace sd
