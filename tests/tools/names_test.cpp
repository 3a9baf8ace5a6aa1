// The code's names say what a thing is: outside string literals and comments, no identifier has a
// type or scope prefix (gintTopRung, mblnPickerShown, strText) or a control's type prefix
// (lblNote, cmdOK, mnuFileOpen, OptAuto, Pict_contact), the program's code holds no numbered
// designer name (Label3, Combo1, gd1, Timer1_Timer), no class or struct is named in lower case
// (timer_form) or frm..., no file is named frm_..., the logic outside the windows' ui/ folders
// names its operations for what they do, not <Control>_<Event> (cmdSetClock_Click, Form_Load),
// and the boot loader link has no BCL_ functions. Object names, captions and texts, which are
// string literals, keep the names the string tables and the window localisation find them by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace plinkqv {
namespace {

namespace fs = std::filesystem;

// The text with every comment and every string or character literal blanked out, line breaks
// kept so that a finding keeps its line.
std::string CodeOnly(const std::string& text) {
    std::string code = text;
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (code[k] != '\n') code[k] = ' ';
    };
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (text[i] == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) ||
                                text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' &&
                    !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            const char quote = text[i];
            size_t k = i + 1;
            while (k < n && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

struct Source {
    std::string path;  // from the repository's root
    std::string code;
};

// Every .h and .cpp of the repository, build folders and .git left out.
std::vector<Source> Sources() {
    std::vector<Source> sources;
    const fs::path root = PLINKQV_SOURCE_DIR;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == ".git" || name.rfind("build", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        sources.push_back({fs::relative(it->path(), root).string(), CodeOnly(text.str())});
    }
    return sources;
}

// "path:line: name" for every match of `pattern` in the code of the sources.
std::vector<std::string> Findings(const std::vector<Source>& sources, const std::regex& pattern) {
    std::vector<std::string> found;
    for (const Source& source : sources) {
        for (auto it = std::sregex_iterator(source.code.begin(), source.code.end(), pattern);
             it != std::sregex_iterator(); ++it) {
            const auto line =
                1 + std::count(source.code.begin(), source.code.begin() + it->position(), '\n');
            found.push_back(source.path + ":" + std::to_string(line) + ": " + it->str());
        }
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(NamesTest, StringsAndCommentsAreLeftOutOfTheCode) {
    const std::string code =
        CodeOnly("a = \"gintTopRung\"; // Label3\nb = 'x'; /* Combo1\n */ R\"(Check1)\" c");
    EXPECT_EQ(code.find("gint"), std::string::npos);
    EXPECT_EQ(code.find("Label3"), std::string::npos);
    EXPECT_EQ(code.find("Combo1"), std::string::npos);
    EXPECT_EQ(code.find("Check1"), std::string::npos);
    EXPECT_NE(code.find("c"), std::string::npos);
    EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), 2);
}

// Sources made of planted texts, for the probes.
std::vector<Source> Planted(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Source> sources;
    for (const auto& [path, text] : files) sources.push_back({path, CodeOnly(text)});
    return sources;
}

// A control's type prefix before a capital, as the old designer names had it; Qt's own members
// that begin like one (tabText, tabBar, ...) are Qt's.
const std::regex kControlPrefixed(
    R"(\b(chk|cmd|cbo|cmb|lbl|txt|opt|tmr|mnu|fra|frme|pic|lst|shp|hsb|vsb|img|gif|dtp|grd|prg|)"
    R"(btn|bt|dlg|scr|sb)[A-Z]\w*)"
    R"(|\btab(?!(Text|ToolTip|Data|Bar|Icon|Rect|WhatsThis|Position|Shape|At|sClosable|Enabled|)"
    R"(Visible)\b)[A-Z]\w*)"
    R"(|\b(Chk|Cmd|Cbo|Cmb|Lbl|Txt|Opt|Tmr|Mnu|Frme|Grd|Prg|Dtp|Btn)[A-Z]\w*)"
    R"(|\b(Pict|Lab)_\w*)");

// A class or struct declared or defined with a lower-case name.
const std::regex kLowerCaseClass(R"(\b(class|struct)\s+[a-z]\w*\s*(final\s*)?[:{;])");

// A handler's name: a control's or the form's event.
const std::regex kControlEvent(
    R"(\b\w+_(Click|DblClick|Change|Timer|MouseDown|MouseUp|MouseMove|KeyDown|KeyUp|KeyPress|)"
    R"(GotFocus|LostFocus|Scroll|Validate|Resize|Paint|Activate|Deactivate|Load|Unload|)"
    R"(QueryUnload)\b|\bForm_\w+)");

const std::regex kBootLinkFamily(R"(\bBCL_\w*)");

// The program's logic: everything outside the windows' ui/ folders, the tests and benchmarks.
std::vector<Source> LogicOf(std::vector<Source> sources) {
    std::erase_if(sources, [](const Source& source) {
        return source.path.rfind("tests/", 0) == 0 || source.path.rfind("bench/", 0) == 0 ||
               source.path.find("/ui/") != std::string::npos;
    });
    return sources;
}

const std::regex kTypePrefixed(R"(\b(g|m)?(int|bln|byt|str|sng|lng|dbl|cur)[A-Z]\w*)");

TEST(NamesTest, NoTypeOrScopePrefixes) { EXPECT_EQ(Lines(Findings(Sources(), kTypePrefixed)), ""); }

// The program's code; the tests and benchmarks reach its windows through these names (they build
// against them), and a test of their own may well be named for a line 248.
std::vector<Source> ProgramSources() {
    std::vector<Source> sources = Sources();
    std::erase_if(sources, [](const Source& source) {
        return source.path.rfind("tests/", 0) == 0 || source.path.rfind("bench/", 0) == 0;
    });
    return sources;
}

const std::regex kDesignerNumbered(
    R"(\w*(Label|Combo|Check|Frame|Picture|Option|Text|Command|Timer|VScroll|HScroll|List|)"
    R"(Image|Shape|Line|gd|MSFlexGrid|Slider|UpDown|Comm)[0-9]+\w*)");

TEST(NamesTest, NoNumberedDesignerNames) {
    EXPECT_EQ(Lines(Findings(ProgramSources(), kDesignerNumbered)), "");
}

const std::regex kFrmClass(R"(\b(class|struct)\s+frm\w*)");

TEST(NamesTest, NoFrmWindowClassesOrFiles) {
    const std::vector<Source> sources = Sources();
    EXPECT_EQ(Lines(Findings(sources, kFrmClass)), "");
    std::vector<std::string> files;
    for (const Source& source : sources)
        if (fs::path(source.path).filename().string().rfind("frm_", 0) == 0)
            files.push_back(source.path);
    EXPECT_EQ(Lines(files), "");
}

TEST(NamesTest, NoControlPrefixes) { EXPECT_EQ(Lines(Findings(Sources(), kControlPrefixed)), ""); }

TEST(NamesTest, NoLowerCaseClasses) { EXPECT_EQ(Lines(Findings(Sources(), kLowerCaseClass)), ""); }

TEST(NamesTest, LogicOperationsAreNamedForWhatTheyDo) {
    EXPECT_EQ(Lines(Findings(LogicOf(Sources()), kControlEvent)), "");
}

TEST(NamesTest, NoBootLinkPrefix) { EXPECT_EQ(Lines(Findings(Sources(), kBootLinkFamily)), ""); }

// Each rule finds a name planted for it, and only where the rule holds: Qt's tabText, a window's
// handler in a ui/ folder, a struct of the system's and names in strings and comments pass.
TEST(NamesTest, EachRuleFindsAPlantedName) {
    const std::vector<Source> planted = Planted({
        {"device/ui/clock_window.h",
         "QLabel* lblNote; QPushButton* OkButton; void OkButton_Click(); "
         "QString t = tabs->tabText(0); auto c = CellControl::Pict_contact;"},
        {"device/clock.h",
         "class timer_form : public QDialog {}; struct stat info; void cmdSetClock_Click(); "
         "void Form_Load(); bool BCL_SendRebootCmd(); QRadioButton* OptAuto; "
         "const char* name = \"lblNote\"; // Form_Unload"},
        {"editor/grid.h", "int gintTopRung; QLabel* Label3; class frmMain;"},
    });
    EXPECT_EQ(Lines(Findings(planted, kTypePrefixed)), "editor/grid.h:1: gintTopRung\n");
    EXPECT_EQ(Lines(Findings(planted, kDesignerNumbered)), "editor/grid.h:1: Label3\n");
    EXPECT_EQ(Lines(Findings(planted, kFrmClass)), "editor/grid.h:1: class frmMain\n");
    EXPECT_EQ(Lines(Findings(planted, kControlPrefixed)),
              "device/ui/clock_window.h:1: lblNote\n"
              "device/ui/clock_window.h:1: Pict_contact\n"
              "device/clock.h:1: cmdSetClock_Click\n"
              "device/clock.h:1: OptAuto\n");
    EXPECT_EQ(Lines(Findings(planted, kLowerCaseClass)),
              "device/clock.h:1: class timer_form :\n"
              "editor/grid.h:1: class frmMain;\n");
    EXPECT_EQ(Lines(Findings(LogicOf(planted), kControlEvent)),
              "device/clock.h:1: cmdSetClock_Click\n"
              "device/clock.h:1: Form_Load\n");
    EXPECT_EQ(Lines(Findings(planted, kBootLinkFamily)), "device/clock.h:1: BCL_SendRebootCmd\n");
}

}  // namespace
}  // namespace plinkqv
