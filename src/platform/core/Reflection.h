// Reflection of the game's component classes: a registry from the class names that scene data
// uses to factories, the tunable fields (read from JSON, copied when an object is cloned) and the
// operations that data may call by name (button handlers, animation events, messages, events).
//
//   void PlayerMovement::Describe(TypeInfo<PlayerMovement>& t) {
//     t.Field("moveSpeed", &PlayerMovement::moveSpeed);
//     t.Method("StopMovement", &PlayerMovement::StopMovement);
//   }
//   registry.Register<PlayerMovement>("PlayerMovement");
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Value.h"

namespace sd {

using Json = nlohmann::json;
template <class T>
class TypeInfo;

// Where a value is being read, for error lines, and the references waiting for their targets.
class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;

  // Records the first error as "<file>: <object path>: field '<field>': <message>"; returns false
  // so that readers can `return ctx.Fail(...)`.
  bool Fail(const std::string& message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // A reference "#id" or "#id/ComponentType" that the loader resolves once every object exists.
  // assign gets the object of that id and the component type text (may be empty).
  using Assign =
      std::function<bool(SceneObject&, std::string_view componentType, std::string& err)>;
  struct PendingRef {
    std::string id;
    std::string componentType;
    std::string where;  // "<file>: <object path>: field '<field>'"
    Assign assign;
    const void* owner = nullptr;  // the component and field whose read deferred it
    const void* ownerField = nullptr;
  };
  void Defer(std::string_view refText, Assign assign);
  // Starts reading a component's field. A read replaces the field's whole value and may move the
  // slots an earlier read of it deferred (a list resized), so those references are forgotten;
  // the ones deferred from now on belong to this field.
  void BeginField(const void* owner, const void* field);
  std::vector<PendingRef>& pending() { return pending_; }
  std::string Where() const;

 private:
  std::string error_;
  std::vector<PendingRef> pending_;
  const void* owner_ = nullptr;
  const void* ownerField_ = nullptr;
};

// Maps original objects to their copies while an object tree is cloned.
using CloneMap = std::unordered_map<const Object*, Object*>;

struct FieldDesc {
  std::string name;
  std::function<bool(void* owner, const Json& value, LoadContext& ctx)> read;
  std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
};

enum class ArgKind { None, Bool, Int, Float, Text, Object };

struct MethodDesc {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* owner, const Value& argument)> call;
};

struct TypeDesc {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // null for plain records
  std::function<void*(Component*)> cast;               // Component* to the class's own pointer
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;

  const FieldDesc* FindField(std::string_view n) const;
  const MethodDesc* FindMethod(std::string_view n) const;
};

// The values a number field can take, checked where it is read (every number is finite).
enum class FieldRange { Any, Positive, NonNegative, NonZero };

// Enum members by name: specialise for each enum that data sets.
//   template <> struct EnumMembers<Shape> {
//     static constexpr std::pair<const char*, Shape> list[] = {{"Box", Shape::Box}, ...};
//   };
template <class E>
struct EnumMembers;

// ---- Value codecs -------------------------------------------------------------------------

bool ReadValue(const Json& j, bool& out, LoadContext& ctx);
bool ReadValue(const Json& j, int& out, LoadContext& ctx);
bool ReadValue(const Json& j, float& out, LoadContext& ctx);
bool ReadValue(const Json& j, double& out, LoadContext& ctx);
bool ReadValue(const Json& j, std::string& out, LoadContext& ctx);
bool ReadValue(const Json& j, Vec2& out, LoadContext& ctx);
bool ReadValue(const Json& j, Vec3& out, LoadContext& ctx);
bool ReadValue(const Json& j, Color& out, LoadContext& ctx);
bool ReadValue(const Json& j, LayerMask& out, LoadContext& ctx);
bool ReadValue(const Json& j, SceneEvent& out, LoadContext& ctx);

