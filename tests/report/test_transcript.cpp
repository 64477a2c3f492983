// The teaching mode's transcript: the lines a lesson leaves in the file, as text and as JSON
// lines, the student's names it takes, the files it refuses, and a lesson that goes on when
// the file cannot be written.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "report/transcript.h"
#include "solver/exact.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace lp;
using namespace ui;
using testfs::slurp;

namespace {

constexpr int CTRL_Z = 26;
const char* const HEAD = "== 2027-01-01 00:00:00, задача пример: max, ограничений 3, переменных 3";
const char* const NAMELESS = "  студент не назван; расчет 1";

struct Transcript : UiTest {
    std::unique_ptr<Problem> q = std::make_unique<Problem>();
    Problem& p = *q;
    double cost[COLS]{};
    testfs::TempDir dir;
    std::string file = dir / "lesson.txt";
    End end = End::optimal;

    void SetUp() override {
        UiTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        rep::transcript_write = ::write;
        rep::close_transcript();
        rep::set_student("");
        UiTest::TearDown();
    }
    // max c.x over rows "<=", through the first basic plan, named "пример".
    void problem(std::initializer_list<double> c,
                 std::initializer_list<std::initializer_list<double>> rows) {
        p = Problem{};
        p.name_task = "пример"_cp;
        std::strcpy(p.tip, "max");
        p.pr = -1;
        p.n = int16_t(c.size() - 1);
        int j = 1;
        for (double v : c) p.c[j++] = v;
        int i = 0;
        for (auto& r : rows) {
            ++i;
            int k = 1;
            for (double v : r) (k <= p.n ? p.a[i][k] : p.b[i]) = v, ++k;
            std::strcpy(p.s[i], "<=");
        }
        p.m = int16_t(i);
        aeqb(p);
        enter(p);
        ASSERT_TRUE(opplan(p));
        std::copy(std::begin(p.c), std::end(p.c), cost);
    }
    // Best column x3, its row 3; x1 admissible with row 1; optimum 27.25.
    void example() { problem({2, 3, 4, 0}, {{1, 1, 1, 10}, {1, 2, 0, 12}, {0, 1, 3, 9}}); }
    // x1 would lower the criterion; x2 enters on row 1.
    void worsening() { problem({-1, 3, 0}, {{1, 1, 4}, {2, 1, 6}}); }
    // x1 enters; rows 1 and 2 tie, row 3 has a larger ratio.
    void ties() { problem({3, 1, 0}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 9}}); }
    // x1 has no row.
    void unbounded() { problem({1, 0, 0}, {{-1, 1, 1}}); }

    bool run(std::initializer_list<int> keys) {
        s.clear();
        s.keys(keys);
        return play([&] { end = smplx_o(p, cost, p.pr, p.n1); });
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(slurp(file));
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
    static std::string trimmed(std::string t) { return t.erase(t.find_last_not_of(' ') + 1); }
    void open(rep::TranscriptFormat f = rep::TranscriptFormat::text) {
        std::string why;
        ASSERT_TRUE(rep::open_transcript(file, why, f)) << why;
    }
};

// The student refuses to insist on a column that is not the best, then insists on it, picks
// a row that would leave the plan, then the right one, and follows the program to the end.
const std::initializer_list<int> lesson = {
    K_ENTER, K_RIGHT, K_ENTER, 'a',                       // x1, " Нет ", any key: choose again
    K_ENTER, K_ENTER,                                     // x1, " Да "
    K_DOWN,  K_ENTER, 'a',     K_UP,    K_ENTER,          // row 2 refused, row 1
    K_RIGHT, K_RIGHT, K_ENTER, K_DOWN,  K_DOWN,  K_ENTER, // x3, row 3
    K_LEFT,  K_ENTER, K_UP,    K_ENTER,                   // x2, row 2
    'x'};                                                 // the optimum's key
