#include "core/files.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/words.h"

namespace bake {
namespace {

bool isSpace(char c) { return kSpaces.find(c) != std::string::npos; }

std::string_view withoutComment(std::string_view line) {
    for (auto at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
        if ((at == 0 || isSpace(line[at - 1])) && !startsWithColour(line.substr(at)))
            return line.substr(0, at);
    }
    return line;
}

}  // namespace

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(in ? fs::file_size(file) : 0, '\0');
    if (!in.read(bytes.data(), std::ssize(bytes))) throw SourceError({file}, "cannot be read");
    return bytes;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    const fs::path draft = fmt::format("{}.{}.part", file.string(), getpid());
    std::ofstream out(draft, std::ios::binary);
    out.write(bytes.data(), std::ssize(bytes));
    out.close();
    if (!out) throw SourceError({file}, "cannot be written");
    fs::rename(draft, file);
}

std::vector<fs::path> findFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (entry.is_regular_file() && !name.starts_with('.') && name.ends_with(extension)) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

std::vector<Line> readStatements(const fs::path& file) {
    std::vector<Line> statements;
    int number = 0;
    for (const auto& line : split(readFile(file), '\n')) {
        ++number;
        const std::string text(trim(withoutComment(line)));
        if (text.empty()) continue;
        if (isSpace(line[0]) && !statements.empty()) {
            statements.back().text += ' ' + text;
        } else {
            statements.push_back({{file, number}, text});
        }
    }
    return statements;
}

}  // namespace bake
