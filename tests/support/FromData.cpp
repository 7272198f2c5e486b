// Components from scene data.
#include "support/FromData.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"

namespace sdtest {

// Finds a field in the component's type description and lets that field's reader parse the JSON
// into the object. FromData creates the component first, then sends its fields through the same
// path with one shared LoadContext, whose error text goes into the failure message.
bool ReadField(sd::Component& c, const char* field, const sd::Json& value, sd::LoadContext& ctx) {
  const sd::TypeDesc* desc = c.typeDesc();
  if (!desc) return false;
  const sd::FieldDesc* f = desc->FindField(field);
  if (!f) return false;
  return f->read(desc->cast(&c), value, ctx);
}

bool ReadField(sd::Component& c, const char* field, const sd::Json& value) {
  sd::LoadContext ctx;
  return ReadField(c, field, value, ctx);
}

sd::Component* FromData(sd::SceneObject& obj, const char* type, const sd::Json& fields) {
  const sd::TypeDesc* desc = sd::TypeRegistry::Instance().Find(type);
  if (!desc) {
    ADD_FAILURE() << type << " is not registered";
    return nullptr;
  }
  sd::Component& c = obj.AddComponent(desc->create());
  sd::LoadContext ctx;
  for (const auto& [name, value] : fields.items()) {
    if (!desc->FindField(name)) {
      ADD_FAILURE() << type << " has no field " << name;
      // A bad field fails the test but the loop goes on, so one run reports all the bad names.
      continue;
    }
    EXPECT_TRUE(ReadField(c, name.c_str(), value, ctx))
        << type << "." << name << ": " << ctx.error();
  }
  return &c;
}

}  // namespace sdtest
