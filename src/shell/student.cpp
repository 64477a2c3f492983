// The student's name asked at start-up.
#include "shell/student.h"

#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/transcript.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <string>

namespace sh {

using namespace ui;

void ask_student() {
    // Under the opening banner, in the colours of the other dialogs.
    const pc::Rect box{17, 16, 63, 19};
    pc::SavedRect under(box);
    Hints hints(STATUS_STUDENT);
    draw_border(box.x1, box.y1, box.x2, box.y2);
    pc::goxy(29, 17);
    pc::outs("Фамилия и имя студента"_cp);
    const int w = 41; // columns 20-60; a longer name shows its end
    std::string t, typed;
    int c = 0;
    while (c != K_ENTER && c != K_ESC)
        c = read_key({"Студент"_cp}, [&] {
            pc::region(20, 18, 20 + w - 1, 18);
            pc::bcolor(3);
            pc::tcolor(cfg.color_menu);
            pc::clr();
            pc::goxy(1, 1);
            t.clear(); // what the field gives back when nothing is typed in it
            return input_name(t, rep::STUDENT_MAX, w, &typed, false, true);
        });
    pc::region(pc::WHOLE);
    rep::set_student(c == K_ENTER ? cp::to_utf8(t) : std::string());
}

} // namespace sh