const std::vector<std::string> lesson_lines = {
    HEAD,
    NAMELESS,
    "  итерация 1, столбец x1: это не лучший выбор (лучший x3), студент не настаивает",
    "  итерация 1, столбец x1: это не лучший выбор (лучший x3), студент настаивает",
    "  итерация 1, строка 2 (x5): отказ, получим недопустимое решение",
    "  итерация 1, строка 1 (x4): лучший выбор",
    "  итерация 2, столбец x3: лучший выбор",
    "  итерация 2, строка 3 (x6): лучший выбор",
    "  итерация 3, столбец x2: лучший выбор",
    "  итерация 3, строка 2 (x5): лучший выбор",
    "  итерация 4, итог: решение оптимальное, критерий 27.25",
    "  итоги: выборов столбца 4, строки 4; из них лучших 5, не лучших 2 (студент настаивал 1), "
    "отказов 1; Ctrl+Z 0; пересчетов 3",
    "  итоги: x1 = 4.5, x2 = 3.75, x3 = 1.75, критерий 27.25",
};

} // namespace

TEST_F(Transcript, ALessonIsAppendedLineByLine) {
    {
        std::ofstream old(file);
        old << "earlier lesson\n";
    }
    open();
    example();
    ASSERT_TRUE(run(lesson));
    ASSERT_EQ(end, End::optimal);
    std::vector<std::string> want = {"earlier lesson"};
    want.insert(want.end(), lesson_lines.begin(), lesson_lines.end());
    EXPECT_EQ(lines(), want);

    // A second run in the same program, of a named student: another header with the run's
    // number, the lines before it kept; a run stopped at once counts nothing and ends on the
    // first plan.
    s.wall_t += 3661;
    rep::set_student("  Петров Пётр ");
    example();
    ASSERT_TRUE(run({K_ESC}));
    want.push_back("== 2027-01-01 01:01:01, задача пример: max, ограничений 3, переменных 3");
    want.push_back("  студент: Петров Пётр; расчет 2");
    want.push_back("  итерация 1, итог: расчет прерван студентом");
    want.push_back("  итоги: выборов столбца 0, строки 0; из них лучших 0, не лучших 0 (студент "
                   "настаивал 0), отказов 0; Ctrl+Z 0; пересчетов 0");
    want.push_back("  итоги на последнем базисе: x1 = 0, x2 = 0, x3 = 0, критерий 0");
    EXPECT_EQ(lines(), want);
}

// The transcript changes nothing on the screen: the same keys leave the same screen.
TEST_F(Transcript, TheScreenIsTheSameWithoutIt) {
    const std::initializer_list<int> keys = {K_ENTER, K_RIGHT, K_ENTER, 'a',
                                             K_ENTER, K_ENTER, K_DOWN,  K_ENTER}; // the row refused
    example();
    EXPECT_FALSE(run(keys));
    const pc::Screen without = pc::scr;
    open();
    example();
    EXPECT_FALSE(run(keys));
    EXPECT_EQ(lines().size(), 5u);
    for (int y = 0; y < pc::ROWS; ++y)
        for (int x = 0; x < pc::COLS; ++x)
            ASSERT_EQ(pc::scr.c[y][x], without.c[y][x]) << x + 1 << "," << y + 1;
}

// Every other judgement and ending, each as its one line.
struct Case {
    const char* name;
    void (Transcript::*make)();
    std::initializer_list<int> keys;
    End end;
    const char* size;               // of the header
    std::vector<std::string> lines; // after the header and the student's line
};
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }
struct TranscriptCases : Transcript, ::testing::WithParamInterface<Case> {};

