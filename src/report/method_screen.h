// The methods' screen: the message line written from their events, the
// tableau viewer, the keyboard and the Solve pull-down, as the program shows them.
#pragma once
#include "result/message_line.h"

namespace rep {

struct MethodScreen : res::LineHost {
    void event(const lp::Event& e) override;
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

  private:
    // A run's every iteration writes its counter and clears the status area: the last such
    // events are kept and written when the screen is next shown or anything else is said, not
    // formatted per pivot.
    lp::Event counter_{}, choosing_{};
    bool has_counter_ = false, has_choosing_ = false;
    int column_ = 0; // the teaching mode's column taken, whose ratios a refused row is told by
    void flush();
    int any_key();
};

// The one the program installs (lp::set_host) before any method runs.
extern MethodScreen method_screen;

} // namespace rep
