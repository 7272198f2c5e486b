// The UI types are registered under their data names, and their fields read from scene data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "tests/ui/UiTestScene.h"

namespace sd::uitest {
namespace {

class UiRegistration : public UiTestScene {
 protected:
  // Reads one field of a registered type from JSON into component c.
  bool Read(Component& c, const char* type, const char* field, const Json& value,
            LoadContext& ctx) {
    const TypeDesc* desc = TypeRegistry::Instance().Find(type);
    if (!desc) return false;
    const FieldDesc* f = desc->FindField(field);
    if (!f) return false;
    return f->read(desc->cast(&c), value, ctx);
  }
};

TEST_F(UiRegistration, EveryTypeIsCreatedByItsDataName) {
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Slider",
                           "CanvasGroup", "TextInput", "VerticalLayout", "ScrollView"}) {
    const TypeDesc* desc = TypeRegistry::Instance().Find(name);
    ASSERT_NE(desc, nullptr) << name;
    ASSERT_TRUE(desc->create) << name;
    EXPECT_NE(desc->create(), nullptr) << name;
  }
}

TEST_F(UiRegistration, FieldsReadFromSceneData) {
  LoadContext ctx;
  Canvas c;
  ASSERT_TRUE(Read(c, "Canvas", "referenceResolution", Json::array({1280, 720}), ctx));
  EXPECT_EQ(c.referenceResolution, Vec2(1280, 720));
  Image image;
  ASSERT_TRUE(Read(image, "Image", "fillMethod", "Radial360", ctx));
  ASSERT_TRUE(Read(image, "Image", "color", "#ff000080", ctx));
  EXPECT_EQ(image.fillMethod, Image::FillMethod::Radial360);
  EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
  Text text;
  ASSERT_TRUE(Read(text, "Text", "alignment", "MiddleCenter", ctx));
  EXPECT_EQ(text.alignment, Text::Alignment::MiddleCenter);
  Button button;
  ASSERT_TRUE(Read(button, "Button", "interactable", false, ctx));
  EXPECT_FALSE(button.interactable);
  TextInput input;
  ASSERT_TRUE(Read(input, "TextInput", "isPassword", true, ctx));
  ASSERT_TRUE(Read(input, "TextInput", "characterLimit", 16, ctx));
  EXPECT_TRUE(input.isPassword);
  EXPECT_EQ(input.characterLimit, 16);
  EXPECT_FALSE(ctx.failed()) << ctx.error();
  EXPECT_FALSE(Read(image, "Image", "fillMethod", "Spiral", ctx));
  EXPECT_TRUE(ctx.failed());
}

TEST_F(UiRegistration, ClickWiredByNameCallsTheOperation) {
  SceneObject& b = Element("Start", 0, 0, 100, 50);
  b.AddComponent<Image>();
  Button& button = b.AddComponent<Button>();
  UiClickTarget& target = ClickTarget();
  button.onClick.AddPersistentListener(
      {&target.gameObject(), "Hit", {}});  // an object: every component is asked
  Tap({50, 25});
  EXPECT_EQ(target.hits, 1);
}

}  // namespace
}  // namespace sd::uitest
