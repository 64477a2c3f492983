// The calculator.
#include "ui/calc.h"

#include "platform/cp866.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ui {

// Runs a pop-up calculator: calc draws the box over the screen, reads keys and passes them to
// signin, which builds the two operands as text and shows their digits. When "=" or Enter ends the
// expression, calc converts the texts, computes and prints through result_text. The box's
// position, the typing columns, the operands and the result live together in calcst, which the
// drawing helpers read too. The cells under the box sit in buf1, which must be filled before move
// or dump runs and goes back to the screen at the end.
Calc calcst;

namespace {

constexpr char labels[] = "789:456x123-0.=+";

Calc& C() { return calcst; }
int bx1() { return C().xn - 2; }
int bx2() { return C().xk + 2; }
int by1() { return C().yn - 2; }
int by2() { return C().yn + 11; }
size_t box_cells() { return size_t((bx2() - bx1() + 1) * (by2() - by1() + 1)); }

void display_region() {
    pc::region(C().xn, C().yn, C().xk, C().yn);
    pc::bcolor(cfg.tableau);
    pc::tcolor(15);
}

// Writes one character of the display without moving past its last column.
void disp(int col, char ch, int colour = 15) {
    // load_rect places cells by screen position, so a column outside the display would overwrite
    // the frame or what lies beyond it.
    if (col < 1 || col > C().xk - C().xn + 1) return;
    // The background's low three bits go to bits 4-6 and its bit 3 to bit 7: background 9 with
    // colour 15 gives 0x9F.
    pc::Cell c{uint8_t(ch),
               uint8_t(((cfg.tableau & 7) << 4) | (cfg.tableau & 8 ? 0x80 : 0) | colour)};
    pc::load_rect(C().xn + col - 1, C().yn, C().xn + col - 1, C().yn, &c);
}

void disp_text(const char* s, int colour = 15) {
    for (int i = 0; s[i] && i < 17; ++i) disp(1 + i, s[i], colour);
}

void clear_display() {
    for (int i = 1; i <= 16; ++i) disp(i, ' ');
}

void show_zero() {
    disp(C().cc, '0');
    disp(C().pc, '.');
}

// Buttons lie four to a row, 4 columns and 2 rows apart: k = 6 is row 1, column 2, so its cells
// start at xn + 9, yn + 5.
void button(int k, bool lit) {
    int r = k / 4, c = k % 4;
    int x = C().xn + 1 + 4 * c, y = C().yn + 3 + 2 * r;
    pc::region(x, y, x + 2, y);
    if (lit) {
        pc::bcolor(cfg.light);
        pc::tcolor(128);
    } else {
        pc::bcolor(cfg.button);
        pc::tcolor(15);
    }
    pc::clr();
    pc::goxy(2, 1);
    pc::outch(uint8_t(labels[k]));
    pc::region(pc::WHOLE);
}

int button_of(char op) {
    switch (op) {
    case '/': return 3;
    case '*': return 7;
    case '-': return 11;
    case '+': return 15;
    default: return -1;
    }
}

// An index, not a place on screen, so the right button is still repainted after the box has moved.
int lit = -1; // the highlighted operation button
void highlight(char op) {
    if (lit >= 0) button(lit, false);
    lit = button_of(op);
    if (lit >= 0) button(lit, true);
}
void unhighlight() {
    if (lit >= 0) button(lit, false);
    lit = -1;
}

void draw_box() {
    draw_border(bx1(), by1(), bx2(), by2());
    pc::goxy(C().xn, C().yn - 1);
    pc::bcolor(cfg.fon_menu);
    pc::tcolor(cfg.color_menu);
    pc::outs("ORVA");
    pc::region(C().xn, C().yn + 2, C().xk, C().yn + 10);
    pc::bcolor(cfg.butbkg);
    pc::clr();
    pc::region(pc::WHOLE);
    for (int k = 0; k < 16; ++k) button(k, false);
    display_region();
    pc::clr();
    pc::region(pc::WHOLE);
}

// The frame alone, in another colour, characters unchanged.
void recolour_frame(int colour) {
    uint8_t a = uint8_t(((cfg.fon_menu & 7) << 4) | (cfg.fon_menu & 8 ? 0x80 : 0) | (colour & 15));
    pc::attr_rect(bx1(), by1(), bx2(), by1(), a);
    pc::attr_rect(bx1(), by2(), bx2(), by2(), a);
    pc::attr_rect(bx1(), by1(), bx1(), by2(), a);
    pc::attr_rect(bx2(), by1(), bx2(), by2(), a);
}

bool is_op(int ch) { return ch == '/' || ch == '*' || ch == '-' || ch == '+'; }
bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

// A digit or the point of the operand being typed.
void type(std::string& text, int ch) {
    Calc& c = C();
    if (ch == '.' || ch == ',') {
        if (c.pc == 0) return; // one point
        text += '.';
        // The point is on show already, just after the last digit; the next digit goes past it.
        ++c.cc;
        c.pc = 0;
        return;
    }
    if (c.pc != 0) {
        if (c.pc == 17) return; // fifteen digits before the point at most
        disp(c.cc, char(ch));
        disp(c.pc, '.');
        ++c.cc, ++c.pc;
    } else {
        if (c.cc > 17) return; // the display is full
        disp(c.cc, char(ch));
        ++c.cc;
    }
    text += char(ch);
    ++c.q;
}

std::string result_text(double r) {
    char buf[64];
    // Negative zero compares equal to 0 as well, and is replaced by the positive one.
    if (r == 0) r = 0; // no "-0.000000"
    std::snprintf(buf, sizeof buf, "%-10lf", r);
    // Too long for the display, or a value that the six decimals would show as zero: the
    // exponent form, with as many digits as fit.
    if (std::strlen(buf) > 17 || (r != 0 && !std::strpbrk(buf, "123456789"))) {
        // 0.0000001 would print as 0.000000, so it becomes 1.0000000000e-07, 16 characters. A sign
        // or a three-digit exponent can cost a digit or more of precision.
        for (int prec = 10; prec >= 0; --prec) {
            std::snprintf(buf, sizeof buf, "%.*e", prec, r);
            if (std::strlen(buf) <= 17) break;
        }
    }
    return buf;
}

} // namespace

