// Entry point: command line, terminal checks, and the program's screen loop.
#include "cli/cli.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "platform/term.h"
#include "report/print.h"
#include "report/transcript.h"
#include "shell/shell.h"
#include "shell/student.h"
#include "shell/supervisor.h"
#include "ui/console.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Printed alone on standard output for --help, and after the error line on standard error for an
// unknown option or an option without its value. It is kept as plain UTF-8, without _cp, because
// it goes to the ordinary terminal and not to the program's screen. It is output through fputs or
// a %s argument, so a percent sign added here would need no doubling. The parsing loop in main
// does not read it: an option added there has to be described here by hand.
const char* usage_text =
    "usage: lpdialog [--no-mouse] [--transcript FILE [--student NAME]\n"
    "                [--transcript-format text|jsonl]] [supervisor] [FILE]\n"
    "       lpdialog --solve FILE [--method primal|dual] [--ranges] [--trace]\n"
    "                [--fractions] [--graph SVG] [--format text|json|latex]\n"
    "                [--max-iterations N] [--input-format F] [--min|--max] [-o OUT]\n"
    "                [--pdf OUT.pdf] [--exercise]\n"
    "       lpdialog --check FILE [--input-format F] [--min|--max] [-o OUT]\n"
    "       lpdialog --convert IN OUT [--input-format F] [--output-format F] [--min|--max]\n"
    "       lpdialog --generate M N --seed S [--count K] [--out DIR] [--force]\n"
    "                [--coef LO:HI] [--rhs LO:HI] [--cost LO:HI] [--max|--min]\n"
    "                [--relations le|ge|mixed] [--pivots P [--tries T]]\n"
    "       lpdialog --keys | --hash-password | -h | --help | -v | --version\n"
    "\n"
    "A full-screen program for entering, solving and analysing linear-programming\n"
    "problems. It needs a terminal of at least 80 x 25 cells.\n"
    "\n"
    "arguments:\n"
    "  FILE             start with the problem of FILE read, in any format --solve\n"
    "                   reads; one of another format is saved in the program's own in\n"
    "                   the current directory as BASE.lp (BASE-1.lp, ... when that name\n"
    "                   holds another file, or is FILE itself)\n"
    "  supervisor       ask for the supervisor password and unlock supervisor mode\n"
    "                   (a problem file of that name is given as ./supervisor)\n"
    "  --transcript FILE\n"
    "                   append to FILE (UTF-8) every choice made in the teaching\n"
    "                   mode, how the program judged it and how each run ended, with a\n"
    "                   summary of the run (its choices, refusals, Ctrl+Z, pivots, the\n"
    "                   final x and criterion)\n"
    "    --student NAME the student each run names (UTF-8, at most 60 characters, no\n"
    "                   control characters); without it the program asks at start-up,\n"
    "                   where Esc or an empty field records the runs as of no name\n"
    "    --transcript-format F  text (the default) or jsonl: one JSON object a line per\n"
    "                   event, each with the student and the run's number\n"
    "  --no-mouse       leave the mouse to the terminal, for its own selection of\n"
    "                   text; with the mouse on, most terminals select with Shift held\n"
    "  --keys           show the code of every key the terminal sends (Ctrl+Q ends)\n"
    "  --hash-password  read a password twice and print the line that admits it\n"
    "                   as a supervisor password\n"
    "  --solve FILE     solve FILE (- for standard input) without the screen, as the\n"
    "                   Solve menu does, and write the verdict, the criterion and x\n"
    "    --method M     primal (the default) or dual\n"
    "    --ranges       also the dual estimates and stability intervals of the stocks\n"
    "                   and of the prices, as the Analysis menu computes them\n"
    "    --trace        also every tableau with the pivot made on it and why\n"
    "    --fractions    compute in exact fractions and show every figure as p/q\n"
    "                   (LaTeX: \\frac); JSON adds FIELD_exact, the fraction as a\n"
    "                   string, beside every figure; a problem too large for exact\n"
    "                   arithmetic is refused (status 2)\n"
    "    --graph SVG    for a problem of two variables, also draw the graphical\n"
    "                   method into SVG: the lines by row, the region, the level line\n"
    "                   and gradient, the optimum and the path of the run's bases\n"
    "                   (outside the region hollow); each vertex titled \"(x1, x2)\";\n"
    "                   another problem is refused (status 2)\n"
    "    --format F     text (the default), json, or latex (with --trace: a handout)\n"
    "    --pdf OUT.pdf  the handout compiled by pdflatex (as --trace --format latex;\n"
    "                   a problem of two variables with its picture, through\n"
    "                   rsvg-convert); - for a pipe; without pdflatex, status 7\n"
    "                   (the handout into -o OUT.tex has that picture beside it\n"
    "                   as OUT-graph.pdf)\n"
    "    --exercise     with --pdf or --format latex -o OUT.tex: the tableaux' cells\n"
    "                   left to fill in, and the answer key beside it as\n"
    "                   OUT-key.pdf (OUT-key.tex)\n"
    "    --max-iterations N  stop after N pivots\n"
    "    --input-format F  own, mps, freemps or cplex (default: recognised by content)\n"
    "    --min, --max   minimise or maximise, whatever the file says\n"
    "    -o OUT, --output OUT  write the report into OUT instead of standard output\n"
    "    --obj-rhs plus|minus  an RHS on the MPS objective row is plus or (the\n"
    "                   default) minus the objective's constant\n"
    "                   exit status: 0 optimal, 2 usage or input refused, 3 no plan,\n"
    "                   4 criterion unbounded, 5 iteration limit, 6 the method does\n"
    "                   not apply, 7 pdflatex not installed, 8 pdflatex failed\n"
    "  --check FILE     read FILE and tell its format, criterion, rows by relation,\n"
    "                   columns by bounds and its size as solved, without solving it\n"
    "                   exit status: 0 it can be solved, 2 it cannot be read or does\n"
    "                   not fit\n"
    "  --convert IN OUT write the problem of IN into OUT\n"
    "    --output-format F  own, mps, freemps or cplex (default: mps for a name\n"
    "                   ending in .mps, else the program's own)\n"
    "  --generate M N   write K problems of M rows and N variables in the program's\n"
    "                   own format, drawn as \"Генерация\" draws them, into\n"
    "                   DIR/variant-01.lp, ... (more digits for a K over 99), each\n"
    "                   with its answer variant-01.json, which is what\n"
    "                   --solve variant-01.lp --format json prints in DIR\n"
    "    --seed S       0 to 2147483647, required: the same seed and options give the\n"
    "                   same files on every machine\n"
    "    --count K      1 (the default) to 999 problems\n"
    "    --out DIR      the folder (default: the current one); made, with its\n"
    "                   parents, when it is missing\n"
    "    --force        replace variant files already there (else they are refused,\n"
    "                   status 2, and nothing is written)\n"
    "    --coef LO:HI, --rhs LO:HI, --cost LO:HI\n"
    "                   bounds of the constraint coefficients, the right-hand sides\n"
    "                   and the objective coefficients (default 0:100 each)\n"
    "    --max, --min   the criterion (default max)\n"
    "    --relations R  le (the default), ge, or mixed: each row <= or >= by the\n"
    "                   seed's next number, drawn before the problem's data; with two\n"
    "                   rows or more, a draw of one kind gives the last row the other\n"
    "    --pivots P     keep only problems the primal method solves to an optimum in\n"
    "                   exactly P pivots, drawing on until K are found\n"
    "    --tries T      with --pivots, draw at most T problems (default 1000 x K);\n"
    "                   fewer found is refused (status 2) and nothing is written\n"
    "  -h, --help       show this text and exit\n"
    "  -v, --version    show the version and exit\n"
    "\n"
    "A problem file may be gzip-compressed (FILE.gz) wherever one is read. OUT may be\n"
    "- for standard output; a terminal, a pipe, a device or /dev/stdout is written in\n"
    "place, a regular file replaced whole only once the new one is complete.\n"
    "\n"
    "limits: at most 60 rows and 129 columns as solved, which is after the conversion\n"
    "of other formats: a column's upper bound beside its lower one and a row with two\n"
    "finite sides (ranged) each add a row, a free column takes two columns, a fixed one\n"
    "none; rows with no finite side are dropped.\n"
    "\n"
    "environment:\n"
    "  LPDIALOG_DATA    directory of the help files (default: <program>/../share/lpdialog,\n"
    "                   else the program's own directory)\n"
    "  LPDIALOG_SUPERVISOR_FILE\n"
    "                   the file of supervisor password hashes, one a line (default:\n"
    "                   $XDG_CONFIG_HOME/lpdialog/supervisor or ~/.config/lpdialog/supervisor)\n"
    "  NO_COLOR         when set, the display is treated as monochrome\n"
    "  TERM             the terminal type\n"
    "\n"
    "files (in the current directory):\n"
    "  *.lp, *.nam    problem files and their variable-name files\n"
    "  analis.lp      the working copy of the problem\n"
    "  lpout.pri      the print file, emptied at every start; a copy that cannot have\n"
    "                 it (another copy holds it, it is a link or not a regular file,\n"
    "                 it is not writable) prints into the first free lpout-N.pri\n";

