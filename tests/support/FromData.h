// Components read from scene data the way the scene loader reads them: one field into an
// existing component, or a component created by its scene name with a set of fields.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"

namespace sdtest {

// Reads one field of c's registered type (base types included) from JSON; false when the type
// or the field is unknown or the value does not fit.
bool ReadField(sd::Component& c, const char* field, const sd::Json& value, sd::LoadContext& ctx);
bool ReadField(sd::Component& c, const char* field, const sd::Json& value);

// Adds the component registered under `type` to obj and reads every field into it; an unknown
// type or field, or a value that does not fit, fails the test. Null for an unknown type.
sd::Component* FromData(sd::SceneObject& obj, const char* type, const sd::Json& fields);
template <class T>
T* FromData(sd::SceneObject& obj, const char* type, const sd::Json& fields) {
  return dynamic_cast<T*>(FromData(obj, type, fields));
}

}  // namespace sdtest
