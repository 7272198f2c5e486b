// Field codecs for scene data and the type registry.
#include "platform/core/Reflection.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"

namespace sd {

// ---- LoadContext ------------------------------------------------------------------------------

std::string LoadContext::Where() const {
  // Builds the place for an error from the parts that are known, such as "a.json: Root/Door: field
  // 'speed'". The path and field come from the data, so both are clipped.
  std::string w = file.empty() ? "<data>" : file;
  if (!objectPath.empty()) w += ": " + ClipText(objectPath);
  if (!field.empty()) w += ": field '" + ClipText(field) + "'";
  return w;
}

bool LoadContext::Fail(const std::string& message) {
  // Only the first error is kept, since it is nearest to the cause; later failures on the way out
  // do not replace it. The return value is false so that readers can write "return ctx.Fail(...)".
  if (error_.empty()) error_ = Where() + ": " + ClipQuoted(message);
  return false;
}

// Queues a reference to be resolved later, because the object it names may not have been read yet.
// "#12/Door" is split into id "12" and component type "Door"; "#12" leaves the type empty, which
// means the object itself.
void LoadContext::Defer(std::string_view refText, Assign assign) {
  std::string_view t = refText;
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  size_t slash = t.find('/');
  PendingRef p;
  p.id = std::string(t.substr(0, slash));
  if (slash != std::string_view::npos) p.componentType = std::string(t.substr(slash + 1));
  // The place is stored now, as file, object and field will have moved on by the time the
  // reference is resolved.
  p.where = Where();
  p.assign = std::move(assign);
  // The owner and field come from the last BeginField, which uses them to find this entry if the
  // field is read again.
  p.owner = owner_;
  p.ownerField = ownerField_;
  pending_.push_back(std::move(p));
}

// Marks which field the following Defer calls belong to. References still waiting from an earlier
// read of the same field are dropped, so a value that was overridden cannot be assigned after the
// newer one. A null owner drops nothing.
void LoadContext::BeginField(const void* owner, const void* field) {
  owner_ = owner;
  ownerField_ = field;
  if (owner)
    std::erase_if(pending_,
                  [&](const PendingRef& p) { return p.owner == owner && p.ownerField == field; });
}

// ---- codecs -----------------------------------------------------------------------------------

namespace {
// The names carry their article so they fit straight into "expected ..., found ...". The number
// kinds share the default case.
const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

bool Expected(LoadContext& ctx, const char* what, const Json& j) {
  return ctx.Fail(std::string("expected ") + what + ", found " + KindName(j));
}

// A number that a float holds: beyond its range the value would turn into infinity.
bool ReadFinite(const Json& j, float& out, LoadContext& ctx) {
  double d = j.get<double>();
  // The test is written as a negated "within range" so that a NaN, which fails every comparison,
  // is refused too. 1e39 fits a double but not a float and fails here.
  if (!(std::fabs(d) <= FLT_MAX)) return ctx.Fail("expected a finite number, found " + j.dump());
  out = static_cast<float>(d);
  return true;
}

// Fills out from an array of minCount to maxCount numbers, or from an object with keys among x, y,
// z, w. Entries the data does not give keep what the caller put there, so callers preset out with
// current values or defaults.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                const char* what) {
  if (j.is_array()) {
    // [1, 2] read as a Vec3 passes with a minimum of 2 and leaves z as it was.
    if (j.size() < minCount || j.size() > maxCount) return Expected(ctx, what, j);
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return Expected(ctx, what, j);
      if (!ReadFinite(j[i], out[i], ctx)) return false;
    }
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    // An object may name a subset of the axes: {"x": 3} read over (1, 2) gives (3, 2). minCount
    // applies to arrays only.
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t k = 0;
      while (k < maxCount && it.key() != keys[k]) ++k;
      // The search stops at maxCount, so a key beyond the vector's size, such as "z" for a Vec2,
      // counts as unknown and is refused.
      if (k == maxCount || !it.value().is_number()) return Expected(ctx, what, j);
      if (!ReadFinite(it.value(), out[k], ctx)) return false;
    }
    return true;
  }
  return Expected(ctx, what, j);
}