// A screen for checking a terminal: the code of every key it reads.
void key_test() {
    using namespace pc;
    set_mode(3);
    cursor(32, 0);
    brightbg(true);
    bcolor(1);
    tcolor(15);
    clr();
    goxy(3, 2);
    outs("lpdialog: коды клавиш (Ctrl+Q - выход)"_cp);
    // From here the screen has two windows with the same columns: row 3 for the latest key and
    // rows 5 to 23 for the running list. Cursor positions given after a region call count from
    // that window's own corner.
    region(3, 5, 78, 23);
    // Numbers the keys from 1, so that one press arriving as several codes shows up as several
    // numbered entries.
    int n = 0;
    for (;;) {
        KeyEv k = kb_read();
        int code = key_code(k);
        ++n;
        // The window shrinks to the single row 3, so that the clear below wipes the previous key's
        // text and leaves the list under it alone.
        region(3, 3, 78, 3);
        bcolor(1);
        clr();
        outf("Клавиша %d: код %d"_cp, n, code);
        // The list window has to be chosen again on each pass, since the output above was confined
        // to row 3.
        region(3, 5, 78, 23);
        // Rows 5 to 23 make 19 lines, so this is the window's last one. The text that follows
        // starts with a line break, which moves the list up and puts the newest key at the bottom.
        // If the window's height changes, this 19 has to change with it.
        goxy(1, 19);
        outf("\r\n%5d: %d", n, code);
        // 17 is the control code of Ctrl+Q, Q being the 17th letter. The test comes after both
        // outputs, so the key that ends the loop is shown like the others, and no other key leaves
        // it.
        if (code == 17) break;
    }
    set_mode(3);
}

} // namespace