const Case cases[] = {
    {"WorseningThenCtrlZ",
     &Transcript::worsening,
     {K_ENTER, CTRL_Z, K_ENTER, 'x'},
     End::optimal,
     "ограничений 2, переменных 2",
     {"  итерация 1, столбец x1: отказ, значение критерия ухудшится",
      "  итерация 1, Ctrl+Z: взят столбец программы x2",
      "  итерация 1, строка 1 (x3): лучший выбор",
      "  итерация 2, итог: решение оптимальное, критерий 12",
      "  итоги: выборов столбца 1, строки 1; из них лучших 1, не лучших 0 (студент настаивал 0), "
      "отказов 1; Ctrl+Z 1; пересчетов 1",
      "  итоги: x1 = 0, x2 = 4, критерий 12"}},
    {"BasicColumnThenEsc",
     &Transcript::example,
     {K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER, K_ESC},
     End::stopped,
     "ограничений 3, переменных 3",
     {"  итерация 1, столбец x4: отказ, переменная x4 уже в базисе",
      "  итерация 1, итог: расчет прерван студентом",
      "  итоги: выборов столбца 1, строки 0; из них лучших 0, не лучших 0 (студент настаивал 0), "
      "отказов 1; Ctrl+Z 0; пересчетов 0",
      "  итоги на последнем базисе: x1 = 0, x2 = 0, x3 = 0, критерий 0"}},
    // Esc at the insist question is " Нет ", as its hint "Esc Отказ" says: choose again.
    {"EscAtTheInsistQuestion",
     &Transcript::example,
     {K_ENTER, K_ESC, 'a', K_ESC},
     End::stopped,
     "ограничений 3, переменных 3",
     {"  итерация 1, столбец x1: это не лучший выбор (лучший x3), студент не настаивает",
      "  итерация 1, итог: расчет прерван студентом",
      "  итоги: выборов столбца 1, строки 0; из них лучших 0, не лучших 1 (студент настаивал 0), "
      "отказов 0; Ctrl+Z 0; пересчетов 0",
      "  итоги на последнем базисе: x1 = 0, x2 = 0, x3 = 0, критерий 0"}},
    {"TiedRow",
     &Transcript::ties,
     {K_ENTER, K_DOWN, K_ENTER, 'x'},
     End::optimal,
     "ограничений 3, переменных 2",
     {"  итерация 1, столбец x1: лучший выбор",
      "  итерация 1, строка 2 (x4): равноценна строке программы 1",
      "  итерация 2, итог: решение оптимальное, критерий 6",
      "  итоги: выборов столбца 1, строки 1; из них лучших 2, не лучших 0 (студент настаивал 0), "
      "отказов 0; Ctrl+Z 0; пересчетов 1",
      "  итоги: x1 = 2, x2 = 0, критерий 6"}},
    {"RefusedRowThenCtrlZ",
     &Transcript::ties,
     {K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z},
     End::refused,
     "ограничений 3, переменных 2",
     {"  итерация 1, столбец x1: лучший выбор",
      "  итерация 1, строка 3 (x5): отказ, получим недопустимое решение",
      "  итерация 1, итог: расчет окончен после отказа в строке",
      "  итоги: выборов столбца 1, строки 1; из них лучших 1, не лучших 0 (студент настаивал 0), "
      "отказов 1; Ctrl+Z 0; пересчетов 0",
      "  итоги на последнем базисе: x1 = 0, x2 = 0, критерий 0"}},
    {"Unbounded",
     &Transcript::unbounded,
     {K_ENTER, 'x'},
     End::unbounded,
     "ограничений 1, переменных 2",
     {"  итерация 1, столбец x1: лучший выбор",
      "  итерация 1, итог: критерий не ограничен (столбец x1)",
      "  итоги: выборов столбца 1, строки 0; из них лучших 1, не лучших 0 (студент настаивал 0), "
      "отказов 0; Ctrl+Z 0; пересчетов 0",
      "  итоги на последнем базисе: x1 = 0, x2 = 1, критерий 0"}}, // x2 is basic from the start
};

TEST_P(TranscriptCases, Lines) {
    const Case& c = GetParam();
    open();
    (this->*c.make)();
    ASSERT_TRUE(run(c.keys));
    EXPECT_EQ(end, c.end);
    std::vector<std::string> want = {
        std::string("== 2027-01-01 00:00:00, задача пример: max, ") + c.size, NAMELESS};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines(), want);
}
INSTANTIATE_TEST_SUITE_P(Transcript, TranscriptCases, ::testing::ValuesIn(cases),
                         [](const auto& i) { return std::string(i.param.name); });

