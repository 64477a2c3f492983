// The editor's table, its cursor and pages, and what leaving it keeps.
#include "editor_fixture.h"

#include "model/files.h"

#include <random>

using namespace ui;

TEST_F(EditorTest, SmallTableLayout) {
    problem(3, 4);
    edit({});
    expect_rows(6, R"(
X
)");
    EXPECT_TRUE(shows_problem());
}
