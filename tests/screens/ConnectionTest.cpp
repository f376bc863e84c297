// The no-internet panel of the shipped scene under the game's periodic connection check.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "creatures/Player.h"
#include "platform/ui/RectTransform.h"
#include "screens/Connection.h"
#include "tests/support/ShippedScene.h"

namespace hatch::testing {
namespace {

class ConnectionTest : public ShippedScene {
 protected:
  // The spinner's turn about its z axis, degrees in (−180, 180].
  float Spin() const {
    const Vec3 euler =
        glm::degrees(glm::eulerAngles(connection->loading->transform().localRotation()));
    return euler.z;
  }
  Connection* connection = nullptr;
};

TEST_F(ConnectionTest, OfflineChecksPauseOnceAndKeepTheSpinnerTurningUntilOnlineAgain) {
  Game* game = Game::active();
  connection = game->connection.get();
  ASSERT_NE(connection, nullptr);
  ASSERT_NE(connection->loading, nullptr);
  game->Play();
  rt.Advance(3.f);  // hatched
  ASSERT_TRUE(game->player->enabled());
  online.Set(false);
  int frames = 0;
  while (!connection->shown() && frames++ < 5 * 60 + 5) Frame();
  ASSERT_TRUE(connection->shown()) << "the next check comes within 5 s";
  EXPECT_FALSE(game->player->enabled()) << "paused";
  // The next offline check comes a second later. Turning on since it was shown, the spinner
  // is 1.05 s (252°) into its 1.5 s turn; restarted by the check, it would be 12° in.
  rt.Advance(1.05f);
  EXPECT_TRUE(connection->shown());
  EXPECT_GT(std::abs(Spin()), 60.f);
  online.Set(true);
  rt.Advance(1.05f);  // the first check after the connection is back
  EXPECT_FALSE(connection->shown());
  EXPECT_TRUE(game->player->enabled()) << "one unpause undoes the one pause";
}

}  // namespace
}  // namespace hatch::testing