// The student's choices lead round to a basis already passed through: Beale's example, the
// program's own column and row six times.
TEST_F(Transcript, ACycleIsRecorded) {
    open();
    ASSERT_EQ(load(p, std::string(LPD_TEST_DATA) + "/corpus/beale_cycling.lp"), Load::ok);
    p.name_task = "beale";
    p.dv = 0;
    ASSERT_TRUE(opplan(p));
    std::copy(std::begin(p.c), std::end(p.c), cost);
    auto t = std::make_unique<Problem>(p);
    basisp(*t);
    zfunk(*t, cost);
    int kc = 1, kr = 1;
    for (int it = 0; it < 6; ++it) {
        int16_t col = 0, row = 0;
        ASSERT_GT(rstolb(*t, col, t->pr, t->n1), 0);
        ASSERT_EQ(rstroka(*t, row, col), 1);
        for (; kc < col; ++kc) s.key(K_RIGHT);
        for (; kc > col; --kc) s.key(K_LEFT);
        s.key(K_ENTER);
        for (; kr < row; ++kr) s.key(K_DOWN);
        for (; kr > row; --kr) s.key(K_UP);
        s.key(K_ENTER);
        step(*t, col, row, cost);
    }
    EXPECT_FALSE(play([&] { smplx_o(p, cost, p.pr, p.n1); })); // the notice waits for its key
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 2u + 6 * 2 + 1);
    EXPECT_EQ(got.back(), "  итерация 7, цикл: базис уже был на итерации 1");
}

// Only a regular file reached without a link is written to; what a refused name leads to is
// left as it was.
TEST_F(Transcript, FilesThatAreRefused) {
    const std::string target = dir / "target", link = dir / "link", dangling = dir / "dangling",
                      sub = dir / "sub", fifo = dir / "fifo";
    {
        std::ofstream t(target);
        t << "keep\n";
    }
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(::symlink((dir / "nowhere").c_str(), dangling.c_str()), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0); // no reader: opening it must not wait
    const struct {
        std::string path;
        const char* why;
    } refused[] = {
        {link, "is a symbolic link"},
        {dangling, "is a symbolic link"},
        {sub, "is a directory"},
        {fifo, "is not a regular file"},
        {dir / "none/lesson.txt", "No such file or directory"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        std::string why;
        EXPECT_FALSE(rep::open_transcript(r.path, why));
        EXPECT_EQ(why, r.why);
        EXPECT_FALSE(rep::transcript_on());
    }
    EXPECT_EQ(slurp(target), "keep\n");
    EXPECT_NE(::access((dir / "nowhere").c_str(), F_OK), 0);

    // A new file is made with mode 0644 (as the umask allows).
    const mode_t old = ::umask(022);
    open();
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

namespace {
int calls = 0, fail_at = 0;
size_t chunk = 0;
// Writes at most chunk bytes a call (0: all), and fails with ENOSPC on call fail_at.
ssize_t faulty(int fd, const void* data, size_t size) {
    if (++calls == fail_at) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, chunk ? std::min(size, chunk) : size);
}
} // namespace

// Short writes still make whole lines.
TEST_F(Transcript, ShortWritesMakeWholeLines) {
    calls = fail_at = 0, chunk = 5;
    rep::transcript_write = faulty;
    open();
    example();
    ASSERT_TRUE(run(lesson));
    EXPECT_EQ(lines(), lesson_lines);
}

// A write that fails is said once, on the message line, which is then put back; nothing more
// is written and the lesson goes on to its end.
TEST_F(Transcript, AFailedWriteIsSaidOnceAndTheLessonGoesOn) {
    calls = 0, fail_at = 3, chunk = 0; // the line of the insisted column
    rep::transcript_write = faulty;
    open();
    example();
    // Up to the failure: the notice waits for its key.
    EXPECT_FALSE(run({K_ENTER, K_RIGHT, K_ENTER, 'a', K_ENTER, K_ENTER}));
    EXPECT_EQ(trimmed(mess()),
              " Протокол прекращен: нет места на диске. Продолжение - любая клавиша");
    EXPECT_EQ(attr(3, 23) & 0x0F, 15);

    // The whole lesson with one key more for the notice: it ends as it did without the file.
    rep::close_transcript();
    ASSERT_EQ(::truncate(file.c_str(), 0), 0);
    calls = 0;
    open();
    example();
    std::vector<int> keys(lesson);
    keys.insert(keys.begin() + 6, ' ');
    s.clear();
    for (int k : keys) s.key(k);
    ASSERT_TRUE(play([&] { end = smplx_o(p, cost, p.pr, p.n1); }));
    EXPECT_EQ(end, End::optimal);
    EXPECT_EQ(calls, 3); // nothing tried after the failure
    EXPECT_FALSE(rep::transcript_on());
    EXPECT_EQ(lines(), std::vector<std::string>(lesson_lines.begin(), lesson_lines.begin() + 3));
}

// The message line under the notice comes back as it was.
TEST_F(Transcript, TheMessageLineIsPutBackAfterTheNotice) {
    calls = 0, fail_at = 2, chunk = 0; // the line of the column not insisted on
    rep::transcript_write = faulty;
    open();
    example();
    EXPECT_FALSE(run({K_ENTER, K_RIGHT, K_ENTER, ' '})); // waits for the warning's key
    EXPECT_EQ(trimmed(mess()), " Итерация    1.    Продолжение- любая клавиша");
    EXPECT_EQ(attr(21, 23) & 0x0F, 15);
}

// In fractions the lesson's end names the criterion and x exactly: 27.25 is 109/4.
TEST_F(Transcript, InFractionsTheCriterionIsExact) {
    lp::fractions = true;
    open();
    example();
    const bool ended = run(lesson);
    lp::fractions = false;
    ASSERT_TRUE(ended);
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), lesson_lines.size());
    EXPECT_EQ(got[got.size() - 3], "  итерация 4, итог: решение оптимальное, критерий 109/4");
    EXPECT_EQ(got.back(), "  итоги: x1 = 9/2, x2 = 15/4, x3 = 7/4, критерий 109/4");
}

