// The methods' screen: the message line written from their events, the
// tableau viewer, the keyboard and the Solve pull-down, as the program shows them.
#pragma once
#include "result/message_line.h"

namespace rep {

struct MethodScreen : res::LineHost {
    void say(int col, const char* text) override;
    void clear_line() override;
    void clear_from(int col) override;
    void bright(int col, const char* text) override;
    void bell() override;
    int key() override;
    bool esc() override;
    bool every_tableau() override;
    void draw(const lp::Problem& p, const double* cost) override;
    int browse(const lp::Problem& p, const double* cost, int item) override;
    int cursor_col() override;
    int cursor_row() override;
    void fresh_view() override;
    void shape(int n, int m) override;
    bool insist() override;
    int refused(bool column) override;
    int ended() override;
    void teach(const lp::TeachEvent& ev) override; // into the transcript, when there is one
};

// The one the program installs (lp::set_host) before any method runs.
extern MethodScreen method_screen;

} // namespace rep
