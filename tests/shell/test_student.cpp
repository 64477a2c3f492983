// The student's name asked at start-up, for a transcript started without one: what Enter, Esc
// and an emptied field leave, every Cyrillic letter taken, help and the calculator coming back
// to the field, and the opening screen as it was once the field is gone.
#include "../common/fixture.h"
#include "report/transcript.h"
#include "shell/shell.h"
#include "shell/student.h"

#include <ostream>
#include <vector>

using namespace ui;

namespace {

std::vector<int> typed(const char* utf8) {
    std::vector<int> k;
    for (char c : cp::from_utf8(utf8)) k.push_back(uint8_t(c));
    return k;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Student : UiTest {
    void TearDown() override {
        rep::set_student("");
        UiTest::TearDown();
    }
    // Starts the program up to the menu bar with the field asked; true when the field closed.
    bool ask(const std::vector<int>& keys) {
        rep::set_student("before");
        for (int k : keys) s.key(k);
        return play([] {
            sh::startup(false);
            sh::ask_student();
        });
    }
};

struct Case {
    const char* name;
    std::vector<int> keys;
    const char* student; // UTF-8
};
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }
struct StudentCases : Student, ::testing::WithParamInterface<Case> {};

const std::string sixty = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "я";
    return s;
}();

} // namespace

TEST_P(StudentCases, TheNameTaken) {
    const Case& c = GetParam();
    ASSERT_TRUE(ask(c.keys));
    EXPECT_EQ(rep::student(), c.student);
}

INSTANTIATE_TEST_SUITE_P(
    Field, StudentCases,
    ::testing::Values(
        // "р" to "я" and "ё" end a file name's field; a person's name has them.
        Case{"EveryLetter", typed("Щукин Эрнест Юрьевич, ёж") + std::vector<int>{K_ENTER},
             "Щукин Эрнест Юрьевич, ёж"},
        Case{"EscLeavesNoName", typed("Петров") + std::vector<int>{K_ESC}, ""},
        Case{"EnterOnAnEmptyFieldLeavesNoName", {K_ENTER}, ""},
        // A key that merely ends the field keeps what was typed; erased, it is no name, not
        // the text the field held when that key came.
        Case{"AllErasedIsNoName", {'a', 'b', K_LEFT, K_BS, K_BS, K_ENTER}, ""},
        Case{"HelpAndTheCalculatorComeBackToTheField",
             {'a', K_F1, K_ESC, 'b', K_F10, K_ESC, 'c', K_ENTER},
             "abc"},
        Case{"BlanksAroundAreDropped", typed("  Ан Ли  ") + std::vector<int>{K_ENTER}, "Ан Ли"},
        Case{"SixtyLettersAtMost", typed((sixty + "яя").c_str()) + std::vector<int>{K_ENTER},
             sixty.c_str()}),
    [](const auto& i) { return std::string(i.param.name); });

// The field under the opening banner with its own key hints; the screen under it comes back.
TEST_F(Student, TheFieldAndTheScreenAfterIt) {
    EXPECT_FALSE(ask(typed("Петров")));
    expect_rows(16, R"(
║               ╔═════════════════════════════════════════════╗                ║
║               ║           Фамилия и имя студента            ║                ║
║               ║  Петров                                     ║                ║
║               ╚═════════════════════════════════════════════╝                ║)");
    EXPECT_EQ(txt(1, 25, 80),
              " F1 Помощь  F10 Калькулятор  Enter Ввод  Esc Без имени" + std::string(80 - 54, ' '));
    EXPECT_EQ(attr(20, 18) >> 4, 3); // the field, as the other dialogs' fields
    EXPECT_EQ(attr(61, 18) >> 4, cfg.fon_menu);

    s.clear();
    ASSERT_TRUE(ask({K_ENTER}));
    const std::string blank = "║" + std::string(78, ' ') + "║";
    for (int y = 16; y <= 19; ++y) EXPECT_EQ(txt(1, y, 80), blank) << y;
    EXPECT_EQ(txt(1, 25, 30), " F1 Помощь  F10 Калькулятор  ←"); // the bar's hints

    // F1 opens the page of the transcript, which tells what Esc does.
    s.clear();
    EXPECT_FALSE(ask({K_F1}));
    auto shown = [](const char* text) {
        for (int y = 1; y <= 25; ++y)
            if (pc::row(y).find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shown("Протокол занятия"));
    EXPECT_TRUE(shown("стоит \"студент не назван\""));
}