namespace {

// The lesson as JSON lines: one object per event, the pivots among them, the summary in the
// last one.
std::vector<std::string> lesson_json(const char* exact_20, const char* exact_26,
                                     const char* exact_end, bool fractions) {
    const std::string who = R"("student":"Иванов Иван","run":1,)";
    auto ev = [&](const char* event, int it, const std::string& rest) {
        return std::string(R"({"event":")") + event + "\"," + who +
               "\"iteration\":" + std::to_string(it) + "," + rest + "}";
    };
    return {
        ev("start", 1,
           std::string(R"("time":"2027-01-01 00:00:00","problem":"пример","sense":"max",)") +
               R"("constraints":3,"variables":3,"fractions":)" + (fractions ? "true" : "false")),
        ev("insist", 1,
           R"("of":"column","chosen":1,"program":3,"verdict":"not_best","insisted":false)"),
        ev("insist", 1,
           R"("of":"column","chosen":1,"program":3,"verdict":"not_best","insisted":true)"),
        ev("refusal", 1, R"("of":"row","chosen":2,"program":1,"basic":5,"verdict":"infeasible")"),
        ev("choice", 1, R"("of":"row","chosen":1,"program":1,"basic":4,"verdict":"best")"),
        ev("pivot", 1,
           std::string(R"("column":1,"row":1,"criterion":20,"criterion_exact":)") + exact_20),
        ev("choice", 2, R"("of":"column","chosen":3,"program":3,"verdict":"best")"),
        ev("choice", 2, R"("of":"row","chosen":3,"program":3,"basic":6,"verdict":"best")"),
        ev("pivot", 2,
           std::string(R"("column":3,"row":3,"criterion":26,"criterion_exact":)") + exact_26),
        ev("choice", 3, R"("of":"column","chosen":2,"program":2,"verdict":"best")"),
        ev("choice", 3, R"("of":"row","chosen":2,"program":2,"basic":5,"verdict":"best")"),
        ev("pivot", 3,
           std::string(R"("column":2,"row":2,"criterion":27.25,"criterion_exact":)") + exact_end),
        ev("end", 4,
           std::string(R"("outcome":"optimal","column":null,"column_choices":4,"row_choices":4,)") +
               R"("best":5,"not_best":2,"insisted":1,"refused":1,"ctrl_z":0,"pivots":3,)" +
               R"("x":[4.5,3.75,1.75],"x_exact":)" +
               (fractions ? R"(["9/2","15/4","7/4"])" : "null") +
               R"(,"criterion":27.25,"criterion_exact":)" + exact_end),
    };
}

} // namespace