// c.p is the stage: 0 nothing typed, 1 first operand, 2 operator taken, 3 second operand. Keys
// that a stage does not expect are ignored, so a point cannot begin an operand, while another
// operator at stage 2 replaces the one before.
void signin(std::string& first, std::string& second, char& op, int ch) {
    Calc& c = C();
    switch (c.p) {
    case 0:
        if (is_digit(ch)) {
            type(first, ch);
            c.p = 1;
        } else if (is_op(ch)) {
            op = char(ch);
            // An operator with no operand before it continues from the last result: after 2+3= the
            // keys *4= give 20. Clearing w stops calc from overwriting oper1 with the empty first
            // text.
            c.oper1 = c.result;
            c.w = 0;
            c.p = 2;
        }
        break;
    case 1:
        if (is_digit(ch) || ch == '.' || ch == ',') {
            type(first, ch);
        } else if (is_op(ch)) {
            op = char(ch);
            c.cc = 1, c.pc = 2, c.q = 0;
            c.p = 2;
        }
        break;
    case 2:
        if (is_op(ch)) {
            op = char(ch);
        } else if (is_digit(ch)) {
            clear_display();
            type(second, ch);
            c.p = 3;
        }
        break;
    case 3:
        if (is_digit(ch) || ch == '.' || ch == ',') type(second, ch);
        break;
    default: break;
    }
}