namespace detail {
bool ArraySize(const Json& j, LoadContext& ctx, size_t& size);
const Json& ArrayElement(const Json& j, size_t i);
bool ReadText(const Json& j, std::string& out, LoadContext& ctx, const char* what);
bool ForEachMember(const Json& j, LoadContext& ctx,
                   const std::function<bool(const std::string&, const Json&)>& visit);
bool ReadRecord(const Json& j, void* owner, const TypeDesc& desc, LoadContext& ctx);
bool CheckRange(int v, FieldRange range, LoadContext& ctx);
bool CheckRange(float v, FieldRange range, LoadContext& ctx);
bool CheckRange(Vec2 v, FieldRange range, LoadContext& ctx);
bool CheckRange(Vec3 v, FieldRange range, LoadContext& ctx);
template <class M>
bool CheckRange(const M&, FieldRange range, LoadContext& ctx) {
  return range == FieldRange::Any || ctx.Fail("this field takes no range");
}

template <class T>
concept Describable = requires(TypeInfo<T>& t) {
  T::Describe(t);
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class T>
const TypeDesc& RecordDesc();

template <class T>
requires std::is_enum_v<T>
bool ReadValue(const Json& j, T& out, LoadContext& ctx) {
  std::string text;
  if (!detail::ReadText(j, text, ctx, "an enum member name")) return false;
  for (const auto& [name, value] : EnumMembers<T>::list)
    if (text == name) {
      out = value;
      return true;
    }
  return ctx.Fail("unknown enum member \"" + text + "\"");
}

template <class T>
bool ReadValue(const Json& j, std::vector<T>& out, LoadContext& ctx) {
  size_t n = 0;
  if (!detail::ArraySize(j, ctx, n)) return false;
  out.clear();
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = false;
      if (!ReadValue(detail::ArrayElement(j, i), b, ctx)) return false;
      out[i] = b;
    } else {
      if (!ReadValue(detail::ArrayElement(j, i), out[i], ctx)) return false;
    }
  }
  return true;
}

// A reference to an object or component of the same scene or template: "#id" or "#id/Type".
template <class T>
bool ReadValue(const Json& j, Ref<T>& out, LoadContext& ctx) {
  std::string text;
  if (!detail::ReadText(j, text, ctx, "a reference \"#id\" or \"#id/Type\"")) return false;
  if (text.empty()) {
    out = nullptr;
    return true;
  }
  Ref<T>* slot = &out;
  ctx.Defer(text, [slot](SceneObject& obj, std::string_view type, std::string& err) {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
      if (type.empty()) {
        *slot = &obj;
        return true;
      }
    }
    if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, Object>) {
      for (const auto& c : obj.components()) {
        if (!type.empty() && c->typeName() != type) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
          *slot = t;
          return true;
        }
      }
      err = type.empty()
                ? "the object has no component of the field's type"
                : "the object has no component \"" + std::string(type) + "\" of the field's type";
      return false;
    }
    err = "the reference names a component where an object is expected";
    return false;
  });
  return true;
}

// An asset by resource path ("sprites/coin", "audio/jump").
template <class T>
bool ReadValue(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
  std::string path;
  if (!detail::ReadText(j, path, ctx, "an asset path")) return false;
  if (path.empty()) {
    out = nullptr;
    return true;
  }
  std::string err;
  out = Resources::Load<T>(path, err);
  if (!out) return ctx.Fail(err);
  return true;
}

// A plain record with its own Describe (a difficulty step, an attack order entry).
template <class T>
requires detail::Describable<T> &&
    (!std::is_base_of_v<Component, T>)bool ReadValue(const Json& j, T& out, LoadContext& ctx) {
  return detail::ReadRecord(j, &out, RecordDesc<T>(), ctx);
}

// Copies a field value for a clone; references into the cloned tree follow the copy.
template <class T>
void CopyValue(T& dst, const T& src, const CloneMap& map) {
  if constexpr (detail::IsRef<T>::value) {
    auto it = map.find(src.get());
    dst = it != map.end() ? static_cast<decltype(src.get())>(it->second) : src.get();
  } else if constexpr (
      requires { typename T::value_type; } && !std::is_same_v<T, std::string> &&
      requires(T t) { t.resize(0); }) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        dst[i] = src[i];
      } else {
        CopyValue(dst[i], src[i], map);
      }
    }
  } else if constexpr (std::is_same_v<T, SceneEvent>) {
    dst.CopyPersistentFrom(src, map);
  } else {
    dst = src;
  }
}

// ---- Describing a type --------------------------------------------------------------------

template <class T>
class TypeInfo {
 public:
  explicit TypeInfo(TypeDesc& desc) : desc_(desc) {}

  template <class M>
  TypeInfo& Field(std::string name, M T::*member, FieldRange range = FieldRange::Any) {
    FieldDesc f;
    f.name = std::move(name);
    f.read = [member, range](void* owner, const Json& j, LoadContext& ctx) {
      M& value = static_cast<T*>(owner)->*member;
      return ReadValue(j, value, ctx) &&
             (range == FieldRange::Any || detail::CheckRange(value, range, ctx));
    };
    f.copy = [member](void* dst, const void* src, const CloneMap& map) {
      CopyValue(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, map);
    };
    desc_.fields.push_back(std::move(f));
    return *this;
  }

