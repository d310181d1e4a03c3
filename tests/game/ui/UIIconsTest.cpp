#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/UIIcons.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

using UIIconsTest = ScreensTest;

glm::u8vec4 PixelOf(const Sprite& s, int x, int y) {
  const uint8_t* p = &s.pixels[(static_cast<size_t>(y) * static_cast<size_t>(s.size.x) + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}
int OpaquePixels(const Sprite& s) {
  int n = 0;
  for (size_t i = 3; i < s.pixels.size(); i += 4) n += s.pixels[i] > 128;
  return n;
}

// Machines, staff and the backpack are baked from the looks the floor shows, under the
// names the upgrade tables give.
TEST_F(UIIconsTest, MachineStaffAndBackpackPicturesAreBakedFromTheirLooks) {
  for (const char* name : {"UI/Icons/Machines/PotatoField", "UI/Icons/Machines/Fryer", "UI/Icons/Staff/Farmer",
                           "UI/Icons/Staff/ShelfWorker", "UI/Icons/Staff/Chef", "UI/Icons/Player/Backpack"}) {
    SCOPED_TRACE(name);
    auto picture = UIIcons::Get(name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size, glm::vec2(UIIcons::kIconPixels));
    EXPECT_GT(OpaquePixels(*picture), UIIcons::kIconPixels * UIIcons::kIconPixels / 10);
  }
  EXPECT_EQ(UIIcons::Get("UI/Icons/Machines/NoSuchMachine"), nullptr);
  EXPECT_EQ(UIIcons::Get("UI/Icons/Staff/NoSuchWorker_Lock"), nullptr);
}

// A locked slot gives nothing away: the shape in grey, with a padlock in the corner.
TEST_F(UIIconsTest, ALockedPictureIsAGreyShapeWithAPadlock) {
  auto open = UIIcons::Get("UI/Icons/Machines/Fryer");
  auto locked = UIIcons::Get("UI/Icons/Machines/Fryer_Lock");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(locked, nullptr);
  const int n = UIIcons::kIconPixels;
  bool hasColour = false;
  for (int y = 0; y < n * 45 / 100; ++y)  // above the padlock
    for (int x = 0; x < n; ++x) {
      glm::u8vec4 o = PixelOf(*open, x, y), l = PixelOf(*locked, x, y);
      if (o.w < 128) continue;
      hasColour |= std::abs(o.x - o.y) > 40 || std::abs(o.y - o.z) > 40;
      EXPECT_LE(std::abs(l.x - l.y), 16) << x << "," << y;
      EXPECT_LE(l.x, 120) << x << "," << y;
    }
  EXPECT_TRUE(hasColour);  // the open picture is in colour, so the test looked at something
  glm::u8vec4 lock = PixelOf(*locked, n * 75 / 100, n * 80 / 100);  // the padlock's body
  EXPECT_GT(lock.x, 200);
  EXPECT_GT(lock.y, 150);
  EXPECT_LT(lock.z, 120);
  EXPECT_EQ(lock.w, 255);
}

// A name without picture or look still shows something readable: its initials on a disc.
TEST_F(UIIconsTest, ANameWithoutAnyPictureShowsItsInitials) {
  GameObject* holder = GameObject::Create("Icon");
  Image* image = holder->AddComponent<Image>();
  Text* initials = GameObject::Create("Initials", holder)->AddComponent<Text>();
  UIIcons::Show(image, "UI/Icons/Machines/MysteryMachine");
  EXPECT_EQ(initials->text, "MM");
  UIIcons::Show(image, "UI/Icons/Machines/Fryer");
  EXPECT_EQ(initials->text, "");
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->name, "UI/Icons/Machines/Fryer");
}

}  // namespace
}  // namespace sf::test
