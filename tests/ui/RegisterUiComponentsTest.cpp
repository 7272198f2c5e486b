// The UI types are registered under their data names, and their fields read from scene data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "support/FromData.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

using UiRegistration = UiTestScene;
using sdtest::ReadField;

// Looks up each data name in the registry and calls its create function, so a type that is missing
// or cannot be built fails with its name in the message.
TEST_F(UiRegistration, EveryTypeIsCreatedByItsDataName) {
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "Slider",
                           "CanvasGroup", "TextInput", "VerticalLayout", "ScrollView"}) {
    const TypeDesc* desc = TypeRegistry::Instance().Find(name);
    // These two checks must stop the test, since the lines after them dereference desc and call
    // its create function.
    ASSERT_NE(desc, nullptr) << name;
    ASSERT_TRUE(desc->create) << name;
    EXPECT_NE(desc->create(), nullptr) << name;
  }
}

TEST_F(UiRegistration, FieldsReadFromSceneData) {
  // One context serves all the reads, so a single failed() check after the valid ones covers them
  // together. The bad enum name has to come last, because it leaves the context failed.
  LoadContext ctx;
  Canvas c;
  ASSERT_TRUE(ReadField(c, "referenceResolution", Json::array({1280, 720}), ctx));
  EXPECT_EQ(c.referenceResolution, Vec2(1280, 720));
  Image image;
  ASSERT_TRUE(ReadField(image, "fillMethod", "Radial360", ctx));
  ASSERT_TRUE(ReadField(image, "color", "#ff000080", ctx));
  EXPECT_EQ(image.fillMethod, Image::FillMethod::Radial360);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
  Text text;
  ASSERT_TRUE(ReadField(text, "alignment", "MiddleCenter", ctx));
  EXPECT_EQ(text.alignment, Text::Alignment::MiddleCenter);
  Button button;
  ASSERT_TRUE(ReadField(button, "interactable", false, ctx));
  EXPECT_FALSE(button.interactable);
  TextInput input;
  ASSERT_TRUE(ReadField(input, "isPassword", true, ctx));
  ASSERT_TRUE(ReadField(input, "characterLimit", 16, ctx));
  EXPECT_TRUE(input.isPassword);
  EXPECT_EQ(input.characterLimit, 16);
  EXPECT_FALSE(ctx.failed()) << ctx.error();
  EXPECT_FALSE(ReadField(image, "fillMethod", "Spiral", ctx));
  EXPECT_TRUE(ctx.failed());
}

TEST_F(UiRegistration, ClickWiredByNameCallsTheOperation) {
  SceneObject& b = Element("Start", 0, 0, 100, 50);
  b.AddComponent<Image>();
  Button& button = b.AddComponent<Button>();
  UiClickTarget& target = ClickTarget();
  // The listener is given as a target object and an operation name, not as a C++ callback, so the
  // click has to find "Hit" at run time.
  button.onClick.AddPersistentListener(
      {&target.gameObject(), "Hit", {}});  // an object: every component is asked
  Tap({50, 25});
  EXPECT_EQ(target.hits, 1);
}

}  // namespace
}  // namespace sd::uitest
