// Where the navigation panel opens: inside the screen's available area,
// beside the main window where there is room, and where the user left it.

#include "shell/TForm_help_ywdh.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace axle::test {
namespace {

struct PlaceCase {
    const char* name;
    QRect available;
    QRect mainFrame;
    std::optional<QPoint> stored;
    QPoint expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// A 1366×768 screen with a 40-pixel bar at its foot; the panel is 200×500.
const QRect kScreen(0, 0, 1366, 728);
const QSize kPanel(200, 500);

class NavigationPanelPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(NavigationPanelPlaceTest, OpensInsideTheScreenBesideTheMainWindowOrWhereItWasLeft)
{
    const PlaceCase& c = GetParam();
    const QPoint place = navigationPanelPlace(c.available, c.mainFrame, kPanel, c.stored);
    EXPECT_EQ(place, c.expected);
    EXPECT_TRUE(c.available.contains(QRect(place, kPanel))) << place.x() << "," << place.y();
}

INSTANTIATE_TEST_SUITE_P(
    Places, NavigationPanelPlaceTest,
    ::testing::Values(
        // No stored place: the maximized main window leaves no room, so the
        // panel stands inside it at its right edge, below the menu.
        PlaceCase{"maximized", kScreen, kScreen, std::nullopt, {1158, 60}},
        // The main window's size before a window manager maximizes it.
        PlaceCase{"small at the corner", kScreen, {0, 0, 200, 150}, std::nullopt, {208, 0}},
        PlaceCase{"room on the right", kScreen, {100, 50, 800, 600}, std::nullopt, {908, 50}},
        PlaceCase{"room on the left only", kScreen, {500, 50, 800, 600}, std::nullopt, {292, 50}},
        PlaceCase{"no room", kScreen, {100, 50, 1200, 600}, std::nullopt, {1092, 110}},
        PlaceCase{"no room, main window partly off the screen", kScreen, {-300, -20, 1900, 700}, std::nullopt,
                  {1166, 40}},
        PlaceCase{"stored", kScreen, kScreen, QPoint(300, 200), {300, 200}},
        PlaceCase{"stored off the left edge", kScreen, kScreen, QPoint(-195, 40), {0, 40}},
        PlaceCase{"stored beyond the right and lower edges", kScreen, kScreen, QPoint(2000, 900), {1166, 228}},
        PlaceCase{"stored above a bar at the top", {0, 30, 1366, 738}, kScreen, QPoint(10, 0), {10, 30}},
        PlaceCase{"stored on a second screen", {1366, 0, 1920, 1040}, kScreen, QPoint(1500, 100), {1500, 100}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace axle::test