TEST_F(Transcript, AsJsonLinesALessonIsAnObjectPerEvent) {
    rep::set_student("Иванов Иван");
    open(rep::TranscriptFormat::jsonl);
    example();
    ASSERT_TRUE(run(lesson));
    EXPECT_EQ(lines(), lesson_json("null", "null", "null", false));
}

// In fractions every figure has its exact text beside it.
TEST_F(Transcript, AsJsonLinesInFractionsTheFiguresAreExactToo) {
    rep::set_student("Иванов Иван");
    lp::fractions = true;
    open(rep::TranscriptFormat::jsonl);
    example();
    const bool ended = run(lesson);
    lp::fractions = false;
    ASSERT_TRUE(ended);
    EXPECT_EQ(lines(), lesson_json(R"("20")", R"("26")", R"("109/4")", true));
}

// A name is written as it was given: whole in the text, escaped in JSON, where the problem's
// name is escaped too.
TEST_F(Transcript, NamesAreEscapedInJsonAndKeptInText) {
    rep::set_student("Zoë \"Z\" O\\Brien");
    for (const auto f : {rep::TranscriptFormat::text, rep::TranscriptFormat::jsonl}) {
        file = dir / (f == rep::TranscriptFormat::text ? "lesson.txt" : "lesson.jsonl");
        open(f);
        example();
        p.name_task = "при\x01мер"_cp;
        ASSERT_TRUE(run({K_ESC}));
        rep::close_transcript();
        const std::vector<std::string> got = lines();
        ASSERT_GE(got.size(), 2u);
        if (f == rep::TranscriptFormat::text) {
            EXPECT_EQ(got[1], "  студент: Zoë \"Z\" O\\Brien; расчет 1");
        } else {
            const std::string head = R"({"event":"start","student":"Zoë \"Z\" O\\Brien","run":1,)";
            EXPECT_EQ(got[0].substr(0, head.size()), head);
            EXPECT_NE(got[0].find(R"("problem":"при\u0001мер")"), std::string::npos) << got[0];
        }
    }
}

// The names the command line may give: UTF-8 of at most 60 characters, none a control
// character (those of the C0 and C1 sets, DEL, the separators and the marks that turn the
// direction of text), and not blank.
TEST(StudentName, WhatIsTakenAndWhatIsRefused) {
    const std::string long_name = [] {
        std::string s;
        for (int i = 0; i < 61; ++i) s += "ж";
        return s;
    }();
    const struct {
        std::string name;
        const char* why; // "" when taken
    } cases[] = {
        {"Иванов Иван", ""},
        {"  Zoë O'Brien-Łukasiewicz  ", ""},
        {long_name.substr(2), ""}, // 60 letters of two bytes each
        {long_name, "the name is longer than 60 characters"},
        {"", "the name is empty"},
        {"   ", "the name is empty"},
        {"Ivan\tIvanov", "the name has a control character (U+0009)"},
        {"Ivan\x1b[2JIvanov", "the name has a control character (U+001B)"},
        {"Ivan\x7f", "the name has a control character (U+007F)"},
        {"Ivan\xc2\x85", "the name has a control character (U+0085)"},
        {"Ivan\xe2\x80\xaevonavI", "the name has a control character (U+202E)"},
        {"Ivan\xe2\x80\xa8", "the name has a control character (U+2028)"},
        {"Ivan\xff", "the name is not UTF-8"},
        {"Ivan\xc0\xaf", "the name is not UTF-8"},     // an overlong '/'
        {"Ivan\xd0", "the name is not UTF-8"},         // cut short
        {"Ivan\xed\xa0\x80", "the name is not UTF-8"}, // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rep::student_refused(c.name), c.why);
    }
    rep::set_student("  Zoë  ");
    EXPECT_EQ(rep::student(), "Zoë");
    rep::set_student("");
}