// The order matters because the old and new places overlap: the screen beneath is put back before
// the new place is saved, or buf1 would pick up the calculator's own cells. xn and xk shift
// together, so the buffers keep their size.
void dump(int dx, int dy) {
    Calc& c = C();
    pc::load_rect(bx1(), by1(), bx2(), by2(), c.buf1.data());
    c.xn = int16_t(c.xn + dx), c.xk = int16_t(c.xk + dx), c.yn = int16_t(c.yn + dy);
    pc::save_rect(bx1(), by1(), bx2(), by2(), c.buf1.data());
    pc::load_rect(bx1(), by1(), bx2(), by2(), c.image.data());
}

void move() {
    Calc& c = C();
    recolour_frame(cfg.rim);
    c.image.resize(box_cells());
    // Taken after the frame is recoloured, so the box keeps the moving colour at every place it is
    // drawn.
    pc::save_rect(bx1(), by1(), bx2(), by2(), c.image.data());
    for (int k; (k = getkey()) != K_ENTER;) {
        if (k == K_UP && by1() > 1)
            dump(0, -1);
        else if (k == K_DOWN && by2() < 24)
            dump(0, 1);
        else if (k == K_LEFT && bx1() > 1)
            dump(-1, 0);
        else if (k == K_RIGHT && bx2() < 79)
            dump(1, 0);
    }
    c.image.clear();
    recolour_frame(cfg.color_menu);
    pc::region(pc::WHOLE);
}

void calc() {
    Calc& c = C();
    const pc::ConState outer = pc::state();
    Hints hints(STATUS_CALC);
    c.buf1.resize(box_cells());
    pc::save_rect(bx1(), by1(), bx2(), by2(), c.buf1.data());
    draw_box();
    c.p = 0, c.q = 0, c.cc = 1, c.pc = 2, c.w = 1;
    show_zero();
    lit = -1;
    std::string first, second;
    char op = 0;
    int k = 0;
    for (;;) {
        while (k != '=' && k != K_ENTER && k != K_ESC && k != ' ') {
            // A key is handed over one pass after it is read, once the loop condition has seen it,
            // so the ending keys never reach signin. The key pressed after a result comes in by
            // the same way.
            if (k) signin(first, second, op, k);
            k = getkey() & 0xFF;
            if (is_op(k)) highlight(char(k));
            if (k == 'D') move();
        }
        if (k != ' ' && k != K_ESC) {
            if (c.w == 1) c.oper1 = std::atof(first.c_str());
            c.oper2 = std::atof(second.c_str());
            bool error = false;
            switch (op) {
            case '+': c.result = c.oper1 + c.oper2; break;
            case '-': c.result = c.oper1 - c.oper2; break;
            case '*': c.result = c.oper1 * c.oper2; break;
            case '/':
                // On a zero divisor result keeps its earlier value. A missing second operand
                // counts as 0, since atof gives 0 for an empty text.
                if (c.oper2 == 0)
                    error = true;
                else
                    c.result = c.oper1 / c.oper2;
                break;
            default: // "=" before an operation: the operand itself, or the result as it was
                if (c.w != 1 || !first.empty()) c.result = c.oper1;
                break;
            }
            unhighlight();
            clear_display();
            if (error)
                disp_text(" ERROR", 12);
            else
                disp_text(result_text(c.result).c_str());
            k = getkey() & 0xFF;
            if (is_op(k)) highlight(char(k));
            if (k == 'D') move();
        }
        c.p = 0, c.q = 0, c.cc = 1, c.pc = 2, c.w = 1;
        first.clear(), second.clear();
        op = 0;
        // An operator skips this, leaving the result for signin to take as the first operand; a
        // digit or a space starts from zero.
        if (k == ' ' || is_digit(k)) {
            clear_display();
            c.result = 0;
            show_zero();
        }
        if (k == K_ESC) break;
        // Left as a space, k would keep the inner loop from running, and no further key would be
        // read.
        if (k == ' ') k = 0;
    }
    // dump keeps buf1 matched to the box's current place, so this is right after any number of
    // moves.
    pc::load_rect(bx1(), by1(), bx2(), by2(), c.buf1.data());
    c.buf1.clear();
    lit = -1;
    pc::restore(outer);
    pc::region(pc::WHOLE);
}

} // namespace ui
