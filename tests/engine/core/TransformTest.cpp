#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace sf::test {
namespace {

// Animators set euler angles on every limb each frame; the shortcut for zero angles must
// give glm's rotation to the bit, or a recorded game would not replay the same.
TEST(TransformEuler, RotationOfEulerAnglesIsGlmsToTheBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<glm::vec3> degrees = {
      {0, 0, 0},       {-0.0f, 0, 0},     {0, -0.0f, -0.0f}, {38, 0, 0},      {-38, 0, 0},     {0, 0, -160},
      {0, 90, 0},      {-80, 0, 0},       {8, 0, 0},         {1e-30f, 0, 0},  {0, 0, 1e-42f},  {3, 0, -4},
      {30, 45, 60},    {-179.9f, 180, 0}, {720, -0.0f, 1},   {0, 1e6f, 0},    {nan, 0, 0},
  };
  std::vector<glm::vec3> angles = degrees;
  for (int i = 0; i <= 400; ++i) angles.push_back({-200.0f + i * 1.0173f, 0.0f, 0.0f});  // a sweep past both turns
  for (const glm::vec3& d : angles) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat expected(r);
    const glm::quat got = QuatFromEulerRadians(r);
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
        << d.x << ", " << d.y << ", " << d.z << ": glm " << expected.w << " " << expected.x << " " << expected.y << " "
        << expected.z << ", got " << got.w << " " << got.x << " " << got.y << " " << got.z;
  }
}

}  // namespace
}  // namespace sf::test