bool InRange(float v, FieldRange range) {
  switch (range) {
    case FieldRange::Positive:
      return v > 0;
    case FieldRange::NonNegative:
      return v >= 0;
    case FieldRange::NonZero:
      return v != 0;
    case FieldRange::Any:
      break;
  }
  return true;
}

// Called only after InRange has said no. Any never fails there, so the default case can only be
// NonZero.
bool RangeFail(LoadContext& ctx, FieldRange range) {
  switch (range) {
    case FieldRange::Positive:
      return ctx.Fail("must be above 0");
    case FieldRange::NonNegative:
      return ctx.Fail("must not be below 0");
    default:
      return ctx.Fail("must not be 0");
  }
}

// Returns 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ReadValue(const Json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) return Expected(ctx, "a bool", j);
  out = j.get<bool>();
  return true;
}

bool ReadValue(const Json& j, int& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    // Checked in 64 bits before narrowing, so 3000000000 is an error and not a wrapped negative
    // number.
    if (v < INT32_MIN || v > INT32_MAX) return ctx.Fail("integer out of range");
    out = static_cast<int>(v);
    return true;
  }
  // A number written with a fraction part is accepted when it is whole: 3.0 reads as 3, while 3.5
  // is refused.
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The range first: converting a double beyond it to an integer is undefined.
    if (!(d >= INT32_MIN && d <= INT32_MAX) || d != std::trunc(d))
      return Expected(ctx, "a whole number", j);
    out = static_cast<int>(d);
    return true;
  }
  return Expected(ctx, "a whole number", j);
}

bool ReadValue(const Json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) return Expected(ctx, "a number", j);
  return ReadFinite(j, out, ctx);
}

bool ReadValue(const Json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) return Expected(ctx, "a number", j);
  double d = j.get<double>();
  if (!std::isfinite(d)) return ctx.Fail("expected a finite number");
  out = d;
  return true;
}

bool ReadValue(const Json& j, std::string& out, LoadContext& ctx) {
  // A JSON null reads as an empty text here, unlike the number and bool readers, which refuse it.
  return detail::ReadText(j, out, ctx, "a text");
}