// The work goes in a fixed order: parse the arguments, check how they combine, check the terminal,
// read the problem file, open the transcript, ask for the password, and only then take over the
// screen. Up to that last step errors can go to standard error as ordinary text. Refusals made
// here return 2, a failed password 1.
int main(int argc, char** argv) {
    // The commands without the screen need no terminal.
    if (cli::wanted(argc, argv)) return cli::run(argc, argv);
    bool keys = false, mouse = true;
    // These pointers refer straight into argv, and null means that the option was not given. The
    // checks after the loop rely on that difference. When an option is repeated, its last value
    // stands.
    const char* transcript = nullptr;
    const char* student = nullptr;
    const char* transcript_format = nullptr;
    const char* word = nullptr; // "supervisor"
    const char* file = nullptr; // the problem file to start with
    // Arguments are taken strictly from left to right, and the first one that ends the program
    // wins: "--help --bogus" prints the help and returns 0, while "--bogus --help" is refused with
    // 2.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage_text, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            std::printf("lpdialog %s\n", LPD_VERSION);
            return 0;
        }
        // The function's result becomes the exit status at once; arguments after this one are not
        // looked at, and the screen is not started.
        if (!std::strcmp(argv[i], "--hash-password")) return sh::hash_password();
        if (!std::strcmp(argv[i], "--keys")) {
            keys = true;
            continue;
        }
        if (!std::strcmp(argv[i], "--no-mouse")) {
            mouse = false;
            continue;
        }
        if (!std::strcmp(argv[i], "--transcript")) {
            // The value must be a separate word after the option. Whatever word follows is taken,
            // even one that starts with a dash, and the ++i below keeps the loop from reading it
            // again as an argument.
            if (i + 1 == argc) {
                std::fprintf(stderr, "lpdialog: --transcript needs a FILE\n%s", usage_text);
                return 2;
            }
            transcript = argv[++i];
            continue;
        }
        // Two options of the same shape share this branch. The flag picks the word used in the
        // error text and also the variable that receives the value, since the conditional
        // expression below can itself be assigned to.
        const bool named = !std::strcmp(argv[i], "--student");
        if (named || !std::strcmp(argv[i], "--transcript-format")) {
            if (i + 1 == argc) {
                std::fprintf(stderr, "lpdialog: %s needs a %s\n%s", argv[i],
                             named ? "NAME" : "FORMAT", usage_text);
                return 2;
            }
            (named ? student : transcript_format) = argv[++i];
            continue;
        }
        // This test must stay behind those for the known options, because it refuses whatever else
        // begins with a dash, a lone "-" included.
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "lpdialog: unknown option '%s'\n%s", argv[i], usage_text);
            return 2;
        }
        // "supervisor" asks for the supervisor mode; any other word is the problem file.
        if (!std::strcmp(argv[i], "supervisor")) {
            // The bare word is matched before the file name is considered, so it does not count as
            // the one problem file, and "supervisor task.lp" works in either order.
            word = argv[i];
        } else if (file) {
            std::fprintf(stderr, "lpdialog: one problem file at a time ('%s', '%s')\n", file,
                         argv[i]);
            return 2;
        } else {
            file = argv[i];
        }
    }
    // Combinations are checked only after the whole line has been read, so the order in which the
    // options were typed makes no difference.
    if (keys && transcript) {
        std::fprintf(stderr,
                     "lpdialog: --transcript goes with the program's own start, not --keys\n");
        return 2;
    }
    // Both options only describe a transcript, so without one they are refused and not silently
    // ignored. If both were given, the message names --student.
    if ((student || transcript_format) && !transcript) {
        std::fprintf(stderr, "lpdialog: %s goes with --transcript\n",
                     student ? "--student" : "--transcript-format");
        return 2;
    }
    rep::TranscriptFormat format = rep::TranscriptFormat::text;
    // The pointer is tested before each strcmp, which must not receive null. An absent option and
    // the word "text" both pass through the two branches and keep the default; the comparison is
    // exact, so "JSONL" is refused.
    if (transcript_format && !std::strcmp(transcript_format, "jsonl")) {
        format = rep::TranscriptFormat::jsonl;
    } else if (transcript_format && std::strcmp(transcript_format, "text")) {
        std::fprintf(stderr, "lpdialog: --transcript-format is text or jsonl, not '%s'\n",
                     transcript_format);
        return 2;
    }
    if (student) {
        // An empty reason means that the name is accepted.
        if (const std::string why = rep::student_refused(student); !why.empty()) {
            // The name is not shown back: it may be what a terminal must not be sent.
            std::fprintf(stderr, "lpdialog: --student: %s\n", why.c_str());
            return 2;
        }
        // The name is set before the transcript is opened further down, and a name set here also
        // keeps the start-up question from being asked.
        rep::set_student(student);
    }
    // Both ends are needed, one for the keys and one for the screen. When neither is a terminal,
    // the message names the input.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "lpdialog: standard %s is not a terminal\n",
                     isatty(STDIN_FILENO) ? "output" : "input");
        return 2;
    }
    // err receives the reason of whichever step below fails. opened receives the sentence about
    // the file read, in the screen's CP866, and has to wait until the screen is up to be shown.
    std::string err, opened;
    if (file && keys) {
        std::fprintf(stderr, "lpdialog: a problem file goes with the program's own start, not "
                             "--keys\n");
        return 2;
    }
    // This fills the global problem and may also write BASE.lp and BASE.nam into the current
    // directory. It therefore comes after the argument and terminal checks, so that a refused
    // command line leaves no files behind. A copy that could not be saved is still a success here,
    // told in opened.
    if (file && !sh::open_file(file, opened, err)) {
        std::fprintf(stderr, "lpdialog: %s\n", err.c_str());
        return 2;
    }
    // Opened after the problem file, so a problem that cannot be read ends the program before the
    // transcript is touched.
    if (transcript && !rep::open_transcript(transcript, err, format)) {
        std::fprintf(stderr, "lpdialog: --transcript %s: %s\n", transcript, err.c_str());
        return 2;
    }
    // With --keys the word has no effect: the key screen starts without asking for a password.
    bool supervisor = !keys && word && !std::strcmp(word, "supervisor");
    // The password is asked for while the terminal is still in its ordinary state, before
    // term_open.
    if (supervisor && !sh::ask_password()) return 1;
    if (!pc::term_open(STDIN_FILENO, STDOUT_FILENO, err, mouse)) {
        std::fprintf(stderr, "lpdialog: %s\n", err.c_str());
        return 2;
    }
    // Registered only once the terminal has been opened, so the earlier returns do not run it. It
    // covers both a return from main and std::exit, which is what sh::quit points to by default;
    // the menu loop does not come back here to clean up.
    std::atexit([] {
        rep::lpout_close();
        pc::term_close();
    });
    // The key screen branches off before startup, so no print file is opened and no menus are
    // built. The exit handler still runs after this return: term_close must accept a second call,
    // and lpout_close a run in which nothing was opened.
    if (keys) {
        key_test();
        pc::term_close();
        return 0;
    }
    // Opens the print file, builds the menus and draws the first screen. The student question and
    // the message about the file read depend on it, as does the print file's notice tested below.
    sh::startup(supervisor);
    if (transcript && !student) sh::ask_student();
    // The print file's notice, when there is one, matters more: the problem is there to see.
    if (!opened.empty() && rep::lpout_notice().empty()) ui::say("%s", opened.c_str());
    // Declared noreturn, so main needs no return after it; the program ends from inside the menu
    // loop.
    sh::pd_driver();
}
