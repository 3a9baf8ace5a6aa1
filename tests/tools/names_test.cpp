// The code's names say what a thing is: outside string literals and comments, no identifier has a
// type or scope prefix (gintTopRung, mblnPickerShown, strText), the program's code holds no
// numbered designer name (Label3, Combo1, gd1, Timer1_Timer), no class is named frm..., and no
// file frm_...; object names, captions and texts, which are string literals, keep the names the
// string tables and the window localisation find them by.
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

TEST(NamesTest, NoTypeOrScopePrefixes) {
    const std::regex prefixed(R"(\b(g|m)?(int|bln|byt|str|sng|lng|dbl|cur)[A-Z]\w*)");
    EXPECT_EQ(Lines(Findings(Sources(), prefixed)), "");
}

// The program's code; the tests and benchmarks reach its windows through these names (they build
// against them), and a test of their own may well be named for a line 248.
std::vector<Source> ProgramSources() {
    std::vector<Source> sources = Sources();
    std::erase_if(sources, [](const Source& source) {
        return source.path.rfind("tests/", 0) == 0 || source.path.rfind("bench/", 0) == 0;
    });
    return sources;
}

TEST(NamesTest, NoNumberedDesignerNames) {
    const std::regex designer(
        R"(\w*(Label|Combo|Check|Frame|Picture|Option|Text|Command|Timer|VScroll|HScroll|List|)"
        R"(Image|Shape|Line|gd|MSFlexGrid|Slider|UpDown|Comm)[0-9]+\w*)");
    EXPECT_EQ(Lines(Findings(ProgramSources(), designer)), "");
}

TEST(NamesTest, NoFrmWindowClassesOrFiles) {
    const std::vector<Source> sources = Sources();
    EXPECT_EQ(Lines(Findings(sources, std::regex(R"(\b(class|struct)\s+frm\w*)"))), "");
    std::vector<std::string> files;
    for (const Source& source : sources)
        if (fs::path(source.path).filename().string().rfind("frm_", 0) == 0)
            files.push_back(source.path);
    EXPECT_EQ(Lines(files), "");
}

}  // namespace
}  // namespace plinkqv