bool ReadValue(const Json& j, Vec2& out, LoadContext& ctx) {
  // Reading goes through a local copy preset with the current value: axes left out keep their
  // value, and a failed read leaves out untouched.
  float v[2] = {out.x, out.y};
  if (!ReadFloats(j, v, 2, 2, ctx, "a 2D vector [x, y]")) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadValue(const Json& j, Vec3& out, LoadContext& ctx) {
  float v[3] = {out.x, out.y, out.z};
  if (!ReadFloats(j, v, 2, 3, ctx, "a vector [x, y] or [x, y, z]")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadValue(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // Alpha starts at 1, so the six-digit form is opaque.
    float ch[4] = {1, 1, 1, 1};
    // Each step takes the two digits after the '#' at i + 1 and i + 2 and stores them in channel i
    // / 2. "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      ch[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  // Objects are turned away before ReadFloats, which would otherwise accept x, y, z and w as
  // colour channels.
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    return Expected(ctx, "a colour [r, g, b, a]", j);
  if (!ReadFloats(j, v, 3, 4, ctx, "a colour [r, g, b, a]")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Layer masks: a list of layer names, or the mask's number.
bool ReadValue(const Json& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // The low 32 bits are taken as they are, so -1 stands for every layer.
    out.value = static_cast<uint32_t>(j.get<int64_t>());
    return true;
  }
  if (!j.is_array()) return Expected(ctx, "a list of layer names", j);
  // The mask is gathered in a local, so an unknown name leaves out as it was. Unlike
  // LayerMask::GetMask, which warns and goes on, an unknown name here fails the read.
  LayerMask m;
  for (const auto& n : j) {
    if (!n.is_string()) return Expected(ctx, "a layer name", n);
    int layer = Layers::NameToLayer(n.get<std::string>());
    if (layer < 0) return ctx.Fail("unknown layer \"" + n.get<std::string>() + "\"");
    m.value |= 1u << layer;
  }
  out = m;
  return true;
}

// Events wired in data: [{"target": "#id/Type", "call": "Operation", "arg": value}, ...]
bool ReadValue(const Json& j, SceneEvent& out, LoadContext& ctx) {
  if (!j.is_array()) return Expected(ctx, "a list of listeners", j);
  out.ClearPersistentListeners();  // the list read is the event's whole wiring
  for (const auto& l : j) {
    if (!l.is_object() || !l.contains("target") || !l.contains("call") ||
        !l["target"].is_string() || !l["call"].is_string())
      return ctx.Fail("a listener needs \"target\" and \"call\" texts");
    PersistentListener listener;
    listener.operation = l["call"].get<std::string>();
    if (l.contains("arg")) {
      const Json& a = l["arg"];
      // The whole-number test comes before the general number test, as is_number is also true for
      // integers; 2 stays an int and 2.5 becomes a float.
      if (a.is_boolean())
        listener.argument = a.get<bool>();
      else if (a.is_number_integer())
        listener.argument = a.get<int>();
      else if (a.is_number())
        listener.argument = a.get<float>();
      else if (a.is_string())
        listener.argument = a.get<std::string>();
      else
        return ctx.Fail("a listener argument must be a bool, number or text");
    }
    out.AddPersistentListener(listener);
    // The later assignment finds its listener by position and the event by address, so the event
    // must not move, nor its listener list change order, until the references are resolved.
    size_t index = out.persistentListenerCount() - 1;
    SceneEvent* event = &out;
    std::string op = listener.operation;
    ctx.Defer(l["target"].get<std::string>(),
              [event, index, op](SceneObject& obj, std::string_view type, std::string& err) {
                // Without a component type the scene object itself is the target, and the
                // operation name is not checked here.
                Object* target = &obj;
                if (!type.empty()) {
                  target = nullptr;
                  for (const auto& c : obj.components())
                    if (c->typeName() == type) target = c.get();
                  if (!target) {
                    err = "the object has no component \"" + std::string(type) + "\"";
                    return false;
                  }
                  const TypeDesc* d = static_cast<Component*>(target)->typeDesc();
                  // A misspelt operation is reported while the references are resolved, not when
                  // the event first fires.
                  if (!d || !d->FindMethod(op)) {
                    err = std::string(type) + " has no operation \"" + op + "\"";
                    return false;
                  }
                }
                event->SetPersistentTarget(index, target);
                return true;
              });
  }
  return true;
}

namespace detail {

bool ArraySize(const Json& j, LoadContext& ctx, size_t& size) {
  if (!j.is_array()) return Expected(ctx, "an array", j);
  size = j.size();
  return true;
}

const Json& ArrayElement(const Json& j, size_t i) {
  return j[i];
}

// Null clears the text and succeeds. The caller's wording in what appears in the error for any
// other kind.
bool ReadText(const Json& j, std::string& out, LoadContext& ctx, const char* what) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) return Expected(ctx, what, j);
  out = j.get<std::string>();
  return true;
}

// Stops at the first member whose visit returns false and passes that on. The visitor is expected
// to have recorded the error, as none is set here.
bool ForEachMember(const Json& j, LoadContext& ctx,
                   const std::function<bool(const std::string&, const Json&)>& visit) {
  if (!j.is_object()) return Expected(ctx, "an object", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!visit(it.key(), it.value())) return false;
  return true;
}

// Reads a nested record by looking up each key in desc and letting that field's own reader write
// into owner. Members missing from the data keep their values; an unknown key is an error.
bool ReadRecord(const Json& j, void* owner, const TypeDesc& desc, LoadContext& ctx) {
  std::string outer = ctx.field;
  bool ok = ForEachMember(j, ctx, [&](const std::string& key, const Json& v) {
    const FieldDesc* f = desc.FindField(key);
    // The field path grows with the nesting, so an error inside "spawn" at "delay" is reported as
    // 'spawn.delay'. It is set before the lookup so that an unknown key is named as well.
    ctx.field = outer + "." + key;
    if (!f) return ctx.Fail("unknown field");
    return f->read(owner, v, ctx);
  });
  // Restored on failure too; the error text was already built with the inner path.
  ctx.field = outer;
  return ok;
}

bool CheckRange(int v, FieldRange range, LoadContext& ctx) {
  // The range tests look only at the sign and at zero, which the conversion to float keeps even
  // where it rounds a large int.
  return InRange(static_cast<float>(v), range) || RangeFail(ctx, range);
}

bool CheckRange(float v, FieldRange range, LoadContext& ctx) {
  return InRange(v, range) || RangeFail(ctx, range);
}

bool CheckRange(Vec2 v, FieldRange range, LoadContext& ctx) {
  // Every axis must pass on its own: with Positive, (3, 0) fails.
  return (InRange(v.x, range) && InRange(v.y, range)) || RangeFail(ctx, range);
}

bool CheckRange(Vec3 v, FieldRange range, LoadContext& ctx) {
  return (InRange(v.x, range) && InRange(v.y, range) && InRange(v.z, range)) ||
         RangeFail(ctx, range);
}

}  // namespace detail

// ---- Values passed to operations ---------------------------------------------------------------

bool ValueAsBool(const Value& v) {
  // Numbers count as true unless they are 0. A text or an object gives false.
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (auto* f = std::get_if<float>(&v)) return *f != 0;
  return false;
}
int ValueAsInt(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  // A float loses its fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}
float ValueAsFloat(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0;
}
std::string ValueAsText(const Value& v) {
  // Numbers and bools are not turned into text; they give an empty string.
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}
SceneObject* ValueAsObject(const Value& v) {
  if (auto* o = std::get_if<SceneObject*>(&v)) return *o;
  return nullptr;
}

// ---- Registry ---------------------------------------------------------------------------------

const FieldDesc* TypeDesc::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// The pointer refers into the methods list and holds only while that list is unchanged; null means
// there is no such operation.
const MethodDesc* TypeDesc::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeDesc& TypeRegistry::Add(std::type_index type, std::unique_ptr<TypeDesc> desc) {
  // Live components point at their class's description: registering again keeps the first.
  if (auto it = byName_.find(desc->name); it != byName_.end()) {
    // The same class registered again under its name: the new description is dropped and the first
    // returned.
    if (Find(type) == it->second.get()) return *it->second;
    // Another class takes over the name. The old description is kept alive in retired_, because
    // components and byType_ may still point at it.
    retired_.push_back(std::move(it->second));
  }
  // The reference is taken before desc is moved into the map; the description itself stays at the
  // same address.
  TypeDesc& d = *desc;
  byType_[type] = &d;
  byName_[d.name] = std::move(desc);
  return d;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, d] : byName_) names.push_back(n);
  return names;
}

// Returns whether the operation was found and called. False means that the component has no
// description or that its class lists no such name.
bool TypeRegistry::Invoke(Component& component, std::string_view operation, const Value& argument) {
  const TypeDesc* d = component.typeDesc();
  if (!d) return false;
  const MethodDesc* m = d->FindMethod(operation);
  if (!m) return false;
  // The method entry works on an untyped pointer, so cast first turns the Component pointer into
  // the one it expects.
  m->call(d->cast(&component), argument);
  return true;
}

void TypeRegistry::CopyFields(Component& dst, const Component& src, const CloneMap& map) {
  const TypeDesc* d = src.typeDesc();
  // Both must share one description, since the field readers and copiers rely on the class's exact
  // layout. Otherwise nothing is copied.
  if (!d || d != dst.typeDesc()) return;
  void* to = d->cast(&dst);
  // cast takes a non-const pointer; the result is held as const, so the source is only read.
  const void* from = d->cast(const_cast<Component*>(&src));
  // The map goes to each field's copier, so that one holding references can have them point at the
  // clones.
  for (const auto& f : d->fields) f.copy(to, from, map);
}

}  // namespace sd
