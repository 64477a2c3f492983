// The methods' screen.
#include "report/method_screen.h"

#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "report/transcript.h"
#include "report/viewer.h"
#include "solver/exact.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/geom.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

namespace rep {

using ui::geo;

MethodScreen method_screen;

void MethodScreen::event(const lp::Event& e) {
    using Kind = lp::Event::Kind;
    if (e.kind == Kind::pivot) return; // nothing of it is shown
    if (e.kind == Kind::iteration && !e.fresh) {
        counter_ = e, has_counter_ = true;
        return;
    }
    if (e.kind == Kind::choosing) {
        choosing_ = e, has_choosing_ = true;
        return;
    }
    flush();
    res::show(*this, e);
}

// In the order they came: the counter at a pivot's end, the status area cleared as the next
// iteration chooses.
void MethodScreen::flush() {
    if (has_counter_) {
        has_counter_ = false;
        res::show(*this, counter_);
    }
    if (has_choosing_) {
        has_choosing_ = false;
        res::show(*this, choosing_);
    }
}

void MethodScreen::say(int col, const char* text) {
    ui::mline();
    pc::goxy(col, 1);
    pc::outs(text);
    pc::region(pc::WHOLE);
}

void MethodScreen::clear_line() { ui::clr_mess(); }

void MethodScreen::clear_from(int col) {
    ui::mline();
    pc::goxy(col, 1);
    pc::clreol();
    pc::region(pc::WHOLE);
}

void MethodScreen::bright(int col, const char* text) {
    ui::mline();
    pc::tcolor(15);
    pc::goxy(col, 1);
    pc::clreol();
    pc::outs(text);
    pc::region(pc::WHOLE);
}

void MethodScreen::bell() { pc::outch('\a'); }

int MethodScreen::key() {
    flush();
    pc::region(pc::WHOLE);
    return ui::getkey();
}

bool MethodScreen::esc() {
    auto put_off = [](void* self) { static_cast<MethodScreen*>(self)->flush(); };
    while (pc::kb_hit(put_off, this)) {
        pc::KeyEv k = pc::kb_read();
        if (k.ch == 27 && k.sc == 1) return true;
    }
    return false;
}

bool MethodScreen::every_tableau() { return ui::cfg.simpout != 0; }

void MethodScreen::draw(const lp::Problem& p, const double* cost) {
    flush();
    outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
}

int MethodScreen::browse(const lp::Problem& p, const double* cost, int item) {
    // In the teaching mode the simplex method's tableau is where the student points: the
    // plan search before it and the dual method only show theirs.
    flush();
    const bool pick = ui::cfg.teach == 1 && item == 1;
    // Shown between iterations, Enter and Esc both go on with the method.
    return viewsmpl(p, cost,
                    item == 0   ? ui::topic::plan
                    : item == 1 ? ui::topic::simplex
                                : ui::topic::dual,
                    pick ? ui::STATUS_TEACH : ui::STATUS_STEP, pick);
}

int MethodScreen::cursor_col() { return geo.key_col; }
int MethodScreen::cursor_row() { return geo.key_str; }

void MethodScreen::fresh_view() { geo.first_col = geo.first_str = geo.key_col = geo.key_str = 1; }

void MethodScreen::shape(int n, int m) { ui::tableau_geom(n, m); }

// Esc is " Нет ", as the choice's hint "Esc Отказ" says: the student chooses again.
bool MethodScreen::insist() {
    flush();
    return ui::bichoice(59, 64, 23, ui::reply, 0, 1) == 0;
}

// What the keys do after a refusal is on the status line, Ctrl+Z among them.
// "Any key" after a refusal or a run's last message: a click is one too, as the student who
// chose by clicks reaches for it; the wheel is not.
int MethodScreen::any_key() {
    flush();
    pc::region(pc::WHOLE);
    for (;;)
        if (const int k = ui::getkey_mouse(); k != ui::K_WHEEL_UP && k != ui::K_WHEEL_DOWN)
            return k;
}

int MethodScreen::refused(bool column) {
    ui::Hints hints(column ? ui::STATUS_REFUSED_COL : ui::STATUS_REFUSED_ROW);
    return any_key();
}

int MethodScreen::ended() {
    ui::Hints hints(ui::STATUS_ENDED);
    return any_key();
}

// A transcript that cannot be written is said once, over the message line, which is put
// back as it was after the key: the lesson goes on, unrecorded.
void MethodScreen::teach(const lp::TeachEvent& ev) {
    using TKind = lp::TeachEvent::Kind;
    using Verdict = lp::TeachEvent::Verdict;
    if (ev.kind != TKind::pivot) flush(); // a pivot shows nothing: the next iteration does
    if (ev.kind == TKind::column && (ev.verdict == Verdict::best || ev.insisted))
        column_ = ev.chosen;
    if (ev.kind == TKind::ctrl_z) column_ = ev.program;
    // In fractions a refused row is told by its ratios, over the words of its event.
    if (ev.kind == TKind::row && ev.verdict == Verdict::infeasible && lp::fractions) {
        const std::string words = res::refused_row(*ev.p, ev.chosen, column_);
        if (!words.empty()) {
            clear_from(20);
            say(20, words.c_str());
        }
    }
    std::string why;
    if (transcript(ev, why)) return;
    pc::SavedRect keep(ui::MESSAGE_LINE);
    bright(1, (" Протокол прекращен: "_cp + why + ". Продолжение - любая клавиша"_cp).c_str());
    key();
}

} // namespace rep