  TypeInfo& Method(std::string name, void (T::*fn)()) {
    return Add(std::move(name), ArgKind::None,
               [fn](void* o, const Value&) { (static_cast<T*>(o)->*fn)(); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsBool(v)); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsInt(v)); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsFloat(v)); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(const std::string&)) {
    return Add(std::move(name), ArgKind::Text,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsText(v)); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(std::string)) {
    return Add(std::move(name), ArgKind::Text,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsText(v)); });
  }
  TypeInfo& Method(std::string name, void (T::*fn)(SceneObject*)) {
    return Add(std::move(name), ArgKind::Object,
               [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(AsObject(v)); });
  }

  // Takes in the fields and operations of a base class that has its own Describe.
  template <class B>
  TypeInfo& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeDesc base;
    TypeInfo<B> info(base);
    B::Describe(info);
    for (auto& f : base.fields) {
      FieldDesc g;
      g.name = f.name;
      g.read = [r = f.read](void* o, const Json& j, LoadContext& ctx) {
        return r(static_cast<B*>(static_cast<T*>(o)), j, ctx);
      };
      g.copy = [c = f.copy](void* d, const void* s, const CloneMap& m) {
        c(static_cast<B*>(static_cast<T*>(d)), static_cast<const B*>(static_cast<const T*>(s)), m);
      };
      desc_.fields.push_back(std::move(g));
    }
    for (auto& m : base.methods) {
      MethodDesc n = m;
      n.call = [c = m.call](void* o, const Value& v) { c(static_cast<B*>(static_cast<T*>(o)), v); };
      desc_.methods.push_back(std::move(n));
    }
    return *this;
  }

  static bool AsBool(const Value& v);
  static int AsInt(const Value& v);
  static float AsFloat(const Value& v);
  static std::string AsText(const Value& v);
  static SceneObject* AsObject(const Value& v);

 private:
  TypeInfo& Add(std::string name, ArgKind kind, std::function<void(void*, const Value&)> call) {
    desc_.methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  TypeDesc& desc_;
};

bool ValueAsBool(const Value& v);
int ValueAsInt(const Value& v);
float ValueAsFloat(const Value& v);
std::string ValueAsText(const Value& v);
SceneObject* ValueAsObject(const Value& v);
template <class T>
bool TypeInfo<T>::AsBool(const Value& v) {
  return ValueAsBool(v);
}
template <class T>
int TypeInfo<T>::AsInt(const Value& v) {
  return ValueAsInt(v);
}
template <class T>
float TypeInfo<T>::AsFloat(const Value& v) {
  return ValueAsFloat(v);
}
template <class T>
std::string TypeInfo<T>::AsText(const Value& v) {
  return ValueAsText(v);
}
template <class T>
SceneObject* TypeInfo<T>::AsObject(const Value& v) {
  return ValueAsObject(v);
}

template <class T>
const TypeDesc& RecordDesc() {
  static const TypeDesc desc = [] {
    TypeDesc d;
    TypeInfo<T> info(d);
    T::Describe(info);
    return d;
  }();
  return desc;
}

// ---- The registry -------------------------------------------------------------------------

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registering the same class under the same name again returns the first description.
  template <class T>
  TypeDesc& Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (const TypeDesc* known = Find(name); known && known == Find(std::type_index(typeid(T))))
      return const_cast<TypeDesc&>(*known);
    auto desc = std::make_unique<TypeDesc>();
    desc->name = std::move(name);
    desc->create = [] { return std::unique_ptr<Component>(new T()); };
    desc->cast = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (detail::Describable<T>) {
      TypeInfo<T> info(*desc);
      T::Describe(info);
    }
    return Add(std::type_index(typeid(T)), std::move(desc));
  }

  const TypeDesc* Find(std::string_view name) const;
  const TypeDesc* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

  // Calls a registered operation of the component; false if its class has none of that name.
  static bool Invoke(Component& component, std::string_view operation, const Value& argument);
  // Copies every registered field of src into dst (same class).
  static void CopyFields(Component& dst, const Component& src, const CloneMap& map);

 private:
  TypeDesc& Add(std::type_index type, std::unique_ptr<TypeDesc> desc);
  std::unordered_map<std::string, std::unique_ptr<TypeDesc>> byName_;
  std::unordered_map<std::type_index, TypeDesc*> byType_;
  std::vector<std::unique_ptr<TypeDesc>> retired_;  // replaced under their name, still pointed at
};

}  // namespace sd
