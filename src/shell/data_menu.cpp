// The Data menu: a new problem, problem files, the editor, the criterion type, random data.
#include "editor/editor.h"
#include "editor/generate.h"
#include "editor/newtask.h"
#include "model/files.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "ui/chooser.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sh {

using namespace ui;

namespace {

std::string with_ext(std::string name) {
    if (name.find('.') == std::string::npos) name += ".lp";
    return name;
}

void frame(const char* caption) { work_frame(caption); }

void store(const std::string& name, const char* done) {
    std::string why;
    if (lp::save(lp::pb, pc::fs_name(name), &why) == 0) {
        say(done, name.c_str());
        return;
    }
    // A failure is said so, not reported as a success.
    std::string l2 = " " + name + ": " + why;
    lock(" Задача не сохранена:"_cp, l2.c_str());
}

void cmd_save() {
    frame("Сохранение"_cp);
    if (no_problem()) return; // an empty problem would be written over the user's file
    store(with_ext(lp::pb.name_task), " Задача сохранена в файле %s"_cp);
}

void cmd_write() {
    frame("Запись"_cp);
    if (no_problem()) return;
    std::snprintf(st, sizeof st, "%s", lp::pb.name_task.c_str());
    if (nametask(st, 13) == 0) return;
    store(with_ext(st), " Задача записана в файл %s"_cp);
}

void cmd_read() {
    frame("Чтение"_cp);
    std::snprintf(st, sizeof st, "%s", lp::pb.name_task.c_str());
    int key = 0;
    std::string real;
    if (getname("*.lp", 32, st, key, topic::read, &real) == 0 || key == K_ESC) return;
    std::string name = with_ext(st);
    std::string fs = real.empty() ? pc::fs_name(name) : real;
    std::string base = name.substr(0, name.find('.'));
    std::string why;
    lp::Load r = lp::load(lp::pb, fs, &why);
    if (r == lp::Load::missing) {
        say(" Задачи %s нет в архиве"_cp, base.c_str());
        return;
    }
    if (r == lp::Load::bad) {
        say((" Файл %s не прочитан: "_cp + why).c_str(), name.c_str());
        return;
    }
    lp::Problem& p = lp::pb;
    p.name_task = base;
    // The names belong to the base name up to its first '.': "a.b.lp" has "a.nam".
    ed::load_names(fs.substr(0, fs.find('.')));
    say(" Считана задача из файла   %s "_cp, name.c_str());
}

void cmd_delete() {
    frame("Удаление"_cp);
    int key = 0;
    std::string real;
    if (getname("*.lp", 32, st, key, topic::erase, &real) == 0 || key != K_ENTER) return;
    std::string name = st;
    std::string fs = real.empty() ? pc::fs_name(name) : real;
    say(" Удалить %s"_cp, name.c_str());
    if (bichoice(33, 38, 23, reply, 1, 1) == 1) return;
    // Only a regular file of the current directory itself: no paths, no links.
    struct stat sb;
    bool plain = fs.find('/') == std::string::npos && fs != "." && fs != ".." &&
                 lstat(fs.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
    if (!plain) {
        say(" %s: удаляются только файлы задач этого каталога"_cp, name.c_str());
        return;
    }
    if (::unlink(fs.c_str()) == 0)
        say(" Удалена задача  %s                             "_cp, name.c_str());
}

// The new problem is all zeros: the student is told where its numbers are typed in.
void cmd_new() {
    if (ed::vvod_const() == 1)
        say("%s", " Числа новой задачи вводятся командой \"Редактирование\" меню \"Данные\""_cp);
}

// The editor opens on the problem as entered, whatever a method left in the tableau.
Redraw cmd_edit() {
    lp::Problem& p = lp::pb;
    lp::restore(p);
    if (no_problem()) return Redraw::none;
    frame("Блок ввода"_cp);
    const char* lines[] = {"Тип критерия                   %s"_cp,
                           "Число ограничений              %d"_cp,
                           "Число основных переменных      %d"_cp};
    pc::goxy(3, 3);
    pc::outf(lines[0], p.tip);
    pc::goxy(3, 4);
    pc::outf(lines[1], p.m);
    pc::goxy(3, 5);
    pc::outf(lines[2], p.n);
    ed::edit_problem();
    return Redraw::menu;
}

Redraw cmd_generate() {
    if (no_problem()) return Redraw::none; // generate() starts from the problem as entered
    if (!ed::generate()) say("%s", " Генерация отменена: задача прежняя"_cp);
    return Redraw::menu;
}

void cmd_type() {
    frame("Блок ввода"_cp);
    ed::typefun();
}

// Every command of this menu opens its work frame first: the pull-down is drawn again over
// the new screen.
template <void (*Run)()> Redraw framed() {
    Run();
    return Redraw::menu;
}

const Command data_items[] = {
    {"Новая задача"_cp, framed<cmd_new>},  {"Сохранение"_cp, framed<cmd_save>},
    {"Запись"_cp, framed<cmd_write>},      {"Чтение"_cp, framed<cmd_read>},
    {"Удаление"_cp, framed<cmd_delete>},   {"Редактирование"_cp, cmd_edit},
    {"Тип критерия"_cp, framed<cmd_type>}, {"Генерация"_cp, cmd_generate},
};

} // namespace

Menu data_menu{data_items};

} // namespace sh
